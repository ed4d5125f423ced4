// Says in words what a codec takes. The page explains the kinds of text above its tables.

#include <stdexcept>

#include "base/text.h"
#include "reference.h"

namespace tellurin::reference {
namespace {

// Turns the rules of a codec into a phrase for the values it takes. `values_in_words` settles the
// forms that need no conversion, and otherwise has `in_words` choose the wording by value type,
// with helpers for ranges and kinds of text. A type or character class without wording throws, so
// a new one must be added here. Ranges shorten where they can: 5 and 5 give "5", 0 and 1 give "0
// or 1", 1 and 8 give "1 to 8".
std::string span_of(int64_t least, int64_t most) {
    if (least == most) return concat(least);
    return concat(least, most == least + 1 ? " or " : " to ", most);
}

std::string_view kind_of_text(CharClass characters) {
    using enum CharClass;
    switch (characters) {
    case Any: return "text";
    case Path: return "file name";
    case SnaName: return "SNA name";
    case SnaNameOrStar: return "`*` or an SNA name";
    case ObjectName: return "SNA name that may hold `_` after its first character";
    case Hex: return "hexadecimal digits";
    case HexPattern: return "hexadecimal pattern";
    case Decimal: return "digits";
    case DecimalPattern: return "decimal pattern";
    case NameCharacters: return "name";
    case Name: return "name that starts with no digit";
    case Letters: return "letters";
    case Printable: return "word";
    case Ascii: return "ASCII text";
    case AliasOrQualifiedName: return "word of up to 8 characters, or two SNA names with a period between";
    default: throw std::logic_error(concat("character class ", characters, " has no wording"));
    }
}

std::string in_words(const Conversion& conversion) {
    using enum ValueType;
    std::string range = span_of(conversion.a, conversion.b);
    // The codes count from 0, so the range follows the size of the table: four entries would read
    // "0 to 3".
    const std::string delays = span_of(0, std::ssize(tg_delay_codes) - 1);
    const std::string securities = span_of(0, std::ssize(tg_security_codes) - 1);
    switch (conversion.type) {
    case NumberText:
    case Long:
    case Short: return range;
    // Here `a` and `b` bound the length and not a value: `Hex` with 1 and 8 gives "hexadecimal
    // digits, length 1 to 8".
    case Text: return concat(kind_of_text(conversion.value_class.characters), ", length ", range);
    case YesNo: return "Y or N";
    case YesNoOrDefault: return "Y, N or -1";
    case StationRole: return "-1, 0, 1 or 3";
    case NodeId: return "8 hexadecimal digits, or 5 that follow 05D";
    case Delay: return "-1, or " + delays;
    case Security: return "-1, or " + securities;
    case NumberPair: return "*low*,*high*, each " + range;
    case DelayPair: return "*low*,*high*, each " + delays;
    case SecurityPair: return "*low*,*high*, each " + securities;
    case YesNoPair: return "N,N or N,Y or Y,Y";
    default: throw std::logic_error(concat("value type ", conversion.type, " has no wording"));
    }
}

}  // namespace

std::string values_in_words(const Codec::Rules& rules) {
    // An empty result means that a custom form has no general wording.
    if (rules.form == Codec::Form::Custom) return {};
    if (rules.form == Codec::Form::Comment) return "text";
    return concat(in_words(rules.conversion), rules.empty_word.empty() ? "" : "; or ", rules.empty_word);
}

}  // namespace tellurin::reference
