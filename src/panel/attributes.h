// Attributes: what the codes of a panel and the letters of a variable mean on each kind of display.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "panel/panel.h"

namespace tellurin::panel {

/// Replaces some bits of an attribute, as a highlight that keeps the background does.
struct Tint {
    Attribute mask = 0;
    Attribute bits = 0;

    Attribute over(Attribute attribute) const { return static_cast<Attribute>((attribute & ~mask) | (bits & mask)); }
};

/// Colour letters in upper case, without the blanks and slashes that may part them.
std::string without_separators(std::string_view text);

class Palette {
public:
    bool monochrome = false;
    /// The extended display gives the bits of an attribute other meanings.
    bool extended = false;

    /// Makes the ATTRIBUTE_TABLE from the built-in one and the value of ZLVL, which may be empty.
    void load_table(std::string_view replacement);
    Attribute resolve(StoredAttribute stored) const;

    /// "WBI" is bright white on blue, "L3" the third entry of the table.
    std::optional<Attribute> parse(std::string_view letters) const;
    /// The same, where an X, or a background that is left out, keeps the colour on the screen.
    std::optional<Tint> parse_tint(std::string_view letters) const;

    /// This display's nearest attribute to one of the colour display.
    Attribute from_colours(Attribute colours) const;
    Attribute clear() const { return from_colours(terminal::plain); }
    Attribute reversed(Attribute attribute) const;
    Attribute emphasised(Attribute attribute) const;

    Attribute for_terminal(Attribute attribute) const;

private:
    std::string table_;
};

}  // namespace tellurin::panel
