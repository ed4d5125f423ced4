// What DFTSESSION and SNASESSION have in common.
#pragma once

#include <optional>

#include "migrate/migration_state.h"
#include "migrate/section_walk.h"

namespace tellurin::migration {

enum class SessionGroup { Dft, Sna };

constexpr std::string_view keyword_of(SessionGroup group) {
    return group == SessionGroup::Dft ? "DFTSESSION" : "SNASESSION";
}

struct OldSessionGroup {
    /// Nothing for a group with an empty NAME, which is a mere model.
    std::optional<OLD_SESSION_RECORD> record;
    /// Whether a line gave a value, also in a group that turned out to be a model.
    bool gave_values = false;
};

OldSessionGroup read_old_session(SectionWalk walk, SessionGroup group, const Place& place);

/// Writes the 3270_SESSION group, which starts with `lines`; then its colours, when it has some or `is_new`, and the
/// keyboards that are not defined yet. A keyboard that is not named is the one of the workstation's country.
void write_session(MIGRATION_STATE& state, SessionGroup group, OLD_SESSION_RECORD record, GroupLines lines,
                   bool is_new);

}  // namespace tellurin::migration
