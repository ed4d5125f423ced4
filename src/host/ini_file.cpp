/*
 * Keeps a profile in memory as one flat list of entries and converts it to and from lines of
 * `[application]` and `key=value`. Opening passes each parsed value to `set`, so the list never
 * holds the same application and key twice. Changes stay in memory until `save` writes the whole
 * file anew.
 */
#include "host/ini_file.h"

#include <algorithm>

#include "base/text.h"
#include "host/drives.h"
#include "host/files.h"

namespace tellurin::host {
namespace {

// `=` would move the split of a line, and `[` could make an entry look like a header: the key `[x`
// with the value `y]` would give `[x=y]`. Control characters and bytes above `~` are escaped too.
// "50%" becomes "50%25".
std::string escaped(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        const bool plain = c >= ' ' && c <= '~' && c != '%' && c != '=' && c != '[';
        text += plain ? std::string{c} : '%' + hex(static_cast<uint8_t>(c), 2);
    }
    return text;
}

Result<std::string> unescaped(std::string_view text) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes += text[i];
            continue;
        }
        const auto byte = parse_hex_bytes(text.substr(i + 1, 2));
        // A `%` at the very end leaves nothing to parse, which is damage as well.
        if (!byte || byte->empty()) return Error::DamagedFile;
        bytes += text_of(*byte);
        i += 2;
    }
    return bytes;
}

}  // namespace

Result<IniFile> IniFile::open(std::string_view path) {
    IniFile ini(TRY(full_path(path)));
    const auto contents = read_file(path);
    if (contents.failed_with(Error::OpenFailed)) return ini;
    if (!contents) return contents.error();

    // Unset until the first header, so a value before it is damage, while the empty name in `[]`
    // is still a name.
    std::optional<std::string> application;
    for (const auto line : split_lines(*contents)) {
        const size_t equals = line.find('=');
        if (line.starts_with('[') && line.ends_with(']')) {
            application = TRY(unescaped(line.substr(1, line.size() - 2)));
        } else if (application && equals != std::string_view::npos) {
            const std::string key = TRY(unescaped(line.substr(0, equals)));
            // A repeated key takes the later value but keeps its first place.
            ini.set(*application, key, TRY(unescaped(line.substr(equals + 1))));
        } else if (!line.empty()) {
            return Error::DamagedFile;
        }
    }
    return ini;
}

std::optional<std::string> IniFile::get(std::string_view application, std::string_view key) const {
    for (const Entry& entry : entries_) {
        if (entry.application == application && entry.key == key) return entry.value;
    }
    return std::nullopt;
}

void IniFile::set(std::string_view application, std::string_view key, std::string_view value) {
    for (Entry& entry : entries_) {
        if (entry.application != application || entry.key != key) continue;
        entry.value = value;
        return;
    }
    entries_.push_back({std::string(application), std::string(key), std::string(value)});
}

void IniFile::erase(std::string_view application, std::string_view key) {
    std::erase_if(entries_, [&](const Entry& entry) { return entry.application == application && entry.key == key; });
}

void IniFile::erase(std::string_view application) {
    std::erase_if(entries_, [&](const Entry& entry) { return entry.application == application; });
}

std::vector<std::string> IniFile::applications() const {
    std::vector<std::string> names;
    for (const Entry& entry : entries_) {
        if (std::find(names.begin(), names.end(), entry.application) == names.end()) names.push_back(entry.application);
    }
    return names;
}

std::vector<std::string> IniFile::keys(std::string_view application) const {
    std::vector<std::string> names;
    for (const Entry& entry : entries_) {
        if (entry.application == application) names.push_back(entry.key);
    }
    return names;
}

// "AB" and "C" take 3 + 2 + 1 = 6. An empty key still counts 1, so a sum of 0 means no keys.
size_t IniFile::key_list_size(std::string_view application) const {
    size_t size = 0;
    for (const auto& key : keys(application)) size += key.size() + 1;
    return size == 0 ? 0 : size + 1;
}

// Groups the entries by application: when they were added under A, B and A again, both of A's go
// under one header.
Result<> IniFile::save() const {
    std::string contents;
    for (const auto& application : applications()) {
        contents += concat('[', escaped(application), ']', crlf);
        for (const Entry& entry : entries_) {
            if (entry.application == application)
                contents += concat(escaped(entry.key), '=', escaped(entry.value), crlf);
        }
    }
    return write_file(path_, contents);
}

}  // namespace tellurin::host
