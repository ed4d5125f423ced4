#include "base/dbcs.h"
#include "base/fields.h"
#include "base/text.h"
#include "panel/byte_reader.h"
#include "panel/definition.h"
#include "panel/words.h"

namespace tellurin::panel {
namespace {

// Where an interpreter keeps its bookkeeping, from its data base.
constexpr Address string_space_end = 0x32F;
constexpr Address string_space_limit = 0x35C;
constexpr Address variable_table_start = 856;
constexpr Address variable_table_end = 858;

struct ShortDescriptor {
    uint8_t length;
    Le16 offset;
};

struct LongDescriptor {
    Le16 length;
    Le16 offset;
};
static_assert(sizeof(ShortDescriptor) == 3 && sizeof(LongDescriptor) == 4);

/// An interpreter's type of a variable is the size of its value; a string's value is its descriptor.
enum InterpreterType : uint8_t {
    IntegerType = 2,
    StringType = sizeof(ShortDescriptor),
    SingleType = 4,
    DoubleType = 8,
};

/// Followed by the further characters of the name and by the value.
struct InterpreterVariable {
    uint8_t type;  ///< an InterpreterType
    char first_characters[2];
    uint8_t further_characters;
};

template <Layout T>
std::optional<T> read_layout(const Requester& owner, Address address) {
    const auto bytes = owner.caller->read(address, sizeof(T));
    return bytes ? load<T>(text_bytes(*bytes)) : std::nullopt;
}

std::optional<LongDescriptor> read_descriptor(const Requester& owner, Address address) {
    if (owner.convention != DWL_INTERPRETER) return read_layout<LongDescriptor>(owner, address);
    const auto descriptor = read_layout<ShortDescriptor>(owner, address);
    return descriptor ? std::optional(LongDescriptor{descriptor->length, descriptor->offset}) : std::nullopt;
}

Value read_bytes(const Requester& owner, Address address, size_t length) {
    auto bytes = owner.caller->read(address, length);
    return bytes ? Value{DWL_DONE, std::move(*bytes)} : Value{DWL_SEVERE};
}

Code write_bytes(const Requester& owner, Address address, const Value& bytes) {
    return owner.caller->write(address, bytes.text) ? bytes.code : DWL_SEVERE;
}

/// "I4", "M8" or "P": the stored side of a conversion code.
std::string stored_kind(const VARIABLE_ENTRY& variable) {
    if (variable.format == Format::Packed) return "P";
    const bool alternate = variable.owner.uses_descriptors() || variable.owner.convention == DWL_ALTERNATE_FLOATS;
    return concat(alternate ? 'M' : 'I', variable.length);
}

Value convert(const Converter& converter, std::string code, std::string_view source, const VARIABLE_ENTRY& variable) {
    if (!converter) return {DWL_SEVERE};
    const Transfer transfer{DWL_COMMAND,     std::move(code), std::string(source), static_cast<uint16_t>(source.size()),
                            variable.places, variable.digits};
    return TRANSFER_DEFINED_VARIABLE(*converter, transfer, std::nullopt);
}

std::optional<uint16_t> read_unsigned(const Requester& owner, Address address, size_t size) {
    if (size != 1) return owner.read_word(address);
    const auto byte = read_layout<uint8_t>(owner, address);
    return byte ? std::optional<uint16_t>(*byte) : std::nullopt;
}

bool write_unsigned(const Requester& owner, Address address, size_t size, uint16_t number) {
    return size == 1 ? owner.caller->write(address, std::string(1, static_cast<char>(number)))
                     : owner.write_word(address, number);
}

Value read_prefixed(const VARIABLE_ENTRY& variable) {
    const Requester& owner = variable.owner;
    const auto length = read_unsigned(owner, variable.storage, owner.prefix_size());
    if (!length) return {DWL_SEVERE};
    return read_bytes(owner, variable.storage + owner.prefix_size(), std::min<size_t>(*length, variable.capacity()));
}

Code write_prefixed(const VARIABLE_ENTRY& variable, std::string_view value) {
    const Requester& owner = variable.owner;
    const Value kept = cut_to(value, variable.capacity());
    const auto length = static_cast<uint16_t>(kept.text.size());
    if (!write_unsigned(owner, variable.storage, owner.prefix_size(), length)) return DWL_SEVERE;
    return write_bytes(owner, variable.storage + owner.prefix_size(), kept);
}

Value read_string(const VARIABLE_ENTRY& variable) {
    const Requester& owner = variable.owner;
    if (!owner.uses_descriptors()) return read_bytes(owner, variable.storage, variable.capacity());
    const auto descriptor = read_descriptor(owner, variable.storage);
    return descriptor ? read_bytes(owner, owner.data_base + descriptor->offset, descriptor->length) : Value{DWL_SEVERE};
}

Code write_into_string_space(const VARIABLE_ENTRY& variable, std::string_view value) {
    const Requester& owner = variable.owner;
    const Value kept = cut_to(value, longest_defined_value);
    const auto end = owner.read_word(owner.data_base + string_space_end);
    const auto limit = owner.read_word(owner.data_base + string_space_limit);
    if (!end || !limit) return DWL_SEVERE;
    if (*end < *limit + kept.text.size()) return DWL_WARNING;

    const auto new_end = static_cast<uint16_t>(*end - kept.text.size());
    const ShortDescriptor descriptor{static_cast<uint8_t>(kept.text.size()), static_cast<uint16_t>(new_end + 1)};
    const bool placed = owner.write_word(owner.data_base + string_space_end, new_end) &&
                        owner.caller->write(variable.storage, stored_form(descriptor));
    return placed ? write_bytes(owner, owner.data_base + descriptor.offset, kept) : DWL_SEVERE;
}

Code write_string(const VARIABLE_ENTRY& variable, std::string_view value) {
    const Requester& owner = variable.owner;
    if (owner.convention == DWL_INTERPRETER) return write_into_string_space(variable, value);
    Address address = variable.storage;
    size_t capacity = variable.capacity();
    if (owner.uses_descriptors()) {
        const auto descriptor = read_descriptor(owner, address);
        if (!descriptor) return DWL_SEVERE;
        address = owner.data_base + descriptor->offset;
        capacity = descriptor->length;
    }
    Value kept = cut_to(value, capacity);
    kept.text.resize(capacity, variable.format == Format::Bits ? '\0' : ' ');
    return write_bytes(owner, address, kept);
}

/// The type that the last character of an interpreter's name asks for, which is taken off it.
InterpreterType take_interpreter_type(std::string_view& name) {
    constexpr std::pair<char, InterpreterType> suffixes[] = {
        {'%', IntegerType}, {'$', StringType}, {'!', SingleType}, {'#', DoubleType}};
    for (const auto& [suffix, type] : suffixes) {
        if (!name.ends_with(suffix)) continue;
        name.remove_suffix(1);
        return type;
    }
    return name.starts_with('Z') ? StringType : SingleType;
}

}  // namespace

size_t VARIABLE_ENTRY::stride() const {
    if (owner.uses_descriptors() && !is_number()) {
        return owner.convention == DWL_INTERPRETER ? sizeof(ShortDescriptor) : sizeof(LongDescriptor);
    }
    if (is_array && owner.convention == DWL_TERMINATED_ELEMENTS && !is_number()) return length + 1u;
    return owner.aligns_words() && length != 1 ? length + length % 2u : length;
}

size_t VARIABLE_ENTRY::capacity() const {
    const size_t kept = format == Format::Prefixed ? owner.prefix_size() : format == Format::Mixed;
    return length - std::min<size_t>(kept, length);
}

Value cut_to(std::string_view text, size_t room) {
    if (text.size() <= room) return {DWL_DONE, std::string(text)};
    return {DWL_TRUNCATED, padded_to(whole_characters(text, room), room)};
}

std::optional<uint16_t> described_length(const Requester& owner, Address address) {
    const auto descriptor = read_descriptor(owner, address);
    return descriptor ? std::optional(descriptor->length.get()) : std::nullopt;
}

Value read_storage(const VARIABLE_ENTRY& variable, const Converter& converter) {
    switch (variable.format) {
    case Format::Integer: {
        const auto number = read_unsigned(variable.owner, variable.storage, variable.length);
        return number ? Value{DWL_DONE, concat(static_cast<int16_t>(*number))} : Value{DWL_SEVERE};
    }
    case Format::Floating:
    case Format::Packed: {
        const Value bytes = read_bytes(variable.owner, variable.storage, variable.length);
        return bytes.found() ? convert(converter, stored_kind(variable) + 'A', bytes.text, variable) : bytes;
    }
    case Format::Prefixed: return read_prefixed(variable);
    default: return read_string(variable);
    }
}

Code write_storage(const VARIABLE_ENTRY& variable, std::string_view value, const Converter& converter) {
    switch (variable.format) {
    case Format::Integer: {
        const auto number = PARSE_DECIMAL(value);
        const bool stored =
            number && write_unsigned(variable.owner, variable.storage, variable.length, static_cast<uint16_t>(*number));
        return stored ? DWL_DONE : DWL_SEVERE;
    }
    case Format::Floating:
    case Format::Packed: {
        const Value bytes = convert(converter, 'A' + stored_kind(variable), value, variable);
        if (bytes.code != DWL_DONE) return bytes.code;
        return bytes.text.size() == variable.length ? write_bytes(variable.owner, variable.storage, bytes) : DWL_SEVERE;
    }
    case Format::Prefixed: return write_prefixed(variable, value);
    default: return write_string(variable, value);
    }
}

std::optional<VARIABLE_ENTRY> find_in_interpreter(const Requester& interpreter, std::string_view name) {
    if (interpreter.data_base == 0) return std::nullopt;
    const auto start = interpreter.read_word(interpreter.data_base + variable_table_start);
    const auto end = interpreter.read_word(interpreter.data_base + variable_table_end);
    if (!start || !end || *end < *start) return std::nullopt;
    const std::string table = interpreter.caller->read(interpreter.data_base + *start, *end - *start).value_or("");

    VARIABLE_ENTRY variable{std::string(name), interpreter};
    variable.length = take_interpreter_type(name);
    variable.format = variable.length == IntegerType  ? Format::Integer
                      : variable.length == StringType ? Format::Characters
                                                      : Format::Floating;
    for (ByteReader reader(table); const auto head = reader.take<InterpreterVariable>();) {
        std::string stored_name(unpadded({head->first_characters, sizeof head->first_characters}));
        for (const char byte : reader.take(head->further_characters).value_or("")) stored_name += byte & 0x7F;
        variable.storage = interpreter.data_base + *end - reader.rest().size();
        if (!reader.take(head->type)) break;
        if (head->type == variable.length && name_in(stored_name) == name) return variable;
    }
    return std::nullopt;
}

}  // namespace tellurin::panel
