#include "host/drives.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

#include "base/dbcs.h"
#include "base/drive_path.h"
#include "base/text.h"
#include "host/native.h"

namespace tellurin::host {
namespace {

constexpr const char* root_variable = "TELLURIN_ROOT";
constexpr std::string_view drive_variable_prefix = "TELLURIN_DRIVE_";

/// A full path, taken apart. None of its names is "." or "..".
struct Location {
    char drive = boot_drive;
    std::vector<std::string> names;

    static constexpr std::string_view after_drive = ":\\";

    std::string text() const {
        std::string path = concat(drive, after_drive);
        for (size_t i = 0; i < names.size(); ++i) {
            if (i != 0) path += '\\';
            path += names[i];
        }
        return path;
    }

    size_t text_length() const {
        size_t length = 1 + after_drive.size();
        for (const auto& name : names) length += name.size();
        return length + (names.empty() ? 0 : names.size() - 1);
    }
};

std::string default_root() {
    if (const auto named = c_text(getenv(root_variable)); !named.empty()) return std::string(named);
    if (const auto data = c_text(getenv("XDG_DATA_HOME")); !data.empty()) return concat(data, "/tellurin");
    return concat(c_text(getenv("HOME")), "/.local/share/tellurin");
}

void make_native_directories(const std::string& path) {
    if (native::is_directory(path)) return;
    if (const auto parent = native::parent_of(path); parent != path) make_native_directories(parent);
    mkdir(path.c_str(), ACCESSPERMS);
}

/// Whether the name is there, as a link that leads nowhere too; and whether it is a directory. Only a link needs a
/// second look, to see what it leads to.
bool is_present(const std::string& native, bool& is_directory) {
    struct stat status {};
    is_directory = false;
    if (lstat(native.c_str(), &status) != 0) return false;
    if (S_ISLNK(status.st_mode) && stat(native.c_str(), &status) != 0) return true;
    is_directory = S_ISDIR(status.st_mode);
    return true;
}

bool is_present(const std::string& native) {
    struct stat status {};
    return lstat(native.c_str(), &status) == 0;
}

/// The name in the listing of the directory that matches `name` but for case.
std::optional<std::string> listed_ignoring_case(const std::vector<std::string>& listing, const std::string& name) {
    for (const auto& candidate : listing) {
        if (DBCS_STRICMP(candidate, name) == 0) return candidate;
    }
    return std::nullopt;
}

/// The names that were found in their directories only by ignoring case, so that asking for one again takes a single
/// query. Each is checked on the disk before it is used, and forgotten once it is gone.
class Spellings {
public:
    std::optional<std::string> recall(const std::string& exact, bool& is_directory) {
        const auto known = known_.find(exact);
        if (known == known_.end()) return std::nullopt;
        if (is_present(known->second, is_directory)) return known->second;
        known_.erase(known);
        return std::nullopt;
    }

    void remember(const std::string& exact, const std::string& spelt) { known_[exact] = spelt; }

private:
    std::map<std::string, std::string> known_;  ///< by the path as asked for
};

/// The names in directories that have been listed, kept for as long as the directory's stamp says that no name in it
/// has changed. A name that is not spelt as asked for is sought here, so that asking for a missing file again costs one
/// query of its directory rather than a listing.
class Listings {
public:
    Result<const std::vector<std::string>*> names_in(const std::string& directory) {
        const auto stamp = native::stamp_of(directory);
        if (!stamp) return native::last_error();
        auto known = known_.find(directory);
        if (known != known_.end() && known->second.stamp == *stamp) return &known->second.names;
        auto names = native::names_in(directory);
        if (!names) return names.error();
        if (known_.size() >= most_kept) known_.clear();
        auto& kept = known_[directory];
        kept = {*stamp, std::move(*names)};
        return &kept.names;
    }

private:
    /// More than a run looks into; the listings are dropped together when there would be more.
    static constexpr size_t most_kept = 64;

    struct Listing {
        native::Stamp stamp;
        std::vector<std::string> names;
    };

