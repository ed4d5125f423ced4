// The names of a configuration's files, and the directories that the library works in.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace tellurin::nodedef {

/// The values are the bits of the kind masks that callers pass.
enum class FileKind : uint8_t { Ndf = 0x01, Cfg = 0x02, Cf2 = 0x04, Sec = 0x08, Ctl = 0x10, Log = 0x20 };

struct FileKinds {
    constexpr FileKinds(std::initializer_list<FileKind> kinds) {
        for (const FileKind kind : kinds) mask |= static_cast<uint8_t>(kind);
    }
    constexpr explicit FileKinds(uint8_t bits) : mask(bits) {}
    constexpr bool has(FileKind kind) const { return (mask & static_cast<uint8_t>(kind)) != 0; }

    uint8_t mask = 0;
};

constexpr FileKinds any_file_kind(0x3F);

/// The kind that a caller's mask asks for: the first it has of NDF, CF2, CTL, CFG and SEC, or else LOG.
FileKind wanted_kind(FileKinds mask);

/// ".NDF".
std::string_view extension_for(FileKind kind);

/// `name` with the extension of the wanted kind. Nothing, and no message, when it is too long or has the extension of
/// a kind that is not allowed; nothing too when `set_path_names` fails.
std::optional<std::string> make_file_name(std::string_view name, FileKinds allowed, FileKind wanted);

/// Finds LUPROF.DAT along DPATH and takes the current directory as the configuration and data directory. Returns 0,
/// or 75 or 76 after showing why. Once it has succeeded it does nothing more.
uint16_t set_path_names(uint16_t* host_result = nullptr);

enum class Separator { UnlessAtRoot, Always };

/// Takes the current directory as the configuration and data directory, with a backslash behind it.
void use_current_directory(Separator separator);
std::string configuration_directory();

/// The directory of the default keyword file and of the data file that a new node verb names: the configuration
/// directory as it was last taken, with its closing backslash; empty until then.
std::string data_directory();

/// Where `set_path_names` found LUPROF.DAT.
std::string dlc_file_name();

}  // namespace tellurin::nodedef
