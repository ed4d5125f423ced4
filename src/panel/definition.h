// Variables that live in a program's own storage, and their way to and from the character form.
#pragma once

#include "panel/caller.h"

namespace tellurin::panel {

constexpr size_t longest_defined_value = 255;

enum class Format : char {
    Characters = 'C',
    Bits = 'B',
    Integer = 'I',
    Prefixed = 'L',
    Floating = 'F',
    Packed = 'P',
    Mixed = 'M',
    OwnRoutine = 'U',
    ModuleRoutine = 'X',
};

struct VARIABLE_ENTRY {
    std::string name;
    Requester owner;
    Format format = Format::Characters;
    Address storage = 0;
    uint16_t length = 0;  ///< of one value in the storage
    int16_t places = 2;
    int16_t digits = 0;

    bool is_array = false;
    uint16_t count = 0;     ///< of the elements, or the word for an exit routine
    Address address_1 = 0;  ///< the top-row word, or the routine
    Address address_2 = 0;  ///< the left-column word, or for the routine

    bool is_served() const { return format == Format::OwnRoutine || format == Format::ModuleRoutine; }
    bool is_number() const {
        return format == Format::Integer || format == Format::Floating || format == Format::Packed;
    }
    /// From one value to the next in a list of names or an array.
    size_t stride() const;
    /// Of formats that keep a part of their storage for themselves, what is left.
    size_t capacity() const;
};

/// A copy of FPCONV's entry, when that is defined.
using Converter = std::optional<VARIABLE_ENTRY>;

/// The value as it is stored, with its padding.
Value read_storage(const VARIABLE_ENTRY& variable, const Converter& converter);
Code write_storage(const VARIABLE_ENTRY& variable, std::string_view value, const Converter& converter);

/// The length in a string descriptor of the two conventions that have them.
std::optional<uint16_t> described_length(const Requester& owner, Address descriptor);

/// A variable that the calling interpreter keeps in its own table.
std::optional<VARIABLE_ENTRY> find_in_interpreter(const Requester& interpreter, std::string_view name);

/// Hands the transfer to the variable's routine, or carries it out on its array.
Value TRANSFER_DEFINED_VARIABLE(const VARIABLE_ENTRY& variable, const Transfer& transfer, const Converter& converter);

/// `text` in at most `room` bytes; half of a double-byte character at the end becomes a blank.
Value cut_to(std::string_view text, size_t room);

}  // namespace tellurin::panel
