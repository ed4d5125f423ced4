// Drives are directories under one root: drive C: is ROOT/C. Names are found without regard to case, each drive has a
// current directory, and ".." stops at a drive's root. A process started inside a drive begins in that directory; one
// started anywhere else sees its working directory as drive W:.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/error.h"

namespace tellurin::host {

/// Exists on every root.
constexpr char boot_drive = 'C';
constexpr char working_drive = 'W';

/// The native directory that holds the drives: TELLURIN_ROOT, by default $XDG_DATA_HOME/tellurin.
std::string root();

/// Moves the process and its future children to another root. Call it before anything else uses the host.
void use_root(std::string_view native_directory);

/// The letters of all drives, in order.
std::vector<char> drives();

char current_drive();
Result<> set_current_drive(char drive);

/// "C:\TLLIB", or "C:\" for the root; of the current drive or of another.
std::string current_directory();
Result<std::string> current_directory(char drive);

/// Makes the directory the current one of its drive. `enter_directory` makes that drive current as well.
Result<> change_directory(std::string_view path);
Result<> enter_directory(std::string_view path);

/// The path with its drive and all its directories, without "." and "..". The drive must exist; the rest need not.
/// The last name may hold wildcards.
Result<std::string> full_path(std::string_view path);

/// Where the file is, or would be, for native programs. Its directory must exist.
Result<std::string> native_path(std::string_view path);

/// The drive path of a native file or directory. When no drive holds it, its directory becomes a further drive of this
/// process and its children.
Result<std::string> drive_path(std::string_view native);

}  // namespace tellurin::host
