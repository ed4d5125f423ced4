// Response files on one line: "GWH{DLC_TYPE=1;DELETE}TLINSTALLPD=Y;".
#pragma once

#include <string>
#include <string_view>

#include "base/text.h"

namespace tellurin::testing {

// Expands sign by sign: "GWH{A=1;B}" gives the lines "GWH=(", "A=1", "B" and ")". None of the
// three signs can therefore stand inside a value.
inline std::string from_shorthand(std::string_view shorthand) {
    std::string text;
    for (const char c : shorthand) text += c == '{' ? "=(\n" : c == '}' ? "\n)\n" : c == ';' ? "\n" : concat(c);
    return text;
}

inline std::string to_shorthand(std::string_view text) {
    std::string shorthand;
    for (const std::string_view whole_line : split_lines(text)) {
        const std::string_view line = trim(whole_line);
        const size_t equals = line.find(" =");
        if (line == ")") {
            // from_shorthand ends the line before ")" by itself, so a ';' kept here would add an
            // empty line on the way back.
            if (shorthand.ends_with(';')) shorthand.pop_back();
            shorthand += '}';
        } else if (line.ends_with(" = (")) {
            shorthand += concat(line.substr(0, equals), '{');
        } else if (equals != std::string_view::npos) {
            shorthand += concat(line.substr(0, equals), '=', trim(line.substr(equals + 2)), ';');
        } else {
            shorthand += concat(line, ';');
        }
    }
    return shorthand;
}

}  // namespace tellurin::testing
