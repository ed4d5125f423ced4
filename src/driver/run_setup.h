// What a run settles before it reads the response file. Whatever fails has been reported.
#pragma once

#include <tellurin/respdrv.h>

#include <optional>
#include <string>
#include <string_view>

namespace tellurin {

/// The work directory's copy of the product directory's LUPROF.DAT, which the clean-up puts back after a failure.
constexpr std::string_view luprof_backup_name = "LUPROF.BAK";

/// Creates the work directory and makes it current.
[[nodiscard]] bool enter_work_directory(const RUX_PARAMETERS& block);

/// The name with ".RSP" when it has no extension; nothing when it has another.
std::optional<std::string> with_response_extension(std::string_view name);

/// Puts the directories of the response file and of the installer in front of PATH and DPATH.
void extend_search_paths(const RUX_PARAMETERS& block);

/// What follows the last /KL of an option string, up to the next option.
std::optional<std::string> key_in_options(std::string_view options);

/// For a first installation or an upgrade: has the installer put its files into the product directory, unless this
/// release is there already, and sees to it that the directory is along PATH.
void set_up_product_directory(RUX_PARAMETERS& block);

}  // namespace tellurin
