// Which characters and shapes the value of a subkeyword may have.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/dbcs.h"
#include "base/result.h"
#include "messages/wib.h"

namespace tellurin {

/// A refusal is the message that explains it. Nothing has been reported yet.
template <class T = void>
using ValueResult = Result<T, Msg>;

/// As of the last `DBCS_INIT`.
inline bool IS_DBCS_ACTIVE() {
    return dbcs_present();
}

/// SNA characters are A-Z, 0-9, #, $ and @. Name characters add a-z, % and the blank.
enum class CharClass : uint8_t {
    Any = 0,
    Path = 1,
    FileName = 2,  ///< at most 8 characters, without directory or extension
    SnaName = 3,   ///< SNA characters, the first not a digit
    SnaCharacters = 4,
    ObjectName = 5,           ///< an SNA name that may also hold "_", though not first
    QualifiedCharacters = 6,  ///< SNA characters, a-z and the period
    Hex = 7,
    HexPattern = 8,  ///< "?" stands for any digit and a last "*" for any further ones
    Decimal = 9,     ///< with an optional sign
    DecimalPattern = 10,
    NameCharacters = 11,
    Name = 12,  ///< name characters, the first not a digit
    Letters = 13,
    NumberedName = 15,        ///< "NAME.01" to "NAME.08"
    LooseQualifiedName = 16,  ///< a name, a period and an SNA name
    SnaNameOrStar = 17,
    ServiceTpName = 18,         ///< "X'07',ABC"
    PlainOrQualifiedName = 19,  ///< an SNA name, or two with a period between them
    QualifiedName = 20,
    Printable = 21,  ///< nothing that would end a word or start a comment in a node-definitions file
    LetterAndHex = 22,
    Ascii = 23,
    AliasOrQualifiedName = 24,  ///< a qualified name in capital letters, or an alias of any case
};

struct ValueClass {
    constexpr ValueClass(CharClass of = CharClass::Any) : characters(of) {}

    CharClass characters;
    bool upper_case = false;  ///< the value is upper-cased before it is checked
    bool wildcard = false;    ///< "*" counts as a letter, in the classes of plain names and characters
};

constexpr ValueClass upper(ValueClass value_class) {
    value_class.upper_case = true;
    return value_class;
}

constexpr ValueClass with_wildcard(ValueClass value_class) {
    value_class.wildcard = true;
    return value_class;
}

/// The value as it is to be stored, upper-cased where the class says so. An empty value is always valid.
ValueResult<std::string> SCAN_VALUE_CLASS(std::string_view value, ValueClass value_class);

/// Not empty, and only digits after an optional sign.
bool IS_NUMERIC_STRING(std::string_view text);

/// The byte hh of a text that starts "X'hh'", when a service transaction program's name may start with it.
std::optional<uint8_t> service_tp_byte(std::string_view text);
constexpr size_t service_tp_prefix_length = 5;

}  // namespace tellurin