    std::map<std::string, Listing> known_;
};

/// The path of `name` in the directory as it is spelt there; as given when there is no such name. A name found by
/// another spelling is remembered by the path as the caller spelt it too, `given`, which may differ in the directory.
std::string find_ignoring_case(const std::string& directory, const std::string& name, const std::string& given,
                               bool& is_directory, Spellings& spellings, Listings& listings) {
    const auto found_as = [&](std::string found) {
        if (found != given) spellings.remember(given, found);
        return found;
    };
    std::string exact = concat(directory, '/', name);
    if (is_present(exact, is_directory)) return found_as(std::move(exact));
    if (auto recalled = spellings.recall(exact, is_directory)) return found_as(std::move(*recalled));
    const auto listing = listings.names_in(directory);
    const auto listed = listing ? listed_ignoring_case(**listing, name) : std::nullopt;
    if (!listed) return exact;
    std::string found = concat(directory, '/', *listed);
    is_directory = native::is_directory(found);
    spellings.remember(exact, found);
    return found_as(std::move(found));
}

enum class AsGiven { Unknown, Missing };

bool is_valid_pattern(std::string_view name) {
    std::string plain(name);
    std::replace_if(
        plain.begin(), plain.end(), [](char c) { return c == '*' || c == '?'; }, '_');
    return is_valid_file_name(plain);
}

class Drives {
public:
    explicit Drives(const std::string& root) {
        make_native_directories(concat(root, '/', boot_drive));
        root_ = native::canonical(root).value_or(root);
        for (char drive = 'A'; drive <= 'Z'; ++drive) {
            if (const char* directory = getenv(concat(drive_variable_prefix, drive).c_str())) {
                attached_[drive] = directory;
            }
        }
        begin_in_working_directory();
    }

    const std::string& root() const { return root_; }
    const std::map<char, std::string>& attached() const { return attached_; }

    std::vector<char> letters() const {
        // One listing of the root shows which drives under it may be there, where a query for each letter would not.
        const auto in_root = listings_.names_in(root_);
        const auto may_be_there = [&](char drive) {
            return !in_root || attached_.contains(drive) ||
                   std::binary_search((*in_root)->begin(), (*in_root)->end(), std::string(1, drive));
        };
        std::vector<char> found;
        for (char drive = 'A'; drive <= 'Z'; ++drive) {
            if (may_be_there(drive) && has_drive(drive)) found.push_back(drive);
        }
        return found;
    }

    char current_drive() const { return current_drive_; }

    Result<> set_current_drive(char drive) {
        if (!has_drive(drive)) return Error::PathNotFound;
        current_drive_ = drive;
        return {};
    }

    Result<> change_directory(const Location& directory) {
        const auto path = native_path(directory);
        if (!path || !native::is_directory(*path)) return Error::PathNotFound;
        current_names_[directory.drive] = directory.names;
        return {};
    }

    Result<Location> locate(std::string_view path) {
        if (path.empty()) return Error::PathNotFound;
        Location location{drive_of(path).value_or(current_drive_)};
        if (!has_drive(location.drive)) return Error::PathNotFound;
        if (drive_of(path)) path.remove_prefix(2);
        if (!path.starts_with('\\') && !path.starts_with('/')) location.names = current_names_[location.drive];
        const auto separators = std::count_if(path.begin(), path.end(), [](char c) { return c == '\\' || c == '/'; });
        location.names.reserve(location.names.size() + 1 + separators);

        while (const auto name = DBCS_STRTOK(path, "\\/")) {
            if (name == "..") {
                if (!location.names.empty()) location.names.pop_back();
            } else if (name != ".") {
                if (!(path.empty() ? is_valid_pattern(*name) : is_valid_file_name(*name))) return Error::InvalidName;
                location.names.emplace_back(*name);
            }
        }
        if (location.text_length() > max_path_length) return Error::InvalidName;
        return location;
    }

