// The AT_KEYBOARD and ENHANCED_KEYBOARD groups. Their subkeywords say where a definition comes from; none is stored.
#pragma once

#include "formats/keyboard_items.h"
#include "groups/field.h"
#include "groups/keyword_id.h"

namespace tellurin::keyboards {

inline constexpr Field<KEYBOARD_DEFINITION> fields[] = {
    {"NAME", at<&KEYBOARD_DEFINITION::name>, text(upper(CharClass::NameCharacters), 1, 8)},
};

constexpr ItemType item_type(KeywordId group) {
    return group == KeywordId::AtKeyboard ? ItemType::AtKeyboard : ItemType::EnhancedKeyboard;
}

/// The name of the shipped definition that a value of COUNTRY stands for.
ValueResult<std::string_view> definition_of_country(ItemType type, std::string_view country);

/// The values of COUNTRY that have a definition of the type: "1, 2, 5, 8, 9, 14 to 17, 19 to 23, 27 or 28".
std::string_view countries_in_words(ItemType type);

}  // namespace tellurin::keyboards
