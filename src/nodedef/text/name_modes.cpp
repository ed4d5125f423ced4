/*
 * Decides whether the text of a name suits the mode its parameter asks for, and which message
 * refuses it. name_fault looks the mode up in name_rules and hands the name to one of two checks:
 * character_fault takes it whole, while qualified_name_fault splits it at the first period and
 * puts both parts through character_fault. scan_for tells the parser and the printer how the lexer
 * has to read such a name.
 */
#include "nodedef/text/name_modes.h"

#include "base/dbcs.h"
#include "base/text.h"

namespace tellurin::ndf {
namespace {

constexpr size_t longest_name_part = 8;

enum class Period { Refused, Optional, Required, LikeOtherCharacters };

struct NameRule {
    NameMode mode;
    std::string_view specials;  ///< allowed besides letters and digits
    Period period;
    bool leading_digit;
};

constexpr NameRule name_rules[] = {
    {NameMode::Sna, "#$@", Period::Refused, false},
    {NameMode::SnaTail, "#$@", Period::Refused, true},
    {NameMode::SnaOrQualified, "#$@", Period::Optional, false},
    {NameMode::Qualified, "#$@", Period::Required, false},
    {NameMode::SnaProgram, "#$@.", Period::LikeOtherCharacters, true},
    {NameMode::Portable, "#", Period::Refused, false},
    {NameMode::PortableTail, "#", Period::Refused, true},
    {NameMode::PortableOrQualified, "#", Period::Optional, false},
    {NameMode::PortableProgram, " \"%&'()*+,-./:;<=>?_", Period::LikeOtherCharacters, true},
    {NameMode::Pattern, "#$@*?", Period::LikeOtherCharacters, false},
};

std::optional<Apn> character_fault(std::string_view part, const NameRule& rule) {
    if (part.empty()) return Apn::NameCharacterInvalid;
    if (is_digit(part.front()) && !rule.leading_digit) return Apn::NameBeginsWithDigit;
    // The period is tested first, so that A.B gets the message about qualification instead of the
    // general one about a bad character.
    for (const char character : part) {
        if (character == '.' && rule.period == Period::Refused) return Apn::NameMustNotBeQualified;
        if (!is_letter(character) && !is_digit(character) && rule.specials.find(character) == npos) {
            return Apn::NameCharacterInvalid;
        }
    }
    return std::nullopt;
}

std::optional<Apn> qualified_name_fault(std::string_view name, const NameRule& rule) {
    const size_t period = name.find('.');
    if (period != npos) {
        if (const auto fault = character_fault(name.substr(0, period), rule)) return fault;
        if (period > longest_name_part) return Apn::NetworkPartTooLong;
        name.remove_prefix(period + 1);
    }
    // A second period is still in the name here and fails as an invalid character, as the modes
    // that split have no period among their specials: NET.A.B leaves A.B.
    if (const auto fault = character_fault(name, rule)) return fault;
    if (period == npos && rule.period == Period::Required) return Apn::NameMustBeQualified;
    if (name.size() > longest_name_part) return Apn::NamePartTooLong;
    return std::nullopt;
}

}  // namespace

Scan scan_for(NameMode mode) {
    if (mode == NameMode::FreeText) return Scan::FreeText;
    return mode == NameMode::PortableProgram ? Scan::TextWithoutBlanks : Scan::Name;
}

std::optional<Apn> name_fault(std::string_view name, NameMode mode) {
    for (const NameRule& rule : name_rules) {
        if (rule.mode != mode) continue;
        const bool in_parts = rule.period == Period::Optional || rule.period == Period::Required;
        return in_parts ? qualified_name_fault(name, rule) : character_fault(name, rule);
    }
    // Unchecked and FreeText have no rule, so every name passes in them, even an empty one.
    return std::nullopt;
}

}  // namespace tellurin::ndf
