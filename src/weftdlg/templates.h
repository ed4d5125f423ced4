// What the dialogs consist of.
#pragma once

#include <span>
#include <string_view>

#include "terminal/screen.h"

namespace tellurin::weft {

enum class ItemId : uint16_t {
    Cancel = 2,

    // Dialog 202.
    Notice = 249,
    CallerText = 250,
    CurrentDefault = 251,
    OpenName = 258,
    EditableDescription = 265,
    DefaultName = 272,
    ShownDescription = 279,
    Path = 286,
    Directories = 293,
    Configurations = 301,
    Open = 309,
    SetDefault = 310,

    // Dialog 201.
    Explanation = 254,
    SecondSetting = 255,
    Accept = 258,
};

enum class ItemKind { Text, Entry, List, Radio, Button };

struct ItemTemplate {
    ItemId id;
    ItemKind kind;
    terminal::Rectangle place;  ///< within the dialog's window
    std::string_view label;     ///< left of a text or an entry, above a list or a radio group, on a button
    std::string_view text;      ///< at first; a radio group's choices, separated by "|"
    size_t limit = 0;           ///< what can be typed into an entry
};

struct DialogTemplate {
    uint16_t id;
    terminal::Size size;
    std::span<const ItemTemplate> items;  ///< in the order of the Tab key
};

extern const DialogTemplate new_config_dialog;

/// Has the items of both modes; each leaves some out.
extern const DialogTemplate open_dialog;

}  // namespace tellurin::weft
