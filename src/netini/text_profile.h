// A text INI file in memory: sections of keywords, in the order of the file.
#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace tellurin::netini {

/// A code of keyini.h, or the host's.
struct Failure {
    uint16_t code;
};

struct PROT_KEYWORD {
    std::string name;
    std::string value;
};

struct PROT_SECTION {
    std::string name;
    std::list<PROT_KEYWORD> keywords;
};

/// Lists, because callers keep pointers to values while other keywords come and go.
using Sections = std::list<PROT_SECTION>;

/// Characters that weigh the same in the country's collating order, as the two cases of a letter do, are the same.
bool same_name(std::string_view a, std::string_view b);

/// A file may repeat a name. Everything here works on the first of that name.
class PROT_PROFILE {
public:
    /// Empty, and without a file.
    PROT_PROFILE() = default;
    static Result<PROT_PROFILE, Failure> open(std::string_view file_name);

    const Sections& sections() const { return sections_; }
    const PROT_SECTION* find(std::string_view section) const;
    const std::string* find(std::string_view section, std::string_view keyword) const;

    void set(std::string_view section, std::string_view keyword, std::string_view value);
    void erase(std::string_view section);
    /// The section goes with its last keyword.
    void erase(std::string_view section, std::string_view keyword);

    /// Replaces the file, if there is one, whole or not at all.
    Result<void, Failure> WRITE_PROFILE_FILE() const;

private:
    std::optional<std::string> file_name_;
    Sections sections_;
};

}  // namespace tellurin::netini
