#include <algorithm>

#include "base/drive_path.h"
#include "base/text.h"
#include "config/ndf_file.h"
#include "groups/node/verb_index.h"
#include "recorder/definition.h"
#include "recorder/group_recording.h"
#include "response/reporter.h"

namespace tellurin {
namespace {

using Rows = std::span<const SUBKEYWORD_ROW>;

/// The insert of the message about a stored code that no value stands for.
constexpr std::string_view unknown_code = "32";

/// "NODE_ROW." for each subkeyword of a node row.
std::string_view entry_kind(const SUBKEYWORD_ROW& row) {
    return row.is_indexed() ? row.name.substr(0, row.name.find('*')) : row.name;
}

/// Writes the lines between the head and the end of one group.
class DefinitionRecorder {
public:
    DefinitionRecorder(RecordingOutput& output, const RESPONSE_SECTION& request, const VERB_HEADER& verb)
        : output_(output),
          request_(request),
          verb_(verb),
          definition_(node_section_handler(request.group).definition(&verb)),
          index_limit_(GET_WILDCARD_LIMIT(request.group)) {}

    void record() {
        std::vector<SUBKEYWORD_ROW> wanted;
        for (const SUBKEYWORD_ROW& row : keyword_row(request_.group).subkeywords) {
            if (request_.slots.contains(row.slot)) wanted.push_back(row);
        }
        for (auto first = wanted.begin(); first != wanted.end();) {
            const auto is_alike = [&](const SUBKEYWORD_ROW& row) { return entry_kind(row) == entry_kind(*first); };
            const auto end = std::find_if_not(first, wanted.end(), is_alike);
            first->is_indexed() ? record_entries({first, end}) : record_subkeyword(first->name);
            first = end;
        }
    }

    /// A link that was replayed without such a code would silently get the adapter's security or delay.
    bool has_unknown_code() const {
        const auto is_unknown = [this](std::string_view subkeyword) {
            return request_.has(subkeyword) && !definition_->value(subkeyword).text;
        };
        return request_.group == KeywordId::LogicalLink && (is_unknown("PROPAGATION_DELAY") || is_unknown("SECURITY"));
    }

private:
    void record_subkeyword(std::string_view subkeyword) {
        if (subkeyword == "COMMENT") return output_.WRITE_VALUE_LINE(subkeyword, description_of(verb_));
        if (subkeyword == "PASSWORD") return output_.WRITE_MESSAGE_COMMENT(Msg::PasswordWithheldComment, {subkeyword});
        if (definition_->is_list(subkeyword)) return output_.write_list(subkeyword, definition_->names(subkeyword));
        record_value(subkeyword, subkeyword, {});
    }

    void record_value(std::string_view subkeyword, std::string_view indexed_name, Indexes indexes) {
        const RecordedValue value = definition_->value(subkeyword, indexes);
        if (value.kind == RecordedValue::Kind::Value) output_.WRITE_VALUE_LINE(indexed_name, value.text);
        if (value.kind == RecordedValue::Kind::NotApplicable) say_no_value(subkeyword);
    }

    /// Entry by entry, each with all of its subkeywords.
    void record_entries(Rows rows) {
        if (definition_->entry_count(rows.front().name) == 0) {
            for (const SUBKEYWORD_ROW& row : rows) say_no_value(row.name);
            return;
        }
        for (int index = 1; index <= index_limit_; ++index) {
            for (const SUBKEYWORD_ROW& row : rows) record_entry(row.name, request_.slots.at(row.slot), {index});
        }
    }

    /// `wanted` lists the values of the last index that are asked for; none, or an asterisk, asks for all there are.
    void record_entry(std::string_view subkeyword, const WILDCARD_NODE& wanted, std::vector<int> indexes) {
        const bool wants_all = wanted.below.empty() || wanted.find(any_index);
        const WILDCARD_NODE* wanted_below = wants_all ? &wanted : wanted.find(indexes.back());
        const Indexes outer = Indexes(indexes).first(indexes.size() - 1);
        const bool exists = static_cast<size_t>(indexes.back()) <= definition_->entry_count(subkeyword, outer);
        if (!wanted_below || (wants_all && !exists)) return;

        std::string name(subkeyword);
        for (const int index : indexes) name = MAKE_INDEXED_KEYWORD_NAME(name, index);
        if (!exists) return say_no_value(name);
        if (name.find('*') == npos) return record_value(subkeyword, name, indexes);
        if (definition_->entry_count(subkeyword, indexes) == 0) return say_no_value(name);

        for (indexes.push_back(1); indexes.back() <= index_limit_; ++indexes.back()) {
            record_entry(subkeyword, *wanted_below, indexes);
        }
    }

