// What passes between a program and the starter of its dialog. The program sends a request; until the reply, the
// starter may ask for its storage and routines, and a routine may make further requests.
#pragma once

#include <type_traits>

#include "base/fields.h"
#include "base/text.h"
#include "panel/byte_reader.h"
#include "panel/caller.h"

namespace tellurin::panel {

/// Holds the address of the starter's socket in the environment of its programs.
constexpr std::string_view dialog_variable = "TELLURIN_DIALOG";

enum class Topic : uint8_t {
    Request,   ///< convention, data base, text, native directory, then name and value of each environment variable
    Reply,     ///< code, whether the program is to end, its exit status
    Read,      ///< address, length
    Write,     ///< address, bytes
    Call,      ///< an ExitCall
    FindExit,  ///< module
    Answer,    ///< to each of the four above: a number and a text
};

class MessageWriter {
public:
    explicit MessageWriter(Topic topic) { *this << topic; }

    template <class T>
    MessageWriter& operator<<(const T& value) {
        if constexpr (std::is_convertible_v<T, std::string_view>) {
            *this << std::string_view(value).size();
            bytes_ += value;
        } else {
            bytes_ += stored_form(LittleEndian<uint64_t>(static_cast<uint64_t>(value)));
        }
        return *this;
    }

    operator std::string_view() const { return bytes_; }

private:
    std::string bytes_;
};

/// What is missing from a message reads as zero or as empty.
class MessageReader {
public:
    explicit MessageReader(std::string_view message) : reader_(message) { *this >> topic_; }

    Topic topic() const { return topic_; }
    bool at_end() const { return reader_.rest().size() < sizeof(uint64_t); }

    template <class T>
    MessageReader& operator>>(T& value) {
        const uint64_t number = reader_.take<LittleEndian<uint64_t>>().value_or(0);
        if constexpr (std::is_same_v<T, std::string>) {
            value = reader_.take(number).value_or("");
        } else {
            value = static_cast<T>(number);
        }
        return *this;
    }

private:
    ByteReader reader_;
    Topic topic_{};
};

/// The parts of a call in their order, so that both sides agree on it.
template <class Call, class Visit>
void for_each_part(Call& call, Visit visit) {
    auto& transfer = call.transfer;
    [&](auto&... parts) { (visit(parts), ...); }(call.routine, call.storage, call.address_2, call.storage_length,
                                                 call.exit_word, transfer.operation, transfer.name, transfer.value,
                                                 transfer.length, transfer.row, transfer.column);
}

}  // namespace tellurin::panel
