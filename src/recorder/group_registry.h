// Which code applies and records each group of the profile.
#pragma once

#include "recorder/profile_recorders.h"
#include "writers/profile_writers.h"

namespace tellurin {

struct ProfileGroup {
    KeywordId id;
    ProfileWriter* writer;
    ProfileRecorder* recorder;
};

/// For an id of which `is_profile_group` holds.
const ProfileGroup& profile_group(KeywordId id);

}  // namespace tellurin
