// Which code applies and records each keyword group.
#pragma once

#include <span>

#include "recorder/group_recording.h"
#include "recorder/profile_recorders.h"
#include "writers/node_change.h"
#include "writers/profile_writers.h"

namespace tellurin {

struct ProfileGroup {
    KeywordId id;
    ProfileWriter* writer;
    ProfileRecorder* recorder;
};

const ProfileGroup* find_profile_group(KeywordId id);

/// The node groups share one frame for each direction.
struct NodeGroups {
    NodeWriter* writer = nullptr;
    NodeRecorder* recorder = nullptr;
};

extern const NodeGroups node_groups;

bool is_supported(KeywordId group);
/// The same, with a message when it is not.
bool check_supported(KeywordId group);

}  // namespace tellurin
