// The programs that make requests, and the one way to their storage and their routines.
#pragma once

#include <tellurin/panelrt.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tellurin::panel {

/// A return code: DWL_DONE and its kin, or one of a single service.
using Code = int;

/// It means something only in the process that it came from.
using Address = uintptr_t;

struct Value {
    Code code = DWL_DONE;
    std::string text;

    /// Whole, or cut to the room there was.
    bool found() const { return code == DWL_DONE || code == DWL_TRUNCATED; }
};

/// What is asked of an array or an exit routine.
struct Transfer {
    uint16_t operation = DWL_FETCH;
    std::string name;
    std::string value;
    uint16_t length = 0;  ///< of the value, or of the one that is wanted
    int16_t row = 0;
    int16_t column = 0;
};

struct ExitCall {
    Address routine = 0;
    Address storage = 0;
    Address address_2 = 0;
    uint16_t storage_length = 0;
    uint16_t exit_word = 0;
    Transfer transfer;
};

class Caller {
public:
    virtual ~Caller() = default;

    /// These fail for a null address, and for a program that has ended or is not waiting for a request of its own.
    virtual std::optional<std::string> read(Address address, size_t length) = 0;
    virtual bool write(Address address, std::string_view bytes) = 0;
    virtual Value call(const ExitCall& call) = 0;
    /// The address of the module's DWLEXIT in that program; 0 when there is none.
    virtual Address find_exit(std::string_view module) = 0;

    virtual bool has_ended() const = 0;
};

/// This process.
std::shared_ptr<Caller> local_caller();

/// Who asks, and by which rules their storage is laid out.
struct Requester {
    std::shared_ptr<Caller> caller = local_caller();
    uint16_t convention = DWL_PLAIN;
    Address data_base = 0;

    bool uses_descriptors() const { return convention == DWL_INTERPRETER || convention == DWL_STRING_DESCRIPTORS; }
    bool aligns_words() const { return convention == DWL_BYTE_PREFIXES || convention == DWL_ALIGNED; }
    /// Of the length in front of a prefixed string: a byte or a word.
    size_t prefix_size() const { return convention == DWL_BYTE_PREFIXES ? sizeof(uint8_t) : sizeof(uint16_t); }

    /// A word of the program's, in its byte order.
    std::optional<uint16_t> read_word(Address address) const;
    bool write_word(Address address, uint16_t word) const;
};

struct Reply {
    Code code = DWL_SEVERE;
    /// The request is not to return: the program that made it ends with this status.
    std::optional<int> exit_status;
};

}  // namespace tellurin::panel
