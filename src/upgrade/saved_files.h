#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/profile_files.h"
#include "host/file.h"
#include "upgrade/log.h"

namespace tellurin::upgrade {

/// A configuration's name as the node-definitions library sees it: up to the first period of the file name.
std::string without_extension(std::string_view profile);

/// Copies of a configuration's files as they were before the upgrade, in the product directory. They hold passwords and
/// the lock's key, so only their owner can read them. They stay unless `discard` or `restore` is called.
class SavedFiles {
public:
    explicit SavedFiles(const UpgradeLog& log) : log_(log) {}

    /// Stops the upgrade on failure, and leaves what it has saved by then to `restore`.
    void save(const std::string& profile);

    /// "C:\TLLIB\OVK0000".
    const std::string& name() const { return name_; }
    std::string profile_copy() const { return concat(name_, profile_files::extension); }
    ByteView profile_bytes() const { return text_bytes(*files_.front().contents); }

    void discard() const;
    /// Puts each file back, and removes those that did not exist. A copy is kept when that fails.
    void restore() const;

private:
    struct OldFile {
        std::string path;
        std::string copy;
        std::optional<std::string> contents;  ///< nothing: it did not exist
        host::Timestamp modified;
    };

    std::string free_name() const;
    void save_file(const std::string& path, std::string_view extension);
    host::Result<> put_back(const OldFile& file) const;
    void remove(const std::string& path) const;

    const UpgradeLog& log_;
    std::string name_;
    std::vector<OldFile> files_;  ///< the profile comes first
};

}  // namespace tellurin::upgrade
