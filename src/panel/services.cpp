#include "panel/services.h"

#include <algorithm>
#include <utility>

#include "panel/dialog.h"
#include "panel/words.h"

namespace tellurin::panel {
namespace {

constexpr char binary_mark = static_cast<char>(DWL_BINARY_MARK);

struct SERVICE_TABLE_ENTRY {
    std::string_view verb;
    size_t parameters;
    Service* handler;
    /// A parameter that begins with the binary mark is the condition, wherever it stands.
    bool has_condition = false;
};

/// An abbreviation takes the first row that it fits, so the order is part of the interface.
constexpr SERVICE_TABLE_ENTRY SERVICE_TABLE[] = {
    {"VDEFINE", 0, service::VDEFINE},     {"VDEFARR", 0, service::VDEFARR},
    {"VDELETE", 2, service::VDELETE},     {"VGET", 2, service::VGET},
    {"VPUT", 2, service::VPUT},           {"VOBTAIN", 0, service::VOBTAIN},
    {"VUPDATE", 0, service::VUPDATE},     {"SELECT", 0, service::SELECT},
    {"VRESET", 1, service::VRESET},       {"DISPLAY", 2, service::DISPLAY, true},
    {"SETMSG", 6, service::SETMSG, true}, {"CONTROL", 6, service::CONTROL},
    {"MOUNT", 2, service::MOUNT},         {"RUN", 0, service::RUN},
    {"PROREAD", 3, service::PROREAD},     {"PROWRT", 1, service::PROWRT},
    {"LIBRARY", 2, service::LIBRARY},     {"PANWRT", 2, service::PANWRT},
    {"PANREAD", 1, service::PANREAD},     {"PANDEL", 2, service::PANDEL},
};

Arguments arguments_for(const SERVICE_TABLE_ENTRY& row, std::string_view rest) {
    Arguments arguments{.rest = rest};
    for (size_t index = 0; index < row.parameters; ++index) arguments.words[index] = take_word(rest);
    if (!row.has_condition) return arguments;

    std::string_view condition = "UNCOND";
    auto& words = arguments.words;
    const auto marked =
        std::find_if(words.begin(), words.end(), [](auto word) { return word.starts_with(binary_mark); });
    if (marked != words.end()) condition = std::exchange(*marked, {}).substr(1);
    words.back() = condition;
    return arguments;
}

Code run_exit_command(Dialog& dialog, std::string_view verb, std::string_view rest) {
    const auto served = dialog.variables.exit_name(verb);
    if (!served) return DWL_SEVERE;
    const std::string function = dialog.alphabet.upper(take_word(rest));
    rest = SKIP_BLANKS(rest);
    const Transfer command{DWL_COMMAND, function, std::string(rest), static_cast<uint16_t>(rest.size())};
    return TRANSFER_DEFINED_VARIABLE(*served, command, std::nullopt).code;
}

}  // namespace

Code PARSE_SERVICE_REQUEST(Dialog& dialog, std::string_view given) {
    given = SKIP_BLANKS(given);
    const auto data =
        std::find_if(given.begin(), given.end(), [](char byte) { return is_control(byte) || byte == binary_mark; });
    const std::string text = dialog.alphabet.upper({given.begin(), data}) + std::string(data, given.end());

    std::string_view rest = text;
    const std::string_view verb = take_word(rest);
    for (const SERVICE_TABLE_ENTRY& row : SERVICE_TABLE) {
        if (row.verb.starts_with(verb)) return row.handler(dialog, arguments_for(row, rest));
    }
    return run_exit_command(dialog, verb, rest);
}

Code service::VGET(Dialog& dialog, const Arguments& arguments) {
    Variables& variables = dialog.variables;
    const auto pool = pool_of(arguments.letter(1, 'A'));
    if (!pool || pool == Pool::Function) return DWL_SEVERE;
    const auto read = [&](Pool from) {
        return variables.GET_VARIABLE_VALUE(arguments[0], from, longest_defined_value);
    };
    Value value = read(pool == Pool::Any ? Pool::Shared : *pool);
    if (pool == Pool::Any && value.code == DWL_NOT_FOUND) value = read(Pool::Profile);
    if (value.code != DWL_DONE) return value.code;
    const Code stored = variables.SET_VARIABLE_VALUE(arguments[0], value.text, Pool::Function);
    return stored == DWL_NOT_FOUND ? DWL_INVALID : stored;
}

Code service::VPUT(Dialog& dialog, const Arguments& arguments) {
    Variables& variables = dialog.variables;
    const std::string name = name_in(arguments[0]);
    auto pool = pool_of(arguments.letter(1, 'A'));
    if (!pool || pool == Pool::Function || pool == Pool::Environment) return DWL_SEVERE;
    if (pool != Pool::Profile && is_generated(name)) return DWL_SEVERE;
    const Value value = variables.GET_VARIABLE_VALUE(name, Pool::Function, longest_defined_value);
    if (value.code != DWL_DONE) return value.code;
    if (pool == Pool::Any) {
        // The search must not end at the very variable that the value came from.
        const auto has = [&](Pool other) { return variables.GET_VARIABLE_VALUE(name, other).found(); };
        pool = !has(Pool::Shared) && has(Pool::Profile) ? Pool::Profile : Pool::Shared;
    }
    return variables.SET_VARIABLE_VALUE(name, value.text, *pool);
}

Code service::VDELETE(Dialog& dialog, const Arguments& arguments) {
    const auto pool = pool_of(arguments.letter(1, 'A'));
    return pool && pool != Pool::Environment ? dialog.variables.VDELETE(arguments[0], *pool) : DWL_SEVERE;
}

Code service::VRESET(Dialog& dialog, const Arguments& arguments) {
    switch (Pool{arguments.letter(0, 'F')}) {
    case Pool::Function: dialog.variables.reset_function_pool(); return DWL_DONE;
    case Pool::Profile: dialog.variables.replace_profile({}); return DWL_DONE;
    case Pool::Shared: return dialog.variables.reset_shared_pool();
    default: return DWL_SEVERE;
    }
}

}  // namespace tellurin::panel