    /// `as_given` says whether the path is known to be missing as it is spelt.
    Result<std::string> native_path(const Location& location, AsGiven as_given = AsGiven::Unknown) const {
        std::string path = directory_of_drive(location.drive);
        if (std::all_of(location.names.begin(), location.names.end(), is_valid_file_name)) {
            if (auto spelt = as_spelt(path, location.names, as_given, spellings_, listings_)) return *spelt;
        }
        bool is_directory = native::is_directory(path);
        std::string given = path;
        for (const auto& name : location.names) {
            if (!is_valid_file_name(name)) return Error::InvalidName;
            if (!is_directory) return Error::PathNotFound;
            given = concat(given, '/', name);
            path = find_ignoring_case(path, name, given, is_directory, spellings_, listings_);
        }
        return path;
    }

    /// The path spelt as given, where each name in it may be a file's; nothing is asked of the disk.
    /// The names before the last one were checked as names when the location was made; the last may be a pattern.
    std::optional<std::string> as_given(const Location& location) const {
        if (location.names.empty() || !is_valid_file_name(location.names.back())) return std::nullopt;
        std::string path = directory_of_drive(location.drive);
        path.reserve(path.size() + location.text_length());
        for (const auto& name : location.names) {
            path += '/';
            path += name;
        }
        return path;
    }

    /// Most paths are spelt as on the disk up to their directory at least, or their directory was found before by
    /// another spelling; one or two queries show which. Nothing when the names have to be sought one by one.
    static std::optional<std::string> as_spelt(const std::string& drive_directory,
                                               const std::vector<std::string>& names, AsGiven as_given,
                                               Spellings& spellings, Listings& listings) {
        if (names.empty()) return std::nullopt;
        std::string directory = drive_directory;
        for (size_t name = 0; name + 1 < names.size(); ++name) directory = concat(directory, '/', names[name]);
        const std::string whole = concat(directory, '/', names.back());
        // A link that leads nowhere is there too; the listing below finds one that a caller missed.
        if (as_given == AsGiven::Unknown && is_present(whole)) return whole;
        bool is_directory = false;
        if (auto recalled = spellings.recall(whole, is_directory)) return *recalled;
        // A directory that cannot be listed is not spelt as on the disk.
        auto listing = listings.names_in(directory);
        if (!listing) {
            auto spelt_directory = spellings.recall(directory, is_directory);
            if (!spelt_directory || !is_directory) return std::nullopt;
            directory = std::move(*spelt_directory);
            listing = listings.names_in(directory);
            if (!listing) return std::nullopt;
        }
        const auto listed = listed_ignoring_case(**listing, names.back());
        if (!listed) return concat(directory, '/', names.back());
        std::string found = concat(directory, '/', *listed);
        spellings.remember(whole, found);
        return found;
    }

    /// Where a canonical native directory lies; it becomes a new drive when no drive reaches it.
    Result<Location> reach(const std::string& directory) {
        if (auto location = find_native(directory)) return *location;
        for (char drive = working_drive - 1; drive > boot_drive; --drive) {
            if (has_drive(drive)) continue;
            attached_[drive] = directory;
            return Location{drive};
        }
        return Error::PathNotFound;
    }

private:
    std::string directory_of_drive(char drive) const {
        const auto found = attached_.find(drive);
        return found != attached_.end() ? found->second : concat(root_, '/', drive);
    }

    /// A drive stays once it has been seen: its directory is ours, and nothing here takes it away.
    bool has_drive(char drive) const {
        if (!is_upper(drive)) return false;
        if (present_.contains(drive)) return true;
        if (!native::is_directory(directory_of_drive(drive))) return false;
        present_.insert(drive);
        return true;
    }

    /// The root may itself lie on an attached drive, so the shortest way wins.
    std::optional<Location> find_native(const std::string& directory) const {
        // Leaves room for the names below it.
        constexpr size_t longest_start = max_path_length / 2;
        std::optional<Location> best;
        for (const char drive : letters()) {
            const std::string top = native::canonical(directory_of_drive(drive)).value_or("");
            const std::string prefix = top.ends_with('/') ? top : top + '/';
            if (top.empty() || !concat(directory, '/').starts_with(prefix)) continue;

            const auto names =
                split(std::string_view(directory).substr(std::min(prefix.size(), directory.size())), '/');
            const Location location{drive, {names.begin(), names.end()}};
            if (!std::all_of(names.begin(), names.end(), is_valid_file_name)) continue;
            if (attached_.contains(drive) && location.text_length() > longest_start) continue;
            if (!best || names.size() < best->names.size()) best = location;
        }
        return best;
    }

