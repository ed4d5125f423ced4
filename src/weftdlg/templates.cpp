/*
 * Lays out two dialogs as constant tables, from which Dialog makes its items. A list or a radio
 * group needs a free row above its place, because its label is drawn there.
 */
#include "weftdlg/templates.h"

#include "base/drive_path.h"

namespace tellurin::weft {
namespace {

using enum ItemKind;

// Accept has the same number as OpenName, so an id identifies an item only within its own dialog.
constexpr ItemTemplate new_config_items[] = {
    {ItemId::Explanation, Text, {2, 3, 1, 52}, "", "The configuration is for a standalone workstation."},
    {ItemId::SecondSetting, Radio, {5, 3, 2, 30}, "How will it be set up?", "Basic|Advanced"},
    {ItemId::Accept, Button, {8, 19}, "~OK"},
    {ItemId::Cancel, Button, {8, 28}, "~Cancel"},
};

// Notice is 73 columns wide and a longer text is cut when drawn; this one takes 72.
constexpr std::string_view keys = "Tab: next   Arrows: select   Enter: choose   Ctrl+U: clear   Esc: cancel";

// A name may be typed longer than it may be, so that it is refused rather than cut unnoticed.
constexpr ItemTemplate open_items[] = {
    {ItemId::CallerText, Text, {1, 3, 1, 73}},
    {ItemId::CurrentDefault, Text, {2, 16, 1, 60}, "Default now"},
    {ItemId::OpenName, Entry, {3, 16, 1, 14}, "Name", "", 40},
    {ItemId::DefaultName, Entry, {3, 16, 1, 14}, "Name", "", 40},
    {ItemId::ShownDescription, Text, {5, 16, 1, 60}, "Description"},
    {ItemId::EditableDescription, Entry, {5, 16, 1, 60}, "Description", "", 60},
    {ItemId::Path, Entry, {7, 16, 1, 60}, "Directory", "", max_path_length},
    {ItemId::Configurations, List, {10, 3, 8, 34}, "Configurations"},
    {ItemId::Directories, List, {10, 42, 8, 34}, "Directories and drives"},
    {ItemId::Open, Button, {19, 29}, "~Open"},
    {ItemId::SetDefault, Button, {19, 19}, "~Make it the default"},
    {ItemId::Cancel, Button, {19, 45}, "~Cancel"},
    {ItemId::Notice, Text, {21, 3, 1, 73}, "", keys},
};

}  // namespace

const DialogTemplate new_config_dialog{201, {10, 58}, new_config_items};
// OpenName and DefaultName share a place, as do the two descriptions, and SetDefault runs over
// Open, so one of each pair has to be left out.
const DialogTemplate open_dialog{202, {23, 79}, open_items};

}  // namespace tellurin::weft
