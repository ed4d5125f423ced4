#include "netini/parameters.h"

#include <vector>

#include "base/text.h"

namespace tellurin::netini {
namespace {

/// One blank is what the reader stores for "KEYWORD =".
bool is_empty(std::string_view value) {
    return value.empty() || value == " ";
}

bool take_separator(std::string_view& rest) {
    const bool found = rest.starts_with(',') || rest.starts_with(';');
    if (found) rest.remove_prefix(1);
    return found;
}

/// Never empty. The last place holds nothing when the value is empty or ends inside quotes.
std::vector<std::optional<std::string_view>> parameters_of(std::string_view value) {
    if (is_empty(value)) return {std::nullopt};
    std::vector<std::optional<std::string_view>> parameters;
    for (std::string_view rest = value;;) {
        const bool quoted = rest.starts_with('"');
        const size_t end = quoted ? rest.find('"', 1) : rest.find_first_of(" \t,;");
        if (quoted && end == rest.npos) {
            parameters.emplace_back();
            return parameters;
        }
        const std::string_view parameter = rest.substr(0, quoted ? end + 1 : end);
        parameters.emplace_back(parameter);

        rest = trim_left(rest.substr(parameter.size()));
        if (!take_separator(rest) && rest.empty()) return parameters;
        rest = trim_left(rest);
    }
}

std::string_view before(std::string_view value, std::string_view parameter) {
    return value.substr(0, parameter.data() - value.data());
}

std::string_view behind(std::string_view value, std::string_view parameter) {
    return value.substr(before(value, parameter).size() + parameter.size());
}

}  // namespace

size_t count_parameters(std::string_view value) {
    return parameters_of(value).size();
}

std::optional<std::string_view> SPLIT_PARAMETER(std::string_view value, size_t index) {
    const auto parameters = parameters_of(value);
    return index < parameters.size() ? parameters[index] : std::nullopt;
}

std::string with_parameter(std::string_view value, size_t index, std::string_view parameter) {
    if (const auto old = SPLIT_PARAMETER(value, index))
        return concat(before(value, *old), parameter, behind(value, *old));
    const size_t last_index = count_parameters(value) - 1;
    return concat(is_empty(value) ? "" : value, std::string(index - last_index, ','), parameter);
}

std::string without_parameter(std::string_view value, size_t index) {
    const auto old = SPLIT_PARAMETER(value, index);
    return old ? concat(before(value, *old), trim_left(behind(value, *old))) : std::string(value);
}

}  // namespace tellurin::netini