    void begin_in_working_directory() {
        const auto directory = native::canonical(".");
        if (!directory) return;
        const auto location = find_native(*directory);
        if (!location) attached_[working_drive] = *directory;
        current_drive_ = location ? location->drive : working_drive;
        if (location) current_names_[location->drive] = location->names;
    }

    std::string root_;
    std::map<char, std::string> attached_;  ///< the drives that are not under the root
    char current_drive_ = boot_drive;
    std::map<char, std::vector<std::string>> current_names_;
    mutable std::set<char> present_;  ///< the drives whose directories have been seen
    mutable Spellings spellings_;
    mutable Listings listings_;
};

struct DriveState {
    std::recursive_mutex mutex;
    std::optional<Drives> drives;  ///< made at first use, so that `use_root` can come first
};

/// The process's drives, locked for as long as this lives.
class LockedDrives {
public:
    LockedDrives() {
        if (!state_.drives) state_.drives.emplace(default_root());
    }
    Drives* operator->() const { return &*state_.drives; }

private:
    DriveState& state_ = native::process_state<DriveState>();
    std::lock_guard<std::recursive_mutex> lock_{state_.mutex};
};

}  // namespace

std::string root() {
    return LockedDrives()->root();
}

void use_root(std::string_view native_directory) {
    auto& state = native::process_state<DriveState>();
    const std::lock_guard lock(state.mutex);
    state.drives.emplace(std::string(native_directory));
}

std::vector<char> drives() {
    return LockedDrives()->letters();
}

char current_drive() {
    return LockedDrives()->current_drive();
}

Result<> set_current_drive(char drive) {
    return LockedDrives()->set_current_drive(to_upper(drive));
}

std::string current_directory() {
    return full_path(".").value_or(Location{current_drive()}.text());
}

Result<std::string> current_directory(char drive) {
    return is_letter(drive) ? full_path(concat(drive, ':')) : Error::PathNotFound;
}

Result<> change_directory(std::string_view path) {
    const LockedDrives drives;
    return drives->change_directory(TRY(drives->locate(path)));
}

Result<> enter_directory(std::string_view path) {
    TRY(change_directory(path));
    return set_current_drive(drive_of(path).value_or(current_drive()));
}

Result<std::string> full_path(std::string_view path) {
    return TRY(LockedDrives()->locate(path)).text();
}

Result<std::string> native_path(std::string_view path) {
    const LockedDrives drives;
    return drives->native_path(TRY(drives->locate(path)));
}

std::optional<std::string> native::path_as_given(std::string_view path) {
    const LockedDrives drives;
    const auto location = drives->locate(path);
    return location ? drives->as_given(*location) : std::nullopt;
}

Result<std::string> native::native_path_not_as_given(std::string_view path) {
    const LockedDrives drives;
    return drives->native_path(TRY(drives->locate(path)), AsGiven::Missing);
}

Result<std::string> drive_path(std::string_view native) {
    const std::string path(native);
    const bool is_directory = native::is_directory(path);
    const auto directory = native::canonical(is_directory ? path : native::parent_of(path));
    if (!directory) return is_missing(directory.error()) ? Error::PathNotFound : directory.error();

    const std::string name = is_directory ? "" : path.substr(path.rfind('/') + 1);
    if (!is_directory && !is_valid_file_name(name)) return Error::InvalidName;
    Location location = TRY(LockedDrives()->reach(*directory));
    if (!is_directory) location.names.push_back(name);
    return location.text();
}

Variables native::drive_variables() {
    const LockedDrives drives;
    Variables variables{{root_variable, drives->root()}};
    for (const auto& [drive, directory] : drives->attached()) {
        variables[concat(drive_variable_prefix, drive)] = directory;
    }
    return variables;
}

}  // namespace tellurin::host
