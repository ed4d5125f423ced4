// What a session must have, and what it must not share with another. Each fault fails the group.
#pragma once

#include <optional>

#include "groups/host_session.h"
#include "writers/profile_edit.h"

namespace tellurin {

/// Before a session of this group is added.
void check_room_for_session(ProfileEdit& edit);

/// `stored` is the session as the configuration has it. A value that stays as it is there is not compared with the
/// other sessions again.
void check_session(ProfileEdit& edit, const host_session::Session& session,
                   const std::optional<EMULATOR_SESSION_RECORD>& stored);

}  // namespace tellurin
