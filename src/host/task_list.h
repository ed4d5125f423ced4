// What a person sees of the programs of a root: those that run (the Task List) and those that can be started.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/process.h"
#include "host/shared_segment.h"

namespace tellurin::host {

/// An entry lasts until it is removed, its process ends, or nobody holds the list any more.
class TaskList {
public:
    using Handle = uint32_t;

    struct Entry {
        Handle handle;
        ProcessId process;
        bool visible;
        std::string title;
    };

    static constexpr size_t max_title_length = 60;
    static constexpr size_t max_entries = 64;

    static Result<TaskList> open();

    std::vector<Entry> entries() const;

    /// Adds a visible entry for this process. NotEnoughMemory when the list is full.
    Result<Handle> add(std::string_view title);

    /// InvalidHandle when there is no such entry.
    Result<> set_visible(Handle handle, bool visible);
    Result<> remove(Handle handle);

private:
    explicit TaskList(SharedSegment segment) : segment_(std::move(segment)) {}

    SharedSegment segment_;
};

/// The program list is kept on the boot drive. A program is known by its full path, without regard to case.
Result<bool> has_program_entry(std::string_view path);
Result<> add_program_entry(std::string_view path, std::string_view title);

}  // namespace tellurin::host
