#include "recorder/group_recording.h"

#include <algorithm>

#include "base/text.h"
#include "config/cfg_file.h"
#include "groups/levels.h"
#include "recorder/group_registry.h"
#include "recorder/record_list.h"
#include "response/reporter.h"

namespace tellurin {
namespace {

using Requests = std::vector<RESPONSE_SECTION>;

NodeState node_state_of(const PROFILE_HEADER& header) {
    constexpr uint8_t out_of_date = area_flag::verify_failed | area_flag::changed;
    if ((header.status() & (out_of_date | area_flag::overgrown)) || (header.link_lines.flags & out_of_date)) {
        return NodeState::Unverified;
    }
    return header.application_features & application_feature::appc ? NodeState::Verified : NodeState::Absent;
}

/// A port's modem strings are read with the special characters in force, so a replay must meet those first.
void put_special_characters_before_ports(Requests& requests) {
    const auto is_port = [](const RESPONSE_SECTION& request) { return request.group == KeywordId::AcdiPort; };
    std::stable_partition(std::find_if(requests.begin(), requests.end(), is_port), requests.end(),
                          [](const auto& request) { return request.group == KeywordId::AcdiSpecialCharacters; });
}

/// The requests of one kind, less those for groups that the level does not have.
Requests select(std::span<const RESPONSE_SECTION> requests, bool (*is_of_kind)(KeywordId), WorkstationLevel level) {
    Requests selected;
    for (const RESPONSE_SECTION& request : requests) {
        if (is_of_kind(request.group) && !level_refusal(request.group, level)) selected.push_back(completed(request));
    }
    return selected;
}

/// Fills in the state and the level of `node`; false after a message.
bool survey_profile(const CfgFile& config, NodeRecording& node) {
    const auto header = config.read_header();
    const auto item = header ? config.read<WORKSTATION_ITEM>() : header.error();
    if (!item) {
        config.report_failure(item.error(), Msg::ConfigFileNotRead);
        return false;
    }
    node.state = node_state_of(*header);
    node.level = item->level;
    if (node.state == NodeState::Unverified) {
        REPORT_MESSAGE(Msg::NodeDefinitionsUnverified, {node.configuration});
        node.output.WRITE_MESSAGE_COMMENT(Msg::NodeDefinitionsLeftOutComment, {node.configuration});
    }
    return true;
}

RecordResult RECORD_PROFILE_GROUPS(std::span<const RESPONSE_SECTION> all_requests, NodeRecording& node) {
    auto config = CfgFile::OPEN_CFG_FILE(concat(node.configuration, ".CFG"), CfgMode::ReadIgnoringKeyLock);
    if (!config || !survey_profile(*config, node)) return RecordResult::Failed;

    ProfileRecording recording{*config, node.output};
    RecordResult result = RecordResult::Done;
    Requests requests = select(all_requests, is_profile_group, node.level);
    put_special_characters_before_ports(requests);
    for (const RESPONSE_SECTION& request : requests) {
        result = std::max(result, profile_group(request.group).recorder(recording, request));
        if (result == RecordResult::Failed) return result;
    }
    return config->CLOSE_CFG_FILE() == StepResult::Ok ? result : RecordResult::Failed;
}

}  // namespace

RecordResult record_groups(RecordingOutput& output, std::string_view configuration,
                           std::span<const RESPONSE_SECTION> requests) {
    if (requests.empty()) return RecordResult::Done;
    output.write_heading(Msg::GroupsComment);

    NodeRecording node{configuration, NodeState::Absent, {}, output};
    const RecordResult result = RECORD_PROFILE_GROUPS(requests, node);
    const Requests node_requests = select(requests, is_node_group, node.level);
    if (result == RecordResult::Failed || node_requests.empty()) return result;
    return std::max(result, RECORD_NODE_GROUPS(node, node_requests));
}

}  // namespace tellurin
