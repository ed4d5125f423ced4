// The groups 3270_COLOR and 5250_COLOR: named colour sets, which share a record type.
#pragma once

#include "formats/emulator_records.h"
#include "groups/record_group.h"

namespace tellurin::emulator_colors {

using R = EMULATOR_COLOR_RECORD;

// One codec for the background and foreground rows and for the BACK and FORE elements, so a change
// of its range reaches all of them.
constexpr Codec color = number(1, 16);

// clang-format off
inline constexpr Field<R> fields[] = {
    {"NAME",                at<&R::name>,            text(upper(CharClass::NameCharacters), 1, 8)},
    {"B_NORMAL_UNPROT",     at<&R::background, 0>,   color},
    {"B_INTENSE_UNPROT",    at<&R::background, 1>,   color},
    {"B_NORMAL_PROT",       at<&R::background, 2>,   color},
    {"B_INTENSE_PROT",      at<&R::background, 3>,   color},
    {"B_BLUE",              at<&R::background, 4>,   color},
    {"B_GREEN",             at<&R::background, 5>,   color},
    {"B_PINK",              at<&R::background, 6>,   color},
    {"B_RED",               at<&R::background, 7>,   color},
    {"B_TURQUOISE",         at<&R::background, 8>,   color},
    {"B_WHITE",             at<&R::background, 9>,   color},
    {"B_YELLOW",            at<&R::background, 10>,  color},
    {"B_DEFAULT_HILITE",    at<&R::background, 11>,  color},
    {"B_DEFAULT_NO_HILITE", at<&R::background, 12>,  color},
    {"B_BLINK",             at<&R::background, 13>,  color},
    {"B_OIA",               at<&R::background, 14>,  color},
    {"F_NORMAL_UNPROT",     at<&R::foreground, 0>,   color},
    {"F_INTENSE_UNPROT",    at<&R::foreground, 1>,   color},
    {"F_NORMAL_PROT",       at<&R::foreground, 2>,   color},
    {"F_INTENSE_PROT",      at<&R::foreground, 3>,   color},
    {"F_BLUE",              at<&R::foreground, 4>,   color},
    {"F_GREEN",             at<&R::foreground, 5>,   color},
    {"F_PINK",              at<&R::foreground, 6>,   color},
    {"F_RED",               at<&R::foreground, 7>,   color},
    {"F_TURQUOISE",         at<&R::foreground, 8>,   color},
    {"F_WHITE",             at<&R::foreground, 9>,   color},
    {"F_YELLOW",            at<&R::foreground, 10>,  color},
    {"F_DEFAULT_HILITE",    at<&R::foreground, 11>,  color},
    {"F_DEFAULT_NO_HILITE", at<&R::foreground, 12>,  color},
    {"F_BLINK",             at<&R::foreground, 13>,  color},
    {"F_OIA",               at<&R::foreground, 14>,  color},
};
// clang-format on

/// An indexed subkeyword of 5250_COLOR: one byte for each element of the screen, counted from 1.
struct ElementField {
    // The index is not part of this text: parse and format get it as a number of its own.
    std::string_view subkeyword;
    // A pointer to the member array, which lets one struct serve four arrays of the record. They
    // must all have elements_5250 bytes, the bound that has() checks.
    Bytes<R::elements_5250> R::*elements;
    Codec codec;
    // Looked at by parse alone; format writes the element whatever the country is.
    Countries countries = Countries::All;

    // To be asked before parse or format, which do not check the index: they subtract 1 and cast
    // to size_t, so 0 would turn into a huge position.
    static constexpr bool has(int index) { return index >= 1 && index <= int{R::elements_5250}; }

    // Index 1 is stored at position 0. The country is checked before the codec sees the text, so a
    // refusal for that reason leaves the record unchanged.
    ValueResult<> parse(std::string_view text, int index, R& record) const {
        TRY(check_country(countries));
        return codec.parse(text, writable_bytes_of((record.*elements).at(static_cast<size_t>(index - 1))));
    }
    // Uses the same shift by 1 as parse, so that a recorded element is read back into the same
    // place.
    ValueText format(int index, const R& record) const {
        return codec.format(bytes_of((record.*elements).at(static_cast<size_t>(index - 1))));
    }
};

// Each row pairs an array with the codec for its elements: numbers for the two colours, yes or no
// for the other two. COLUMN is refused where double-byte characters are not active.
inline constexpr ElementField element_fields[] = {
    {"BACK.*", &R::background, color},
    {"FORE.*", &R::foreground, color},
    {"UNDER.*", &R::underline, yes_no()},
    {"COLUMN.*", &R::column_separator, yes_no(), double_byte_countries},
};

// Both groups hold the same record type, so the kind stored in the record is what tells them
// apart. As a template it yields a plain function for each group.
template <ColorSetKind Kind>
bool is_of(const R& record) {
    return record.kind == Kind;
}

// Shares its table with group_5250; the default name and the kind are the differences.
inline constexpr RecordGroup<R> group_3270{fields, R::default_3270_name, is_of<ColorSetKind::For3270>};
// The group is given just the plain fields. The rows of element_fields are not among them and have
// to be applied separately, with an index.
inline constexpr RecordGroup<R> group_5250{fields, R::default_5250_name, is_of<ColorSetKind::For5250>};

}  // namespace tellurin::emulator_colors
