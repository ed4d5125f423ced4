// Panels, message files and profiles, from wherever they are: memory, a program's storage, a library or a file.
#pragma once

#include <variant>
#include <vector>

#include "base/result.h"
#include "panel/caller.h"
#include "panel/library_file.h"

namespace tellurin::panel {

class Dialog;

enum class MemberError { Missing, Unreadable };
using Member = Result<std::string, MemberError>;

/// The LIBRARY_MEMBER_TABLE. A row is found by the file name in a path; the directory counts only for plain files.
class Members {
public:
    Member read(std::string_view path);

    /// The options of the LIBRARY service, each for one element of its list.
    Code open_library(std::string_view path);
    Code preload(std::string_view path);
    Code drop(std::string_view path);
    Code add_program_image(std::shared_ptr<Caller> owner, Address image);

    bool is_preloaded(std::string_view path);
    void set_preload_room(size_t bytes) { preload_room_ = bytes; }
    void forget_ended_programs();

private:
    struct Preloaded {
        std::string contents;
    };
    /// It did not fit into the preload area, but is still found by its name alone.
    struct KnownFile {
        std::string path;
    };
    struct ProgramImage {
        std::shared_ptr<Caller> owner;
        Address address;
    };
    struct Row {
        std::string name;
        std::variant<LibraryFile, Preloaded, KnownFile, ProgramImage> source;
    };

    Row* find(std::string_view path);
    Code add(Row row);
    static Member read_row(const Row& row);
    const LibraryFile* library_with(const std::string& name);

    std::vector<Row> rows_;
    std::string last_library_;
    size_t preload_room_ = 0;
};

/// The member's file: in the directory that DWLPAN, DWLMSG or DWLPRO names, unless the name has a path of its own.
std::string member_path(Dialog& dialog, std::string_view type, std::string_view name);

enum class IfMissing { Fail, AskUser };

/// Beside what `Members` finds, this knows the panels and message files that come with the runtime.
Member OPEN_LIBRARY_FILE(Dialog& dialog, std::string_view type, std::string_view name,
                         IfMissing if_missing = IfMissing::Fail);

}  // namespace tellurin::panel
