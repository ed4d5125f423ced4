// File operations that tell the run log when they fail.
#pragma once

#include <array>
#include <string_view>

#include "host/error.h"
#include "host/file.h"

namespace tellurin {

/// The files of one configuration. All but the first may be missing.
constexpr std::array<std::string_view, 4> config_extensions = {".CFG", ".NDF", ".SEC", ".CF2"};

/// Selects the path's drive and makes the path current.
bool CHANGE_DIRECTORY(std::string_view path);

void report_directory_failure(std::string_view directory, host::Error error);
void report_copy_failure(std::string_view source, std::string_view target, host::Error error);

/// Copies to a file or into a directory, replacing what is there.
bool copy_or_report(std::string_view source, std::string_view target,
                    host::Durability durability = host::Durability::Flushed);
bool delete_or_report(std::string_view path);

/// Copies the configuration whose profile is `source` into `directory` under `name`. No file there is replaced until
/// all the new ones are ready beside them, and should one of them then not go into place, the old ones come back.
/// A configuration of that name is replaced whole: its files that the new one lacks go, or the next run would use them.
/// The source's files may be moved into place when they are `Spent`: nothing needs them afterwards.
enum class SourceFiles { Kept, Spent };
bool COPY_CONFIG_FILES(std::string_view source, std::string_view directory, std::string_view name,
                       SourceFiles sources = SourceFiles::Kept);

}  // namespace tellurin