    void say_no_value(std::string_view name) { output_.WRITE_VALUE_LINE(name, std::nullopt); }

    RecordingOutput& output_;
    const RESPONSE_SECTION& request_;
    const VERB_HEADER& verb_;
    const std::unique_ptr<const NodeDefinition> definition_;
    const int index_limit_;
};

class GroupRecorder {
public:
    GroupRecorder(RecordingOutput& output, CONTROL_INFO& control)
        : output_(output), control_(control), index_(control) {}

    /// False after a message.
    bool record(const RESPONSE_SECTION& request) {
        const NODE_SECTION_HANDLER& handler = node_section_handler(request.group);
        Verbs verbs = requested_verbs(request, handler.list);
        if (request.group == KeywordId::AttachManager) {
            RECORD_ATTACH_MANAGER(request, !verbs.empty());
            return true;
        }

        // The session limits that this group passes over are recorded by the other one, so they are not missing.
        const bool has_limits = handler.list == VerbList::Cnos && !verbs.empty();
        if (handler.is_recorded) std::erase_if(verbs, [&](const auto* verb) { return !handler.is_recorded(*verb); });
        if (verbs.empty() && !has_limits) say_absent(request);
        return std::all_of(verbs.begin(), verbs.end(), [&](const auto* verb) { return record_verb(request, *verb); });
    }

private:
    using Verbs = std::vector<const VERB_HEADER*>;

    Verbs requested_verbs(const RESPONSE_SECTION& request, VerbList list) {
        Verbs verbs;
        if (asks_for_all(request) && !has_one_definition(request.group)) {
            for (const VERB_HEADER& verb : control_.verbs(list)) verbs.push_back(&verb);
        } else if (const VERB_HEADER* verb = index_.FIND_SECTION_VERB(request.group, request.name().value_or(""))) {
            verbs.push_back(verb);
        }
        return verbs;
    }

    bool record_verb(const RESPONSE_SECTION& request, const VERB_HEADER& verb) {
        DefinitionRecorder definition(output_, request, verb);
        if (definition.has_unknown_code()) {
            REPORT_MESSAGE(Msg::InternalError, {unknown_code});
            return false;
        }
        output_.WRITE_GROUP_HEADER(request);
        definition.record();
        output_.end_group();
        return true;
    }

    void RECORD_ATTACH_MANAGER(const RESPONSE_SECTION& request, bool starts) {
        output_.WRITE_GROUP_HEADER(request);
        output_.WRITE_VALUE_LINE("START", starts ? "1" : "0");
        output_.end_group();
    }

    void say_absent(const RESPONSE_SECTION& request) {
        const std::string_view keyword = keyword_name(request.group);
        if (asks_for_all(request)) return output_.write_heading(Msg::NothingConfiguredComment, {keyword});
        output_.write_heading(Msg::NoSuchDefinitionComment, {*request.name(), keyword});
    }

    RecordingOutput& output_;
    CONTROL_INFO& control_;
    VerbIndex index_;
};

}  // namespace

RecordResult RECORD_NODE_GROUPS(const NodeRecording& recording, std::span<const RESPONSE_SECTION> requests) {
    if (recording.state != NodeState::Verified) {
        const bool is_absent = recording.state == NodeState::Absent;
        const Msg comment = is_absent ? Msg::NothingConfiguredComment : Msg::GroupLeftOutComment;
        for (const auto& request : requests) recording.output.write_heading(comment, {keyword_name(request.group)});
        return RecordResult::Done;
    }

    const std::string path = concat(recording.configuration, ".CF2");
    const auto file = NdfFile::OPEN_NDF_FILE(path, NdfMode::Verified);
    if (!file) {
        for (const auto& request : requests) {
            REPORT_MESSAGE(Msg::InstalledValueNotFound, {keyword_name(request.group), file_name_of(path)});
        }
        return RecordResult::Warnings;
    }

    GroupRecorder recorder(recording.output, file->control());
    for (const RESPONSE_SECTION& request : requests) {
        if (!recorder.record(request)) return RecordResult::Failed;
    }
    return RecordResult::Done;
}

}  // namespace tellurin
