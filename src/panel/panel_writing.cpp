#include <algorithm>
#include <utility>

#include "base/drive_path.h"
#include "base/text.h"
#include "panel/area.h"
#include "panel/choices.h"
#include "panel/dialog.h"
#include "panel/field_display.h"
#include "panel/message_display.h"
#include "panel/panel_services.h"
#include "panel/services.h"
#include "panel/words.h"

namespace tellurin::panel {
namespace {

constexpr size_t longest_attribute_table = 256;
constexpr std::string_view own_key_line = "DWLXKYP";

/// What a panel is charged against ZPNL: itself, the screen beneath a pop-up, and its navigation map.
size_t storage_for(const Panel& panel, bool is_pop_up) {
    constexpr int per_saved_cell = 2;  ///< its character and attribute
    constexpr int saved_screen_head = 3;
    constexpr int map_per_row = 2;
    constexpr int map_per_stop = 8;  ///< a row of a field that takes the cursor

    int bytes = is_pop_up ? panel.size.rows * panel.size.columns * per_saved_cell + saved_screen_head : 0;
    if (!panel.fields.empty()) bytes += panel.size.rows * map_per_row;
    for (const Field& field : panel.fields) {
        if (field.is_input || field.is_selectable()) bytes += field.rows() * map_per_stop;
    }
    return panel.size_kept + static_cast<size_t>(bytes);
}

Loaded<Panel> LOAD_PANEL_FILE(Dialog& dialog, std::string_view name) {
    Panel panel = TRY(decode_panel(OPEN_LIBRARY_FILE(dialog, "PAN", name).value_or("")));
    if (panel.size.columns > dialog.desktop.size().columns) return LoadError::TooWide;
    return panel;
}

bool is_centred(const Panel& panel, Size screen) {
    return panel.is_old() && panel.size.columns == narrow_columns && screen.columns > narrow_columns;
}

Point home_of(const Panel& panel, Size screen) {
    if (panel.is_old()) return {0, is_centred(panel, screen) ? (screen.columns - narrow_columns) / 2 : 0};
    return {panel.has(PANEL_HEADER::AtBottom) ? screen.rows - panel.size.rows : panel.header.home.row,
            panel.header.home.column};
}

Point clamped(Point corner, Size size, Size screen) {
    return {std::max(0, std::min(corner.row, screen.rows - size.rows)),
            std::max(0, std::min(corner.column, screen.columns - size.columns))};
}

std::optional<Point> free_place_beside_top(const Desktop& desktop, Size size) {
    if (desktop.windows.empty()) return std::nullopt;
    const Rectangle top = desktop.windows.back()->area();
    const Point candidates[] = {{top.top, top.right() + 1},
                                {top.bottom() + 1, 0},
                                {top.bottom() + 1, top.left},
                                {top.bottom() + 1, top.right() + 1}};
    for (const Point corner : candidates) {
        const auto is_in_the_way = [&](const WindowPtr& other) {
            return overlap(other->area(), {corner.row, corner.column, size.rows, size.columns});
        };
        if (clamped(corner, size, desktop.size()) == corner &&
            std::none_of(desktop.windows.begin(), desktop.windows.end(), is_in_the_way))
            return corner;
    }
    return std::nullopt;
}

/// "PANEL" or "PANEL.FIELD".
std::optional<Point> corner_of(const Desktop& desktop, std::string_view name) {
    const size_t period = name.find('.');
    const WindowPtr window = desktop.find(name.substr(0, period));
    if (!window) return std::nullopt;
    if (period == name.npos) return window->origin;
    const auto field = window->panel.find_field(name.substr(period + 1));
    return field ? std::optional(window->point_of({*field})) : std::nullopt;
}

/// "(N", "(row,column)" or "(row,column,name)".
std::optional<Point> parse_position(const Desktop& desktop, std::string_view text, const Panel& panel) {
    if (!text.starts_with('(')) return std::nullopt;
    if (text.starts_with("(N"))
        return free_place_beside_top(desktop, panel.size).value_or(home_of(panel, desktop.size()));
    const auto items = split(text.substr(1, text.find(')') - 1), ',');
    if (items.size() < 2 || items.size() > 3) return std::nullopt;
    const auto row = PARSE_DECIMAL(items[0]);
    const auto column = PARSE_DECIMAL(items[1]);
    const auto base = items.size() == 3 ? corner_of(desktop, items[2]) : Point{};
    return row && column && base ? std::optional(Point{base->row + *row, base->column + *column}) : std::nullopt;
}

/// False when the window did not get the position that was meant for it.
bool position_window(Dialog& dialog, Window& window, std::string_view position) {
    Desktop& desktop = dialog.desktop;
    const Panel& panel = window.panel;
    const auto picked = std::exchange(desktop.picked, std::nullopt);
    std::optional<Point> wanted = home_of(panel, desktop.size());
    if (!position.empty()) {
        wanted = parse_position(desktop, position, panel);
    } else if (picked && window.is_pop_up) {
        wanted = place_near(*picked, panel.size, desktop.size(), take_side_request(dialog));
    }
    window.origin = clamped(wanted.value_or(home_of(panel, desktop.size())), panel.size, desktop.size());
    return window.origin == wanted;
}

void clear_around(Desktop& desktop, const Window& window) {
    if (window.is_pop_up) return;
    if (window.panel.has(PANEL_HEADER::ClearsScreen)) desktop.clear();
    if (!is_centred(window.panel, desktop.size())) return;
    const int margin = (desktop.size().columns - narrow_columns) / 2;
    for (const int left : {0, margin + narrow_columns}) desktop.clear({0, left, desktop.last_row(), margin});
}

void draw_key_line(Dialog& dialog, const Window& owner) {
    Desktop& desktop = dialog.desktop;
    if (!owner.panel.has(PANEL_HEADER::WithKeyLine)) {
        if (owner.panel.is_old()) desktop.clear({desktop.last_row(), 0, 1, desktop.size().columns});
        return;
    }
    const char letter = key_set_letters[static_cast<size_t>(desktop.key_set)];
    const std::string chosen = dialog.variables.text("ZFKP");
    const std::string_view stem = chosen.empty() || chosen.size() >= longest_name ? own_key_line : chosen;
    for (const std::string& name : {concat(stem, letter), concat(own_key_line, letter), concat(own_key_line, 'B')}) {
        auto panel = LOAD_PANEL_FILE(dialog, name);
        if (!panel) continue;
        Window line{.panel = std::move(*panel), .stamp = owner.stamp};
        line.origin = clamped(home_of(line.panel, desktop.size()), line.panel.size, desktop.size());
        return draw_window(dialog, line);
    }
}

void reset_display_variables(Variables& variables) {
    for (const char* name : {"ZCMD", "ZMSP", "ZMSF"}) variables.SET_VARIABLE_VALUE(name, "");
    for (const char* name : {"ZMSC", "ZMSR"}) variables.SET_VARIABLE_VALUE(name, "0");
}

std::string window_name(std::string_view name) {
    return name_in(stem_of(name));
}

}  // namespace

void rewrite_panel(Dialog& dialog, const WindowPtr& window) {
    Desktop& desktop = dialog.desktop;
    desktop.current = window;
    desktop.raise(*window);
    desktop.cursor.shape = terminal::CursorShape::Hidden;
    const std::string table = dialog.variables.text("ZLVL").empty() ? "" : dialog.variables.bytes("ZLVL");
    desktop.palette.load_table(table.substr(0, longest_attribute_table));
    reset_display_variables(dialog.variables);

    const std::string pad = dialog.variables.text("ZPAD", Pool::Profile);
    window->pad = pad.empty() ? ' ' : pad[0];
    window->field_attributes.clear();
    window->marks.clear();
    window->was_read = false;
    for (size_t index = 0; index < window->panel.fields.size(); ++index) {
        if (window->field(index).is_area) introduce_area(dialog, *window, index);
        if (window->field(index).choices) take_initial_choice(dialog, *window, index);
    }
    draw_window(dialog, *window);
    draw_key_line(dialog, *window);
}

Code write_panel(Dialog& dialog, std::string_view name, std::string_view position, Stay stay) {
    Desktop& desktop = dialog.desktop;
    if (name.empty() || name.starts_with('(')) return DWL_SEVERE;
    if (const WindowPtr known = stay == Stay::Lasting ? desktop.find(window_name(name)) : nullptr) {
        rewrite_panel(dialog, known);
        return DWL_DONE;
    }
    if (desktop.windows.size() >= dialog.settings.panel_table) return panel_table_full;

    auto panel = LOAD_PANEL_FILE(dialog, concat(directory_of(name), window_name(name)));
    if (!panel) return panel.error() == LoadError::TooWide ? DWL_PANEL_TOO_WIDE : DWL_SEVERE;
    const auto window = std::make_shared<Window>(Window{window_name(name), std::move(*panel)});
    window->is_pop_up = std::exchange(desktop.next_is_pop_up, false) || window->panel.has(PANEL_HEADER::PopUp);
    if (storage_for(window->panel, window->is_pop_up) > dialog.settings.panel_buffer) {
        SET_MESSAGE_BY_ID(dialog, message::no_storage_for_panel);
        return DWL_SEVERE;
    }

    const bool positioned = position_window(dialog, *window, position);
    if (stay == Stay::Passing || window->is_pop_up) {
        window->saved = desktop.save(stay == Stay::Passing ? desktop.screen().area() : window->area());
    }
    clear_around(desktop, *window);
    desktop.windows.push_back(window);
    rewrite_panel(dialog, window);
    return positioned ? DWL_DONE : position_not_used;
}

void erase_panel(Dialog& dialog, const WindowPtr& window) {
    const Palette& palette = dialog.desktop.palette;
    dialog.desktop.erase(window, palette.parse(dialog.variables.text("ZATP")).value_or(palette.clear()));
}

void select_key_set(Dialog& dialog, int set) {
    dialog.desktop.key_set = set % static_cast<int>(key_set_letters.size());
    if (const WindowPtr window = dialog.desktop.current) draw_key_line(dialog, *window);
}

Code service::PANWRT(Dialog& dialog, const Arguments& arguments) {
    if (arguments[0].empty() || arguments[0].starts_with('(')) return DWL_SEVERE;
    return dialog.selections.return_pending ? DWL_RETURN : write_panel(dialog, arguments[0], arguments[1]);
}

Code service::PANDEL(Dialog& dialog, const Arguments& arguments) {
    auto& windows = dialog.desktop.windows;
    const bool is_named = !arguments[0].empty() && !arguments[0].starts_with('-');
    const auto first = is_named
                           ? std::find(windows.begin(), windows.end(), dialog.desktop.find(window_name(arguments[0])))
                           : windows.begin();
    if (first == windows.end()) return DWL_SEVERE;

    const std::vector<WindowPtr> staying(windows.begin(), first);
    std::vector<WindowPtr> leaving(first, windows.end());
    std::sort(leaving.begin(), leaving.end(), [](auto& a, auto& b) { return a->stamp > b->stamp; });
    Code code = DWL_DONE;
    for (const WindowPtr& window : leaving) {
        if (arguments[is_named ? 1 : 0] != "-S") {
            dialog.desktop.remove(window);
            continue;
        }
        const auto covers = [&](const WindowPtr& other) {
            return other->stamp > window->stamp && overlap(other->area(), window->area());
        };
        if (std::any_of(staying.begin(), staying.end(), covers)) code = DWL_NOT_FOUND;
        erase_panel(dialog, window);
    }
    return code;
}

}  // namespace tellurin::panel
