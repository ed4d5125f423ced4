/*
 * Rewrites one group of a response file with the subkeywords of the current level and records the
 * link, session, keyboard or control point that it defines. The group is opened, its items pass
 * one by one through take(), the group is closed, and the definition is noted last. Items of a
 * previous-level group meet the table of old subkeywords first. What is kept reaches write(),
 * which emits the line and also remembers its value, so the noted definition follows the migrated
 * text and not the old one. Errors gather in the shared findings, and copying continues after
 * them.
 */
#include "migrate/group_copy.h"

#include <map>
#include <utility>

#include "base/dbcs.h"
#include "base/text.h"
#include "groups/codec.h"
#include "groups/keywords.h"
#include "migrate/links.h"
#include "migrate/old_keywords.h"
#include "migrate/old_values.h"
#include "migrate/start_values.h"

namespace tellurin::migration {
namespace {

// Comes on top of the five spaces that group_text() adds, so a nested line starts after 26 spaces.
constexpr size_t nested_indentation = 21;

/// An old file may spell out the definitions that now belong to the system. Without a name the parser drops them.
std::string current_name(KeywordId group, const std::string& name) {
    constexpr std::string_view system_classes[] = {"#CONNECT", "#INTER",  "#INTERSC", "#BATCH",
                                                   "#BATCHSC", "CPSVCMG", "SNASVCMG"};
    const auto is_named = [&name](std::string_view other) { return equals_ignoring_case(name, other); };
    if (group == KeywordId::Cos && std::any_of(std::begin(system_classes), std::end(system_classes), is_named))
        return "";
    // Only this one name is dropped from a Mode group. "#INTER" becomes empty in a Cos group but
    // passes unchanged in a Mode group.
    if (group == KeywordId::Mode && is_named("CPSVCMG")) return "";
    // The order matters: the system mode has already left with an empty name, which the parser
    // drops. A mode that was unnamed from the start gets a blank word here, so it is not dropped
    // along with it.
    return group == KeywordId::Mode && name.empty() ? std::string(blank_word) : name;
}

// Serves a single group. The values and the deletion mark build up during run(), so another group
// needs a new object. State, reader and group are held by reference and must outlive it.
class GroupCopy {
public:
    GroupCopy(MIGRATION_STATE& state, const ResponseReader& reader, const ResponseEntry& group, KeywordId id,
              GroupLevel level)
        : state_(state),
          findings_(state.findings),
          out_(state.out),
          reader_(reader),
          group_(group),
          id_(id),
          is_old_(level == GroupLevel::Previous) {}

    void run();

private:
    void take(ResponseEntry item);
    void TRANSLATE_SUBKEYWORD(ResponseEntry item);
    void translate_old(const ResponseEntry& item, const OldSubkeyword& old);
    void convert_value(const ResponseEntry& item, const OldSubkeyword& old);
    void write(const std::string& name, const ResponseEntry& item);
    void copy_nested_line(const ResponseEntry& line, std::string_view shown);
    void note_definition();

    // A missing subkeyword reads as an empty text. Code that must tell the two apart has to ask
    // values_ itself.
    std::string value(const std::string& name) const { return values_.contains(name) ? values_.at(name) : ""; }
    // What a message may quote of the item. It goes along with the text of a nested group, so that
    // a refused line is reported without its secret.
    std::string_view shown(const SourceLine& item) const { return reader_.without_secret(item, item.name); }

    MIGRATION_STATE& state_;
    Findings& findings_;
    MigWriter& out_;
    const ResponseReader& reader_;
    const ResponseEntry& group_;
    const KeywordId id_;
    const bool is_old_;

