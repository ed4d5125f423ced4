#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "panel/panel.h"

namespace tellurin::panel {

/// Throws; `build_files` adds the line's number.
[[noreturn]] void refuse(const std::string& reason);

int number_from(std::string_view text, int minimum, int maximum);
/// "row,column".
PanelPosition position_from(std::string_view text);
/// "width" or "widthxrows".
Size size_from(std::string_view text);
/// Attribute letters; "L3" is a code.
StoredAttribute attribute_from(std::string_view text);
std::string name_from(std::string_view text);

/// The words of a line. Double quotes keep blanks within a word.
class SourceLine {
public:
    explicit SourceLine(std::string_view text);

    bool at_end() const { return words_.empty(); }
    /// The first word that is left.
    std::string take(std::string_view what);
    /// Takes a word that stands alone, and the value of "name=value", from anywhere among those that are left.
    bool flag(std::string_view name);
    std::optional<std::string> option(std::string_view name);
    /// Refuses a word that nobody took.
    void finish() const;

private:
    std::vector<std::string> words_;
};

}  // namespace tellurin::panel
