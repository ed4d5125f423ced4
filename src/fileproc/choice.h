// The configuration that a caller or a user names, before it is opened.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "fileproc/failure.h"

namespace tellurin::fileproc {

/// The directory as a path: a bare drive, "C:", stands for its root.
std::string directory_path(std::string_view directory);

struct Choice {
    /// Names are taken in upper case, and an empty directory is the current one.
    static Choice of(std::string_view directory, std::string_view name, std::string_view description = {});

    /// "C:\TLLIB\DEMO.CFG".
    std::string file() const;

    std::string directory;
    std::string name;
    std::string description;
};

/// The box that tells of a drive that is not ready or of a disk that cannot be read; nothing for other errors.
std::optional<Weft> drive_problem(host::Error error);

/// Qualifies the directory. A failure is the box that says what is wrong.
tellurin::Result<void, Weft> CHECK_CHOSEN_PATH(Choice& choice);

/// The same, tried again for as long as the user asks to when the drive is not ready.
tellurin::Result<void, Weft> check_until_ready(Choice& choice);

}  // namespace tellurin::fileproc
