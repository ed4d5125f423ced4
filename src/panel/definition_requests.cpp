// VDEFINE, VDEFARR, VOBTAIN and VUPDATE: names, a letter, and then data in the form of the caller's convention.
#include <algorithm>
#include <cstring>

#include "base/fields.h"
#include "base/text.h"
#include "panel/byte_reader.h"
#include "panel/dialog.h"
#include "panel/services.h"
#include "panel/words.h"

namespace tellurin::panel {
namespace {

// Separates the words of a request from the binary data behind them.
constexpr char binary_mark = static_cast<char>(DWL_BINARY_MARK);
// Bits 7 to 13. The two descriptor conventions, 0x8000 and 0x4000, lie outside this mask.
constexpr uint16_t conventions_with_addresses = 0x3F80;

enum class Operation { Define, DefineArray, Obtain, Update };

/// How the conventions 0x8000 and 0x4000 pass a variable.
struct VariableDescriptor {
    // For these three the number is also the size of the value in bytes, and take_descriptors uses
    // it as the length. Other type numbers are treated as strings.
    enum Type : uint8_t { Integer = 2, Single = 4, Double = 8 };

    Type type;
    // Counted from the requester's data_base and not an address in itself.
    Le16 offset;
};

// Carries no reason, as each refused request ends in the same DWL_SEVERE.
struct Refused {};
template <class T = void>
using Parsed = Result<T, Refused>;

// Turns a condition into a result, so that TRY can leave the parser at the first thing that is
// wrong.
Parsed<> require(bool condition) {
    return condition ? Parsed<>() : Refused{};
}

struct Request {
    std::vector<std::string> names;
    /// Of the first name, which it lacks.
    VARIABLE_ENTRY variable;
    Pool pool = Pool::Any;
    bool keeps_blanks = false;
    // Stays 0 with descriptors, where the string's descriptor gives the length; obtain then writes
    // no length back.
    Address length_word = 0;
};

// Consumes the text from left to right, each take_ method cutting off what it has read, so their
// order is the grammar. The requester and the text are referred to and not copied, and must
// outlive the parser. The result is moved out at the end, so an object is good for one parse.
class RequestParser {
public:
    RequestParser(Operation operation, const Requester& requester, std::string_view text)
        : operation_(operation), requester_(requester), text_(SKIP_BLANKS(text)) {
        variable_.owner = requester;
        variable_.is_array = operation == Operation::DefineArray;
    }

    Parsed<Request> parse() {
        const bool descriptors = requester_.uses_descriptors();
        // Descriptor offsets mean nothing without a data base. The other conventions must have a
        // bit in the mask of those that pass addresses.
        TRY(require(descriptors ? requester_.data_base != 0
                                : (requester_.convention & conventions_with_addresses) != 0));
        TRY(take_names());
        if (operation_ == Operation::Obtain || operation_ == Operation::Update) {
            TRY(take_pool());
            TRY(descriptors ? take_copy_descriptor() : take_copy_addresses());
        } else {
            TRY(take_format());
            TRY(descriptors ? take_descriptors() : take_addresses());
        }
        return std::move(request_);
    }

private:
    /// Unlike `take_word`, this leaves the small bytes of a descriptor alone.
    std::string_view take_text_word() {
        text_ = trim_left(text_, " ");
        // The word ends at its normal end or at the binary mark, whichever comes first. A search
        // that finds no mark gives npos, the largest value, and so loses in the minimum. The mark
        // itself stays in the text for data().
        const auto word = text_.substr(0, std::min(FIND_WORD_END(text_), text_.find(binary_mark)));
        text_.remove_prefix(word.size());
        return word;
    }

    Parsed<> take_names() {
        std::string list;
        if (text_.starts_with('(')) {
            const size_t end = text_.find(')');
            TRY(require(end != text_.npos));
            list = text_.substr(1, end - 1);
            text_.remove_prefix(end + 1);
            // Commas and blanks separate names alike, so "(A,B C)" gives three names.
            std::replace(list.begin(), list.end(), ',', ' ');
        } else {
            list = take_text_word();
        }
        for (std::string_view rest = list; !SKIP_BLANKS(rest).empty();) {
            // The name is added before its length is tested; that does no harm, since a refusal
            // discards the whole request.
            TRY(require(request_.names.emplace_back(take_word(rest)).size() <= longest_name));
        }
        return require(!request_.names.empty());
    }