    /// What the parser will see, by current subkeyword.
    std::map<std::string, std::string> values_;
    // Read after the last item, so DELETE may stand anywhere in the group.
    bool deleting_ = false;
};

void GroupCopy::run() {
    // An unknown group has no entry in the keyword table and keeps the name it came with.
    out_.open(id_ == KeywordId::Unknown ? group_.name : keyword_name(id_));
    GroupCursor cursor = group_.items;
    while (auto item = reader_.RSP_NEXT_SUBKEYWORD(cursor)) take(std::move(*item));
    out_.close();
    // Must come after the loop: a later item can still replace a value or mark the group as
    // deleted.
    note_definition();
}

void GroupCopy::take(ResponseEntry item) {
    // Set before anything is written, because the writer reports a refused line at this place.
    findings_.place.line = item.number;
    // The comparisons with DELETE, NAME and COPY and the keys of values_ are exact, so the name
    // has to be in upper case first. A copied comment is not touched, since it is written from
    // item.text.
    item.name = DBCS_STRUPR(item.name);
    if (item.kind == EntryKind::Comment) return out_.copy(item.text);

    // In a file that needs migration DELETE deletes with an empty value too, which the parser would pass over. A group
    // that no table knows keeps such a line as it stands.
    if (item.name == "DELETE" && item.kind != EntryKind::Malformed) {
        const bool is_empty = item.kind == EntryKind::Value && item.value.empty();
        if (is_empty && id_ == KeywordId::Unknown) return write(item.name, item);
        deleting_ = true;
        // Whatever followed the name is left behind: "DELETE = X" comes out as a bare DELETE.
        return out_.group_text(item.name, item.name);
    }
    if (item.kind == EntryKind::Value || item.kind == EntryKind::Group) return TRANSLATE_SUBKEYWORD(std::move(item));

    // Malformed lines and names without a value end up here. Both count as an error, yet the line
    // stays in the output as it was.
    if (item.kind == EntryKind::NameOnly) reader_.report_syntax_error(item);
    findings_.raise(StepResult::Error);
    out_.copy(item.text);
}

// An old subkeyword with a rule leaves through translate_old() and skips the check against the
// current table. The others are written first and looked up afterwards, so an unknown one still
// appears in the output beside its message.
void GroupCopy::TRANSLATE_SUBKEYWORD(ResponseEntry item) {
    if (is_old_) {
        if (const auto old = find_old_subkeyword(id_, item.name)) return translate_old(item, *old);
        if (item.name == "NAME" && id_ == KeywordId::SnaDefaults) return;
        if (item.name == "NAME") item.value = current_name(id_, item.value);
    }
    write(item.name, item);
    // COPY is accepted without a lookup, as MigWriter::group() does too.
    if (id_ == KeywordId::Unknown || item.name == "COPY") return;
    if (const auto match = LOOKUP_SUBKEYWORD(item.name, id_); !match || match->refused_index) {
        findings_.fail(Msg::UnknownSubkeyword, {shown(item), group_.name, item.number, findings_.place.file});
    }
}

// A renamed subkeyword may hold a nested group, because write() can copy one. The rules that
// convert need a single value, so a group is refused before convert_value() sees it.
void GroupCopy::translate_old(const ResponseEntry& item, const OldSubkeyword& old) {
    if (old.rule == SubkeywordRule::Renamed) {
        write(old.successor, item);
    } else if (old.rule == SubkeywordRule::Dropped) {
        findings_.warn(Msg::OldSubkeywordDropped, {item.name, group_.name, item.number, findings_.place.file});
    } else if (old.rule == SubkeywordRule::DroppedStart) {
        // The flag lives in the migration state, so the message appears once for the whole
        // migration and not once per group.
        if (!std::exchange(state_.dropped_start_reported, true)) REPORT_MESSAGE(Msg::OldStartsDropped);
    } else if (item.kind == EntryKind::Group) {
        findings_.fail(Msg::NestedGroup, {item.number, findings_.place.file});
    } else {
        convert_value(item, old);
    }
}

// Nothing converted here enters values_, so note_definition() does not see it.
void GroupCopy::convert_value(const ResponseEntry& item, const OldSubkeyword& old) {
    switch (old.rule) {
    case SubkeywordRule::StartSwitch: return keep_start_switch(state_, item.name, item.value);
    case SubkeywordRule::StartList: return keep_start_list_entry(state_, item.name, item.value);
    case SubkeywordRule::LoadServices: return convert_load_services(state_, item.value);
    case SubkeywordRule::FieldSize: return convert_field_size(state_, old.successor, item.value);
    // The successor is a keyword here, not a subkeyword of this group. When several lines set the
    // same one, the last value stays.
    default: state_.workstation_settings[LOOKUP_KEYWORD(old.successor)] = item.value;
    }
}

void GroupCopy::write(const std::string& name, const ResponseEntry& item) {
    if (item.kind == EntryKind::Value) {
        // An empty value does not erase an earlier one: "HOST_LINK_NAME = A" followed by
        // "HOST_LINK_NAME =" is noted as A. An empty NAME does replace the earlier name. Both
        // lines are written in either case.
        if (!item.value.empty() || name == "NAME") values_[name] = item.value;
        return out_.subkeyword(name, item.value);
    }
    // A nested group leaves no trace in values_; only its lines are copied.
    out_.group_text(name + " = (", shown(item));
    GroupCursor cursor = item.items;
    while (const auto line = reader_.RSP_NEXT_SUBKEYWORD(cursor, /*quiet=*/true)) copy_nested_line(*line, shown(item));
    out_.group_text("    )", shown(item));
}

// Names inside a nested group keep their case, unlike those in take(). A second level of nesting
// is an error and is not written.
void GroupCopy::copy_nested_line(const ResponseEntry& line, std::string_view shown) {
    findings_.place.line = line.number;
    if (line.kind == EntryKind::Group) {
        findings_.fail(Msg::NestedGroup, {line.number, findings_.place.file});
    } else if (line.kind == EntryKind::Comment) {
        out_.copy(line.text);
    } else {
        // A malformed line is only trimmed and indented again. A name with an empty value loses
        // its equals sign, so "RED =" becomes "RED".
        const std::string text = line.kind == EntryKind::Malformed ? std::string(trim(line.text))
                                 : line.value.empty()              ? line.name
                                                                   : concat(line.name, " = ", line.value);
        out_.group_text(std::string(nested_indentation, ' ') + text, shown);
    }
}

// Makes the group visible to later conversions, which search these lists for links, sessions and
// keyboards. Groups without a list of their own leave nothing.
void GroupCopy::note_definition() {
    Definitions& known = state_.known;
    switch (id_) {
    case KeywordId::Session3270:
        return known.sessions.MERGE_SECTION_VALUES({.name = value("NAME"),
                                                    .emulation_type = value("EMU_TYPE"),
                                                    .long_name = value("LONG_SESSION_NAME"),
                                                    .host_link = value("HOST_LINK_NAME"),
                                                    .logical_terminal = value("LOGICAL_TERM_NUMBER"),
                                                    .autostart = value("SESSION_AUTOSTART"),
                                                    .copy_source = value("COPY"),
                                                    .deleted = deleting_});
    case KeywordId::LogicalLink:
        return known.links.MERGE_SECTION_VALUES({.name = value("NAME"),
                                                 .address = {.dlc = value("DLC_NAME"),
                                                             .adapter = adapter_number(value("ADAPTER_NUMBER")),
                                                             .destination = value("DESTINATION_ADDRESS"),
                                                             .x25_entry = value("X25_DIR_ENTRY_NAME")},
                                                 .solicits_sscp = yes_or_no(value("SOLICIT_SSCP_SESSION")),
                                                 .copy_source = value("COPY"),
                                                 .deleted = deleting_});
    case KeywordId::AtKeyboard:
    case KeywordId::EnhancedKeyboard: {
        KeyboardList& keyboards = id_ == KeywordId::AtKeyboard ? known.at_keyboards : known.enhanced_keyboards;
        return deleting_ ? keyboards.erase(value("NAME")) : keyboards.define(value("NAME"));
    }
    case KeywordId::LocalCp:
        // There is one control point, so several groups add up: a field changes only when the
        // group gives it a usable value, and a deletion, once noted, stays.
        if (const auto support = yes_or_no(value("HOST_FP_SUPPORT"))) known.local_cp.host_fp_support = support;
        if (values_.contains("HOST_FP_LINK_NAME")) known.local_cp.host_fp_link = value("HOST_FP_LINK_NAME");
        known.local_cp.deleted |= deleting_;
        return;
    default: return;
    }
}

}  // namespace

void copy_group(MIGRATION_STATE& state, const ResponseReader& reader, const ResponseEntry& group, KeywordId id,
                GroupLevel level) {
    GroupCopy(state, reader, group, id, level).run();
}

}  // namespace tellurin::migration
