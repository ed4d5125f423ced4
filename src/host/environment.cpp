/*
 * Keeps one copy of the native environment for the process and answers lookups from it, falling
 * back on a file of name=value lines under the root. Setters change only that copy, under one
 * mutex, and `child_environment` turns it back into assignments for a new program. The file is
 * read in two ways: `setting` keeps what it read for each file, while `saved_setting` reads again
 * when the stamp differs. Saving rewrites the whole file in a turn of its own and then drops what
 * `setting` kept.
 */
#include "host/environment.h"

#include <dlfcn.h>
#include <unistd.h>

#include <map>
#include <mutex>

#include "base/text.h"
#include "host/drives.h"
#include "host/native.h"
#include "host/semaphore.h"

namespace tellurin::host {
namespace {

constexpr std::string_view setting_prefix = "TELLURIN_";

// Splits at the first '=', so "A=b=c" gives A the value "b=c", and skips text without one.
// `emplace` leaves an existing entry alone, so the first of two assignments to a name wins.
void add_assignment(Variables& variables, std::string_view assignment) {
    const size_t equals = assignment.find('=');
    if (equals != std::string_view::npos)
        variables.emplace(assignment.substr(0, equals), assignment.substr(equals + 1));
}

std::optional<std::string> value_in(const Variables& variables, std::string_view name) {
    const auto found = variables.find(name);
    return found == variables.end() ? std::nullopt : std::optional(found->second);
}

struct Environment {
    Environment() {
        for (char** entry = environ; *entry; ++entry) add_assignment(variables, *entry);
    }

    std::recursive_mutex mutex;
    Variables variables;  ///< as a child gets them
    // An empty optional is kept as well: a variable that was missing when first pinned stays
    // missing here.
    std::map<std::string, std::optional<std::string>, std::less<>> pinned;
    std::map<std::string, Variables> saved_by_root;
    /// The settings file as last read by `saved_setting`, which others may change at any time.
    struct {
        std::string file;
        std::optional<native::Stamp> stamp;
        Variables settings;
    } current;
};

Environment& environment() {
    return native::process_state<Environment>();
}

/// The product's PATH travels under another name, which leaves the native one to native programs.
std::string stored_name(std::string_view name) {
    return concat(name == "PATH" ? setting_prefix : "", name);
}

bool is_search_list(std::string_view name) {
    return name == "PATH" || name == "DPATH";
}

std::string settings_file() {
    return root() + "/settings";
}

Variables parse_settings(std::string_view file) {
    Variables settings;
    for (const auto line : split_lines(file)) add_assignment(settings, line);
    return settings;
}

Variables read_settings() {
    return parse_settings(native::read_plain(settings_file()).value_or(""));
}

std::optional<std::string> stored_variable(std::string_view name) {
    const std::lock_guard lock(environment().mutex);
    return value_in(environment().variables, name);
}

// Asks the loader which file holds a function of this library: for /opt/x/lib/t.so, `libraries` is
// /opt/x/lib and `prefix` is /opt/x.
struct Installation {
    Installation() {
        Dl_info self{};
        dladdr(reinterpret_cast<void*>(&library_directory), &self);
        libraries = native::parent_of(native::canonical(self.dli_fname).value_or(self.dli_fname));
        prefix = native::parent_of(libraries);
    }

