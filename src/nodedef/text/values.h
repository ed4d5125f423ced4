// From what the lexer has read to a value of a parameter. A value beyond its form's limits is reported as a parsing
// error and made all the same, so that the rest of its statement can be checked.
#pragma once

#include "cfgutil/control_info.h"
#include "nodedef/text/statement.h"

namespace tellurin::ndf {

/// From a decimal number or a hexadecimal string.
Value number_value(const Lexeme& lexeme, const Form& form, CONTROL_INFO& control);
Value hex_value(std::string digits, const Form& form, CONTROL_INFO& control);
Value name_value(const std::string& name, const Row& row, const KEYWORD_TABLE& keywords, CONTROL_INFO& control);

}  // namespace tellurin::ndf