    Parsed<> take_pool() {
        const auto word = take_text_word();
        // Only the first letter of the word selects the pool.
        const auto pool = word.empty() ? std::nullopt : pool_of(to_upper(word[0]));
        TRY(require(pool.has_value()));
        request_.pool = *pool;
        const auto option = operation_ == Operation::Obtain ? take_text_word() : "";
        request_.keeps_blanks = option == "BLANKS";
        // With addresses an unknown option is refused. With descriptors it is passed over and
        // blanks are trimmed.
        return require(option.empty() || request_.keeps_blanks || option == "NOBLANKS" ||
                       requester_.uses_descriptors());
    }

    Parsed<> take_format() {
        const auto word = take_text_word();
        TRY(require(!word.empty()));
        const Format format = variable_.format = Format{to_upper(word[0])};
        if (format == Format::Prefixed) {
            TRY(require(!requester_.uses_descriptors() && requester_.convention != DWL_TERMINATED_ELEMENTS));
        }
        // A number behind F or P gives the decimal places: "F3" sets 3, while a bare "F" keeps the
        // default of 2.
        if ((format == Format::Floating || format == Format::Packed) && word.size() > 1) {
            const auto places = PARSE_DECIMAL(word.substr(1));
            // The digit test shuts out a sign, so "F-2" is refused.
            TRY(require(places && is_digit(word[1])));
            variable_.places = static_cast<int16_t>(*places);
            return {};
        }
        const std::string_view letters = variable_.is_array ? "ICBLFPUXM" : "ICBLFP";
        // With descriptors any letter will do, because take_descriptors sets the format from the
        // descriptor's type and looks at the letter only to recognise M.
        return require(requester_.uses_descriptors() ||
                       (word.size() == 1 && letters.find(to_upper(word[0])) != letters.npos));
    }

    Parsed<ByteReader> data() {
        text_ = trim_left(text_, " ");
        const bool marked = text_.starts_with(binary_mark);
        // The mark may be left out with descriptors but not with addresses. One mark at most is
        // skipped, so an equal byte in the data itself is kept.
        TRY(require(marked || requester_.uses_descriptors()));
        return ByteReader(text_.substr(marked ? 1 : 0));
    }

    template <Layout T>
    static Parsed<T> take(ByteReader& data) {
        const auto value = data.take<T>();
        if (!value) return Refused{};
        return *value;
    }

    static Parsed<Address> take_address(ByteReader& data) {
        Address address = 0;
        const auto bytes = TRY(take<Bytes<sizeof address>>(data));
        // Copied byte by byte, since the address may lie at any position in the text.
        std::memcpy(&address, bytes.data(), sizeof address);
        return address;
    }

    // The data is the length and the storage address, followed for an array by the count and two
    // more addresses. The order is fixed by the caller's layout.
    Parsed<> take_addresses() {
        ByteReader words = TRY(data());
        variable_.length = TRY(take<Le16>(words));
        variable_.storage = TRY(take_address(words));
        if (variable_.is_array) {
            variable_.count = TRY(take<Le16>(words));
            variable_.address_1 = TRY(take_address(words));
            variable_.address_2 = TRY(take_address(words));
        }
        const uint16_t length = variable_.length;
        // For an array the limit is left to DEFINE_ARRAY_OR_EXIT, which tests each name.
        TRY(require(length <= INT16_MAX || variable_.is_array));
        switch (variable_.format) {
        case Format::Floating: return require(length == sizeof(float) || length == sizeof(double));
        case Format::Integer: return require(length == 1 || length == 2);
        case Format::Prefixed: return require(length >= requester_.prefix_size());
        case Format::Packed:
            // For packed numbers the caller gives digits and not bytes. Two digits share a byte
            // and the sign takes half of one, so 5 digits need (5 + 2) / 2 = 3 bytes, and 4 digits
            // need 3 as well.
            variable_.digits = static_cast<int16_t>(length);
            variable_.length = static_cast<uint16_t>((length + 2) / 2);
            return {};
        default: return {};
        }
    }

