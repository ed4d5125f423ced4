// Checks the value of a subkeyword and turns it into numbers or bytes. Field tables reach this through groups/codec.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "groups/value_classes.h"

namespace tellurin {

enum class ValueType : uint16_t {
    ClassOnly = 0,
    NumberText = 1,  ///< in the range a to b; a decimal loses its sign and its leading zeros
    Text = 2,        ///< of a to b bytes
    HexBytes = 3,    ///< in the range a to b; a last odd digit is the high half of its byte
    Long = 4,
    Short = 5,
    YesNo = 6,  ///< a for yes, b for no
    NumberPair = 12,
    YesNoPair = 15,  ///< a for yes, b for no; never yes and then no
    NodeId = 16,
    Delay = 23,  ///< an index of `tg_delay_codes`, or -1
    Security = 24,
    YesNoOrDefault = 25,
    StationRole = 26,
    DelayPair = 27,
    SecurityPair = 28,
    ServiceTpName = 30,
};

/// Where a subkeyword may be given; elsewhere it is refused, and not recorded.
enum class Countries : uint8_t { SingleByte = 1, DoubleByte = 2, All = 3 };
ValueResult<> check_country(Countries countries);

enum class Direction : uint8_t { ToText = 0, ToStored = 1 };

struct Conversion {
    ValueType type = ValueType::ClassOnly;
    ValueClass value_class = {};
    int32_t a = 0;  ///< a range from 0 to 0 is no limit
    int32_t b = 0;
    Countries countries = Countries::All;
    Direction direction = Direction::ToStored;  ///< the only one there is; codecs go the other way
};

struct ConvertedValue {
    std::string text = {};  ///< for the text types, and the bytes of the packed ones
    int32_t number = 0;
    int32_t second = 0;  ///< of a pair
};

/// Stands for "the node's default" where a value may be left open.
constexpr int32_t default_marker = -1;

ValueResult<ConvertedValue> CONVERT_KEYWORD_VALUE(std::string_view value, const Conversion& conversion);

/// The signed decimal number that `text` starts with, or 0. One too large to hold stays beyond every 32-bit range.
int64_t leading_decimal(std::string_view text);

}  // namespace tellurin
