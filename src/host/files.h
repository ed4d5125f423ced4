// Files and directories by name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/file.h"

namespace tellurin::host {

/// FileNotFound or PathNotFound when it is missing.
Result<FileInfo> file_info(std::string_view path);
bool exists(std::string_view path);
/// For a caller that would overwrite or replace what it takes to be missing: a failed query is no answer.
Result<bool> is_present(std::string_view path);

/// OpenFailed when the file is missing.
Result<std::string> read_file(std::string_view path);
Result<std::string> read_native_file(const std::string& native);

/// Creates the file or replaces it whole.
Result<> write_file(std::string_view path, std::string_view contents, Privacy privacy = Privacy::Normal,
                    Durability durability = Durability::Flushed);

/// Adds a line to a log, creating it when missing and overwriting a Ctrl-Z at its end. The log is held unshared
/// meanwhile; another writer is waited for briefly.
Result<> append_to_log(std::string_view path, std::string_view line);

enum class IfExists { Fail, Replace };

/// Copies a file with its time and permissions, to a file or into a directory. The target is replaced whole or not at
/// all, and copying a file onto itself changes nothing. FileNotFound for a missing source; AccessDenied for a target
/// that exists when that is to fail.
Result<> copy_file(std::string_view source, std::string_view target, IfExists if_exists = IfExists::Replace,
                   Durability durability = Durability::Flushed);

/// The same copy, being flushed but neither finished nor committed.
Result<Replacement> stage_copy(std::string_view source, std::string_view target,
                               Durability durability = Durability::Flushed);
/// The same, but by moving the source's file, which is gone once the replacement is; copied where it cannot be moved.
Result<Replacement> stage_move(std::string_view source, std::string_view target,
                               Durability durability = Durability::Flushed);

/// After replacements committed with `NameFlush::Later`: their new names survive a power failure.
void flush_directory(std::string_view path);

/// While it lives, nothing written in the directory need survive a power failure, because whatever could read it after
/// one clears it first. Files written or opened there are not flushed. One directory at a time.
class ScratchDirectory {
public:
    explicit ScratchDirectory(std::string_view path);
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    ~ScratchDirectory();
};

/// Renames a file, also into another directory. Neither file may be open.
Result<> move_file(std::string_view source, std::string_view target, IfExists if_exists = IfExists::Fail);

/// Gives a file a second name on its drive, which leads to the same bytes and time however the first one changes.
/// AccessDenied when that name exists, or where the file system has no links.
Result<> link_file(std::string_view path, std::string_view second_name);

/// SharingViolation while the file is open anywhere; AccessDenied when it is read-only.
Result<> delete_file(std::string_view path);

Result<> set_read_only(std::string_view path, bool read_only);

/// AccessDenied when the name exists, or (`remove_directory`) when the directory is not empty.
Result<> make_directory(std::string_view path);
Result<> remove_directory(std::string_view path);
/// Makes whatever is missing of the path.
Result<> make_directories(std::string_view path);

struct FoundFile {
    std::string name;
    FileInfo info;
};

/// The files and directories that match "C:\TLLIB\*.CFG", sorted by name. NoMoreFiles when there is none.
Result<std::vector<FoundFile>> find_files(std::string_view pattern);

enum class SearchFrom { ListOnly, CurrentDirectory };

/// The full path of the first file of that name along a ";" list of directories; FileNotFound when there is none.
Result<std::string> search_path(std::string_view list, std::string_view name, SearchFrom from = SearchFrom::ListOnly);
/// The same along PATH and then along DPATH, where the product's programs and data files lie.
Result<std::string> search_program_and_data_paths(std::string_view name);

/// Reads a data file of the product. A name without a directory is sought along DPATH and then among the files we ship.
Result<std::string> read_data_file(std::string_view name);

/// The files that lie directly in `data_directory()`.
Result<std::vector<FoundFile>> shipped_files();

}  // namespace tellurin::host