    // Here the length comes as the address of a word, and that address stands before the one of
    // the storage. For VUPDATE the word tells how much to read; for VOBTAIN it is the room, and
    // later receives the length obtained.
    Parsed<> take_copy_addresses() {
        ByteReader words = TRY(data());
        request_.length_word = TRY(take_address(words));
        variable_.storage = TRY(take_address(words));
        const auto length = requester_.read_word(request_.length_word);
        TRY(require(length && *length <= INT16_MAX && variable_.storage != 0));
        variable_.length = *length;
        // Under such a convention the characters start one byte behind the given address.
        if (requester_.aligns_words()) ++variable_.storage;
        return {};
    }

    Parsed<> take_string_length() {
        // At this point the storage is the address of a string descriptor, not of the characters.
        const auto length = described_length(requester_, variable_.storage);
        variable_.length = length.value_or(0);
        return require(length.has_value());
    }

    Parsed<> take_copy_descriptor() {
        ByteReader descriptors = TRY(data());
        // The type is not looked at: what is copied here is taken to be a string.
        variable_.storage = requester_.data_base + TRY(take<VariableDescriptor>(descriptors)).offset;
        return take_string_length();
    }

    /// "count" or "count:length". The length is 0 when it is left out.
    Parsed<uint16_t> take_count() {
        // "10:8" means 10 elements of 8 bytes; "10" alone gives length 0, which leaves the length
        // to the descriptor.
        const auto numbers = split(take_text_word(), ':');
        const auto count = numbers.empty() ? std::nullopt : PARSE_DECIMAL(numbers[0]);
        const auto length = numbers.size() < 2 ? 0 : PARSE_DECIMAL(numbers[1]);
        TRY(require(count && length && *length >= 0));
        // A negative count becomes 0, which DEFINE_ARRAY_OR_EXIT refuses for an ordinary array.
        variable_.count = static_cast<uint16_t>(std::max(*count, 0));
        return static_cast<uint16_t>(*length);
    }

    Parsed<> take_descriptors() {
        // The count is a word in front of the binary data, so it must be taken before data() is
        // called.
        const uint16_t given_length = variable_.is_array ? TRY(take_count()) : 0;
        ByteReader descriptors = TRY(data());
        const auto descriptor = TRY(take<VariableDescriptor>(descriptors));
        variable_.storage = requester_.data_base + descriptor.offset;
        // Right for the numeric types; for a string, take_string_length overwrites it below.
        variable_.length = descriptor.type;
        if (descriptor.type == VariableDescriptor::Integer) {
            TRY(require(given_length <= 2));
            variable_.format = Format::Integer;
        } else if (descriptor.type == VariableDescriptor::Single || descriptor.type == VariableDescriptor::Double) {
            variable_.format = Format::Floating;
        } else {
            const bool mixed = variable_.format == Format::Mixed;
            // Strings know two kinds: the letter M gives Mixed for an array and Bits for a single
            // variable, and any other letter gives Characters.
            variable_.format = !mixed ? Format::Characters : variable_.is_array ? Format::Mixed : Format::Bits;
            TRY(take_string_length());
        }
        // A length given with the count wins over the derived one, so "10:1" makes one-byte
        // integers. Floating values keep the size of their type.
        if (given_length != 0 && variable_.format != Format::Floating) variable_.length = given_length;
        if (!variable_.is_array) return {};
        // The top-row word comes first and the left-column word second; both must be integers.
        for (Address* word : {&variable_.address_1, &variable_.address_2}) {
            const auto integer = TRY(take<VariableDescriptor>(descriptors));
            TRY(require(integer.type == VariableDescriptor::Integer));
            *word = requester_.data_base + integer.offset;
        }
        return {};
    }

