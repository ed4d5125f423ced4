// The names and texts of node definitions. They are stored as written, and the verify judges their characters; what is
// refused here is only what the node-definitions file could not hold.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "formats/verbs/opcodes.h"
#include "groups/codec.h"

namespace tellurin::node {

// Whether the text would be read back from the file as one value of that kind.
ValueResult<> fits_as_name(const ConvertedValue& value);
ValueResult<> fits_as_program_name(const ConvertedValue& value);
ValueResult<> fits_as_text(const ConvertedValue& value);

constexpr Codec name(int32_t longest = SnaName::size()) {
    return text(CharClass::Any, 1, longest).checked_by(fits_as_name);
}
/// "NETWORK.NAME"; the shortest is "N.A".
constexpr Codec qualified_name() {
    return text(CharClass::Any, 3, QualifiedName::size()).checked_by(fits_as_name);
}
/// As long as a qualified name, which it need not be.
constexpr Codec long_name() {
    return name(QualifiedName::size());
}
constexpr Codec mode_name() {
    return name().or_word(blank_word);
}
constexpr Codec file_name(int32_t longest) {
    return name(longest).trimmed();
}
constexpr Codec free_text(int32_t longest) {
    return text(CharClass::Any, 1, longest).checked_by(fits_as_text).trimmed();
}
/// For the security file, which holds any characters.
constexpr Codec any_text(int32_t longest) {
    return text(CharClass::Any, 1, longest);
}

/// "X'07'" or "X'07',ABC": a binary byte and up to three characters.
ValueResult<> parse_service_name(std::string_view text, ByteSpan field);
ValueText format_service_name(ByteView field);
constexpr Codec service_name() {
    return {parse_service_name, format_service_name, Codec(Codec::Form::Text, {ValueType::ServiceTpName})};
}

/// Whether each part of the text between commas would be read back from the file as one name.
ValueResult<> fit_parts_as_names(const ConvertedValue& value);
/// Describes a value of several names with commas between them, as a row of its own takes it.
constexpr Codec names_in_words(std::string_view words) {
    return Codec(Codec::Form::Text, {}).checked_by(fit_parts_as_names).in_words(words);
}

using Names = std::vector<std::string_view>;

/// A part for each width; the last takes the rest of the text, commas included. A missing part is empty.
ValueResult<Names> split_name(std::string_view text, std::initializer_list<size_t> widths);
/// Names with blanks or commas between them: at least one, and no more than a verb can count.
ValueResult<Names> SPLIT_NAME_LIST(std::string_view text, size_t width);
/// Empty names pass.
ValueResult<> fit_as_names(const Names& names);

/// A part of a name that is left empty is not given, which a verb says with zeros.
template <size_t N>
void store_part(Text<N>& field, std::string_view part) {
    field = part.empty() ? Text<N>{} : Text<N>::padded(part);
}

/// A key for which neither case nor padding counts.
std::string key_of(std::initializer_list<std::string_view> fields);

}  // namespace tellurin::node
