/*
 * Reads a DFTSESSION or SNASESSION group into a record, and writes such a record as a current
 * session group with its colours and keyboards. Two tables pair old subkeywords with current ones.
 * Reading searches them by the old name and files the value under the current one; writing walks
 * the same tables again, so their order fixes the order of the output. Between the two steps the
 * caller can complete the record and choose the lines that come first. The keyboards known so far
 * are shared through MIGRATION_STATE, so that sessions do not define the same one twice.
 */
#include "migrate/old_session.h"

#include "base/text.h"
#include "config/keyboard_defaults.h"
#include "groups/conversion.h"

namespace tellurin::migration {
namespace {

struct Renaming {
    std::string_view old_name;
    std::string_view name;
};

constexpr std::string_view at_keyboard = "AT_KEYBOARD_NAME";
constexpr std::string_view enhanced_keyboard = "ENHANCED_KEYBOARD_NAME";
constexpr std::string_view transfer_size = "XFER_SIZE";

// Both tables are in the order in which the lines are written.
// clang-format off
constexpr Renaming settings[] = {
    {"TYPE",         "SESSION_TYPE"},
    {"COMMENT",      "COMMENT"},
    {"AT_KEYBOARD",  at_keyboard},
    {"ENH_KEYBOARD", enhanced_keyboard},
    {"SPACE_SIZE",   "SPACE_SIZE"},
    {"PSS_ROW",      "PS_SIZE_ROW"},
    {"PSS_COL",      "PS_SIZE_COLUMN"},
    {"XFER_SIZE",    transfer_size},
    {"UNSUP_CC",     "UNSUP_CONTROL_CODE"},
    {"APS_PRINT",    "ACTIVATE_PS_PRINT"},
    {"PRT_BUFF",     "PRINT_BUFFER_SIZE"},
    {"HOST_ALARM",   "HOST_ALARM"},
    {"PF_ALARM",     "PROTECTED_FIELD_ALARM"},
    {"SU_ALARM",     "SCREEN_UPDATE_ALARM"},
};

/// Each of these has a foreground and a background colour.
constexpr Renaming screen_elements[] = {
    {"NORMAL_PRO",    "NORMAL_PROT"},
    {"NORMAL_UNPRO",  "NORMAL_UNPROT"},
    {"INTENSE_PRO",   "INTENSE_PROT"},
    {"INTENSE_UNPRO", "INTENSE_UNPROT"},
    {"DEFLT_HILITE",  "DEFAULT_HILITE"},
    {"DEFLT_NOHILT",  "DEFAULT_NO_HILITE"},
    {"BLINK", "BLINK"}, {"OIA", "OIA"}, {"BLUE", "BLUE"}, {"GREEN", "GREEN"}, {"PINK", "PINK"}, {"RED", "RED"},
    {"TURQUOISE", "TURQUOISE"}, {"WHITE", "WHITE"}, {"YELLOW", "YELLOW"},
};
// clang-format on

struct ColorLayer {
    std::string_view prefix;
    int highest_color;
};
// The prefix is joined to an element's name, and each layer has its own upper limit: F_NORMAL_PRO
// may go up to 16 and becomes F_NORMAL_PROT, while B_NORMAL_PRO ends at 8.
constexpr ColorLayer color_layers[] = {{"F_", 16}, {"B_", 8}};

bool read_setting(const SourceLine& line, OLD_SESSION_RECORD& record) {
    for (const Renaming& setting : settings) {
        if (line.name != setting.old_name) continue;
        // The keys of this map are views that own no text. They have to come from the constant
        // table, as here, and not from the line, which does not live as long as the record.
        std::string& value = record.settings[setting.name] = line.value;
        if (setting.name == transfer_size) {
            const int64_t size = leading_decimal(line.value);
            // The size is written anew from the number that was read, so text after the digits is
            // lost; the default marker turns into an empty value.
            value = size == default_marker ? "" : concat(size);
        }
        return true;
    }
    return false;
}

/// Nothing when the line names no colour; else whether the colour was taken.
std::optional<bool> read_color(const SectionWalk& walk, const SourceLine& line, OLD_SESSION_RECORD& record) {
    for (const ColorLayer& layer : color_layers) {
        for (const Renaming& element : screen_elements) {
            if (line.name != concat(layer.prefix, element.old_name)) continue;
            const auto color = walk.number(line, {layer.highest_color});
            if (color) record.colors[concat(layer.prefix, element.name)] = *color;
            // A colour whose number was refused gives false, not an empty answer. read_line would
            // otherwise go on to report the line as an unknown subkeyword as well.
            return color.has_value();
        }
    }
    return std::nullopt;
}

/// Whether the line gave the record a value.
bool read_line(const SectionWalk& walk, SessionGroup group, const SourceLine& line, OLD_SESSION_RECORD& record) {
    if (line.name == "SHORT_ID") {
        record.short_id = line.value;
    } else if (line.name == "SESN_ID") {
        record.long_name = line.value;
    } else if (line.name == "NAME") {
        if (group == SessionGroup::Sna) return false;
        record.logical_terminal = line.value;
    } else if (line.name == "NAU" && group == SessionGroup::Sna) {
        record.nau_address = line.value;
    } else if (line.name == "DELETE") {
        record.deleting = true;
    } else if (line.name == "106_ENH_K" || line.name == "DBCS_NUML" || line.name == "DBCS_LANG") {
        walk.report_dropped(line);
        return false;
    } else if (!read_setting(line, record)) {
        if (const auto taken = read_color(walk, line, record)) return *taken;
        walk.report_unknown(line, StepResult::Error);
        return false;
    }
    return true;
}

void ENSURE_SESSION_KEYBOARDS(Findings& findings, SessionGroup group, OLD_SESSION_RECORD& record) {
    const TRANSLATE_TABLE_DEFAULTS tables = DEFAULT_TRANSLATE_TABLES(TableKind::Standard);
    // try_emplace leaves a keyboard alone that the group has given. Both entries exist from here
    // on, even when the query failed and the failure is reported below.
    record.settings.try_emplace(at_keyboard, tables.first_table);
    record.settings.try_emplace(enhanced_keyboard, tables.second_table);
    if (tables.result != TableLookup::QueryFailed) return;
    if (group == SessionGroup::Dft) {
        findings.fail(Msg::DefaultKeyboardsUnknown, {keyword_of(group), record.logical_terminal, record.place.file});
    } else {
        findings.fail(Msg::DefaultKeyboardsUnknown, {keyword_of(group), record.place.file, ""});
    }
}

void write_colors(MigWriter& out, const OLD_SESSION_RECORD& record) {
    GroupLines lines = {{"NAME", record.long_name}};
    for (const ColorLayer& layer : color_layers) {
        // Going through the tables, and not through the map, gives the order of the tables instead
        // of an alphabetical one.
        for (const Renaming& element : screen_elements) {
            const auto color = record.colors.find(concat(layer.prefix, element.name));
            if (color != record.colors.end()) lines.push_back({color->first, concat(color->second)});
        }
    }
    out.group(KeywordId::Color3270, lines);
}

void provide_keyboard(MigWriter& out, KeywordId kind, KeyboardList& keyboards, const std::string& name) {
    if (keyboards.has(name)) return;
    // Noting the name at once keeps a later session with the same keyboard from writing a second
    // definition.
    keyboards.define(name);
    out.group(kind, {{"NAME", name}});
}

}  // namespace

OldSessionGroup read_old_session(SectionWalk walk, SessionGroup group, const Place& place) {
    OLD_SESSION_RECORD record;
    record.place = place;
    bool is_model = false;
    bool gave_values = false;
    while (const auto line = walk.next(BareDelete::Allowed)) {
        if (line->name == "NAME") is_model = line->value.empty();
        // An SNA model ends at its empty NAME, before that line can count as a value. A DFT model
        // is read to its end, so its other lines are still checked and counted.
        if (is_model && group == SessionGroup::Sna) break;
        // The operator does not short-circuit: read_line has to run for each line, also after one
        // has given a value.
        gave_values |= read_line(walk, group, *line, record);
    }
    if (is_model) return {std::nullopt, gave_values};
    return {std::move(record), gave_values};
}

void write_session(MIGRATION_STATE& state, SessionGroup group, OLD_SESSION_RECORD record, GroupLines lines,
                   bool is_new) {
    // This has to come before the settings are written, because the loop below would otherwise
    // create empty keyboard entries. Other settings that the group did not give do get a line with
    // an empty value.
    ENSURE_SESSION_KEYBOARDS(state.findings, group, record);
    // An SNA session's long name is given as the configuration stores it, a DFT session's as its group gave it.
    if (group == SessionGroup::Sna) record.long_name = padded_name(record.long_name);
    const bool has_colors = is_new || !record.colors.empty();

    lines.push_back({"LONG_SESSION_NAME", record.long_name});
    for (const Renaming& setting : settings)
        lines.push_back({std::string(setting.name), record.settings[setting.name]});
    // The session refers to its colours by the long name, which write_colors uses as the NAME of
    // the colour group.
    if (has_colors) lines.push_back({"COLOR_NAME", record.long_name});
    state.out.group(KeywordId::Session3270, lines, record.deleting ? Deletion::Yes : Deletion::No);

    if (has_colors) write_colors(state.out, record);
    Definitions& known = state.known;
    provide_keyboard(state.out, KeywordId::AtKeyboard, known.at_keyboards, record.settings[at_keyboard]);
    provide_keyboard(state.out, KeywordId::EnhancedKeyboard, known.enhanced_keyboards,
                     record.settings[enhanced_keyboard]);
}

}  // namespace tellurin::migration
