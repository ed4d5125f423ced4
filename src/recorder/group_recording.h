// The keyword groups of a recording.
#pragma once

#include <span>
#include <string_view>

#include "formats/workstation_items.h"
#include "recorder/recording_output.h"

namespace tellurin {

enum class NodeState {
    Absent,      ///< the configuration has no node definitions
    Verified,    ///< they are in its .CF2 file
    Unverified,  ///< that file is out of date, which has been reported
};

/// What the profile says about the node definitions that are to be recorded.
struct NodeRecording {
    std::string_view configuration;  ///< the path without extension
    NodeState state;
    WorkstationLevel level;
    RecordingOutput& output;
};

/// Records the node groups. The requests are `completed`, and only for groups that the level has.
RecordResult RECORD_NODE_GROUPS(const NodeRecording& recording, std::span<const RESPONSE_SECTION> requests);

/// Records the requested groups of `configuration`, a path without extension: the profile's, then the node's.
RecordResult record_groups(RecordingOutput& output, std::string_view configuration,
                           std::span<const RESPONSE_SECTION> requests);

}  // namespace tellurin
