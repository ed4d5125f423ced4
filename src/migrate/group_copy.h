// The groups that are migrated line by line.
#pragma once

#include "migrate/migration_state.h"
#include "response/response_reader.h"

namespace tellurin::migration {

enum class GroupLevel { Previous, Current };

/// Writes the group as one of keyword `id`, with current subkeywords, and notes what it defines. The group of an
/// unknown keyword is copied unchecked.
void copy_group(MIGRATION_STATE& state, const ResponseReader& reader, const ResponseEntry& group, KeywordId id,
                GroupLevel level);

}  // namespace tellurin::migration
