#include "nodedef/text/values.h"

#include "cfgutil/conversions.h"

namespace tellurin::ndf {
namespace {

constexpr size_t short_node_id_digits = 5;
constexpr std::string_view default_block_number = "05D";

/// Names that begin with '@' are those that the running node makes up.
std::optional<Apn> reserved_name_message(Token parameter) {
    switch (parameter) {
    case Token::LinkName:
    case Token::HostLinkName:
    case Token::HostFpLinkName:
    case Token::WorkstationName: return Apn::LinkNameReserved;
    case Token::PartnerLuAlias: return Apn::PartnerAliasReserved;
    default: return std::nullopt;
    }
}

}  // namespace

Value number_value(const Lexeme& lexeme, const Form& form, CONTROL_INFO& control) {
    const auto number = lexeme.symbol == Symbol::Hex ? parse_hex(lexeme.text) : parse_decimal(lexeme.text);
    if (!number || *number > form.maximum) {
        control.parsing_error(Apn::NumberAboveMaximum, {number ? concat(*number) : lexeme.text});
        return {form.maximum, {}};
    }
    if (*number < form.minimum) control.parsing_error(Apn::NumberBelowMinimum, {*number});
    return {static_cast<uint32_t>(*number), {}};
}

Value hex_value(std::string digits, const Form& form, CONTROL_INFO& control) {
    if (form.is(Form::FiveDigits) && digits.size() == short_node_id_digits) digits.insert(0, default_block_number);

    ByteBuffer bytes((digits.size() + 1) / 2);
    pack_hex(bytes, digits);
    if (digits.size() % 2 != 0) {
        control.parsing_error(Apn::HexDigitsOdd, {digits});
    } else if (bytes.size() > form.maximum) {
        control.parsing_error(Apn::HexValueTooLong, {digits});
    } else if (bytes.size() < form.minimum) {
        control.parsing_error(Apn::HexValueTooShort, {digits});
    }
    return {0, std::string(text_of(bytes))};
}

Value name_value(const std::string& name, const Row& row, const KEYWORD_TABLE& keywords, CONTROL_INFO& control) {
    const Form& form = row.form;
    if (name.size() > form.maximum) control.parsing_error(Apn::ValueTooLong, {name});
    if (name.size() < form.minimum) control.parsing_error(Apn::ValueTooShort, {name.empty() ? " " : name});
    if (const auto fault = name_fault(name, form.mode)) control.parsing_error(*fault, {name});
    if (const auto reserved = reserved_name_message(row.token); reserved && name.starts_with('@')) {
        control.parsing_error(*reserved, {name});
    }

    if (form.is(Form::BlankWord) && same_name(name, keywords.word(Token::Blank))) return {};
    return {0, form.is(Form::UpperCase) ? upper_cased(name) : name};
}

}  // namespace tellurin::ndf