    std::string libraries;
    std::string prefix;
};

}  // namespace

// A variable set to "" still counts as set and hides the saved list; only a missing PATH or DPATH
// falls through to the file.
std::optional<std::string> variable(std::string_view name) {
    auto value = stored_variable(stored_name(name));
    return value || !is_search_list(name) ? value : saved_setting(name);
}

void set_variable(std::string_view name, std::string_view value) {
    const std::lock_guard lock(environment().mutex);
    environment().variables[stored_name(name)] = value;
}

void unset_variable(std::string_view name) {
    const std::lock_guard lock(environment().mutex);
    environment().variables.erase(stored_name(name));
}

Variables variables() {
    Variables all = [] {
        const std::lock_guard lock(environment().mutex);
        return environment().variables;
    }();
    // The stored PATH goes out under its public name instead, in place of the native one. A list
    // with no value anywhere appears as "", where `variable` would return nothing.
    all.erase(stored_name("PATH"));
    for (const char* list : {"PATH", "DPATH"}) all[list] = variable(list).value_or("");
    return all;
}

std::optional<std::string> pinned_variable(std::string_view name) {
    auto value = variable(name);
    const std::lock_guard lock(environment().mutex);
    // `emplace` drops the fresh value if the name is already pinned, so threads that race here all
    // return the one that got in first.
    return environment().pinned.emplace(name, std::move(value)).first->second;
}

std::optional<std::string> setting(std::string_view name) {
    if (auto value = stored_variable(concat(setting_prefix, name))) return value;

    // Settings are asked for in loops, so the file is read once.
    const std::string file = settings_file();
    const std::lock_guard lock(environment().mutex);
    const auto [saved, is_new] = environment().saved_by_root.try_emplace(file);
    if (is_new) saved->second = parse_settings(native::read_plain(file).value_or(""));
    return value_in(saved->second, name);
}

std::string setting(std::string_view name, std::string_view fallback) {
    return setting(name).value_or(std::string(fallback));
}

int64_t number_setting(std::string_view name, int64_t fallback) {
    return parse_decimal(setting(name, "")).value_or(fallback);
}

std::optional<std::string> saved_setting(std::string_view name) {
    const std::string file = settings_file();
    // The stamp is taken before the file is read. If the file changes in between, new text is kept
    // under an old stamp and the next call reads again; the other order could keep old text under
    // a new stamp.
    const auto stamp = native::stamp_of(file);
    const std::lock_guard lock(environment().mutex);
    auto& current = environment().current;
    if (!stamp || current.file != file || current.stamp != stamp) {
        current = {file, stamp, stamp ? read_settings() : Variables()};
    }
    return value_in(current.settings, name);
}

Result<> save_setting(std::string_view name, std::string_view value) {
    // A '=' in the name would move the split, and a line break would start another entry. The
    // added '.' makes a break at the very end count as a second line too.
    if (name.find('=') != std::string_view::npos || split_lines(concat(name, value, '.')).size() != 1) {
        return Error::InvalidParameter;
    }
    // Held until the function returns, so that two savers cannot both start from the same old file
    // and lose one of the changes.
    const auto turn = TRY(hold_lock("settings"));
    const auto old_file = native::read_plain(settings_file());
    // A missing file means no settings yet. After any other error the old ones are unknown, and
    // going on would replace them all with this one.
    if (!old_file && !is_missing(old_file.error())) return old_file.error();

    Variables settings = parse_settings(old_file.value_or(""));
    settings[std::string(name)] = value;
    std::string lines;
    for (const auto& [key, text] : settings) lines += concat(key, '=', text, '\n');

    auto replacement = TRY(Replacement::begin_native(settings_file()));
    TRY(replacement.file().write(lines));
    TRY(replacement.commit());
    const std::lock_guard lock(environment().mutex);
    environment().saved_by_root.clear();
    return {};
}

std::string program_directory() {
    return native::process_state<Installation>().prefix + "/bin";
}

std::string library_directory() {
    return native::process_state<Installation>().libraries;
}

std::string data_directory() {
    return native::process_state<Installation>().prefix + "/share/tellurin";
}

std::vector<std::string> native::child_environment(const Variables& changes) {
    Variables all = drive_variables();
    for (const auto& [name, value] : changes) all[stored_name(name)] = value;
    {
        const std::lock_guard lock(environment().mutex);
        // `insert` keeps names already present, so the caller's changes win over the drive
        // variables, and both win over the environment.
        all.insert(environment().variables.begin(), environment().variables.end());
    }
    std::vector<std::string> assignments;
    assignments.reserve(all.size());
    for (const auto& [name, value] : all) assignments.push_back(concat(name, '=', value));
    return assignments;
}

}  // namespace tellurin::host