    const Operation operation_;
    const Requester& requester_;
    std::string_view text_;
    Request request_;
    // Must be declared after request_, to which it is bound. A copied parser would still refer to
    // the request of the original.
    VARIABLE_ENTRY& variable_ = request_.variable;
};

Code DEFINE_VARIABLE(Dialog& dialog, const Request&, const VARIABLE_ENTRY& variable) {
    return variable.length > longest_defined_value ? DWL_INVALID : dialog.variables.define(variable);
}

Code DEFINE_ARRAY_OR_EXIT(Dialog& dialog, const Request&, const VARIABLE_ENTRY& given) {
    VARIABLE_ENTRY variable = given;
    // A module routine is found by name in the caller and defined as a single entry, with the
    // routine's address in address_1.
    if (variable.format == Format::ModuleRoutine) {
        variable.is_array = false;
        variable.address_1 = variable.owner.caller->find_exit(dialog.selections.exit_module);
        if (variable.address_1 == 0) return DWL_SEVERE;
    } else if (!variable.name.starts_with('*')) {
        const bool is_possible = variable.length >= 1 && variable.length <= longest_defined_value &&
                                 variable.count >= 1 && variable.count <= INT16_MAX;
        if (!is_possible) return DWL_INVALID;
    }
    return dialog.variables.define(std::move(variable));
}

Code obtain(Dialog& dialog, const Request& request, const VARIABLE_ENTRY& given) {
    // Zeros at the end are dropped in either case; the option decides about blanks.
    const Trim trim = request.keeps_blanks ? Trim::Zeros : Trim::BlanksAndZeros;
    const size_t room = std::min<size_t>(given.length, longest_defined_value);
    const Value value = dialog.variables.GET_VARIABLE_VALUE(given.name, request.pool, room, trim);
    if (!value.found()) return value.code;

    VARIABLE_ENTRY target = given;
    // The request of a copy has no format letter, so the format is chosen here from the
    // convention.
    target.format = target.owner.convention == DWL_BIG_ENDIAN ? Format::Characters : Format::Bits;
    if (const Code stored = write_storage(target, value.text, std::nullopt)) return stored;
    // Written after the value itself, so a failed store leaves the caller's length word as it was.
    // With several names each one writes the same word, and the last length remains.
    if (request.length_word != 0)
        target.owner.write_word(request.length_word, static_cast<uint16_t>(value.text.size()));
    return value.code;
}

Code update(Dialog& dialog, const Request& request, const VARIABLE_ENTRY& given) {
    // Generated variables cannot be set from a program's storage.
    if (is_generated(given.name)) return DWL_SEVERE;
    VARIABLE_ENTRY source = given;
    source.format = Format::Bits;
    const Value value = read_storage(source, std::nullopt);
    return value.found() ? dialog.variables.SET_VARIABLE_VALUE(given.name, value.text, request.pool) : value.code;
}

using PerName = Code(Dialog&, const Request&, const VARIABLE_ENTRY&);

// Parses once and then calls the handler for each name. The first code other than DWL_DONE ends
// the loop and is returned; names handled before it keep their effect.
Code VDEFINE_FAMILY_HANDLER(Dialog& dialog, std::string_view text, Operation operation, PerName* handle) {
    const auto request = RequestParser(operation, dialog.variables.requester, text).parse();
    if (!request) return DWL_SEVERE;
    VARIABLE_ENTRY variable = request->variable;
    for (const std::string& name : request->names) {
        variable.name = name;
        if (const Code code = handle(dialog, *request, variable)) return code;
        // The values of a list lie one behind the other: with a stride of 8, the third name is at
        // the start plus 16. A storage address of 0 stays 0 for all names.
        if (variable.storage != 0) variable.storage += variable.stride();
    }
    return DWL_DONE;
}

}  // namespace

// A definition is kept by the dialog's variables, so the program's storage has to stay in place
// after the call.
Code service::VDEFINE(Dialog& dialog, const Arguments& arguments) {
    return VDEFINE_FAMILY_HANDLER(dialog, arguments.rest, Operation::Define, DEFINE_VARIABLE);
}

Code service::VDEFARR(Dialog& dialog, const Arguments& arguments) {
    return VDEFINE_FAMILY_HANDLER(dialog, arguments.rest, Operation::DefineArray, DEFINE_ARRAY_OR_EXIT);
}

// In contrast to VDEFINE, this copies the value once and leaves no definition behind.
Code service::VOBTAIN(Dialog& dialog, const Arguments& arguments) {
    return VDEFINE_FAMILY_HANDLER(dialog, arguments.rest, Operation::Obtain, obtain);
}

// The reverse copy: the program's bytes go into the pool that the request names.
Code service::VUPDATE(Dialog& dialog, const Arguments& arguments) {
    return VDEFINE_FAMILY_HANDLER(dialog, arguments.rest, Operation::Update, update);
}

}  // namespace tellurin::panel
