#include "upgrade/saved_files.h"

#include <set>

#include "base/drive_path.h"
#include "host/files.h"

namespace tellurin::upgrade {
namespace {

constexpr unsigned name_count = 10'000;
constexpr std::string_view companions[] = {".NDF", ".CF2", ".SEC"};

}  // namespace

std::string without_extension(std::string_view profile) {
    const std::string_view name = file_name_of(profile);
    return concat(directory_of(profile), name.substr(0, name.find('.')));
}

void SavedFiles::save(const std::string& profile) {
    name_ = free_name();
    save_file(profile, profile_files::extension);
    if (!files_.front().contents) log_.require(host::Result<>(host::Error::FileNotFound), "read", profile);
    for (const std::string_view extension : companions)
        save_file(concat(without_extension(profile), extension), extension);
}

/// A name is taken by a file with any extension, so that nothing of an earlier upgrade is overwritten.
std::string SavedFiles::free_name() const {
    const std::string pattern = log_.product_directory() + "OVK????.*";
    std::set<std::string> taken;
    if (auto found = host::find_files(pattern); !found.failed_with(host::Error::NoMoreFiles)) {
        for (const host::FoundFile& file : log_.require(std::move(found), "search for", pattern)) {
            taken.insert(to_upper(without_extension(file.name)));
        }
    }
    for (unsigned number = 0; number < name_count; ++number) {
        const std::string name = "OVK" + decimal(number, 4);
        if (!taken.contains(name)) return log_.product_directory() + name;
    }
    return log_.require(host::Result<std::string>(host::Error::AlreadyExists), "find a free name among", pattern);
}

void SavedFiles::save_file(const std::string& path, std::string_view extension) {
    OldFile file{.path = path, .copy = concat(name_, extension)};
    const auto info = host::file_info(path);
    if (info.failed_with(host::Error::FileNotFound)) return files_.push_back(file);
    file.modified = log_.require(info, "query", path).modified;
    file.contents = log_.require(host::read_file(path), "read", path);

    const host::OpenMode exclusively{host::Access::Write, host::Sharing::DenyAll, host::Disposition::CreateNew,
                                     host::Privacy::OwnerOnly};
    host::File copy = log_.require(host::File::open(file.copy, exclusively), "create", file.copy);
    files_.push_back(file);
    log_.require(copy.write(*file.contents), "write", file.copy);
    log_.require(copy.set_modified(file.modified), "date", file.copy);
    log_.require(copy.flush(), "flush", file.copy);
    log_.require(copy.close(), "close", file.copy);
}

void SavedFiles::discard() const {
    for (const OldFile& file : files_) {
        if (file.contents) remove(file.copy);
    }
}

void SavedFiles::restore() const {
    for (const OldFile& file : files_) {
        if (!file.contents) {
            remove(file.path);
        } else if (log_.succeeded(put_back(file), "restore", file.path)) {
            remove(file.copy);
        }
    }
}

host::Result<> SavedFiles::put_back(const OldFile& file) const {
    if (const auto present = host::read_file(file.path); present && *present == file.contents) return {};
    auto replacement = TRY(host::Replacement::begin(file.path));
    TRY(replacement.file().write(*file.contents));
    TRY(replacement.file().set_modified(file.modified));
    return replacement.commit();
}

void SavedFiles::remove(const std::string& path) const {
    const auto deleted = host::delete_file(path);
    if (!deleted && !host::is_missing(deleted.error())) log_.succeeded(deleted, "delete", path);
}

}  // namespace tellurin::upgrade
