#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/error.h"

namespace tellurin::host {

/// A system profile: values, which may hold any bytes, under an application and a key. Names match exactly and keep the
/// order they were added in. See docs/formats/system-profile.md.
class IniFile {
public:
    /// A missing file is an empty profile; DamagedFile when it is something else.
    static Result<IniFile> open(std::string_view path);

    std::optional<std::string> get(std::string_view application, std::string_view key) const;
    void set(std::string_view application, std::string_view key, std::string_view value);

    /// Erasing what is absent does nothing.
    void erase(std::string_view application, std::string_view key);
    void erase(std::string_view application);

    std::vector<std::string> applications() const;
    std::vector<std::string> keys(std::string_view application) const;
    /// The size of the keys as one list: each with a NUL, and a final NUL. 0 when there is none.
    size_t key_list_size(std::string_view application) const;

    /// Changes reach the file here, all or none.
    Result<> save() const;

private:
    struct Entry {
        std::string application;
        std::string key;
        std::string value;
    };

    explicit IniFile(std::string path) : path_(std::move(path)) {}

    std::string path_;
    std::vector<Entry> entries_;
};

}  // namespace tellurin::host
