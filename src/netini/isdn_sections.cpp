#include "netini/isdn_sections.h"

#include "base/text.h"
#include "netini/profile_text.h"

namespace tellurin::netini {
namespace {

std::string_view first_word(std::string_view text) {
    return text.substr(0, text.find_first_of(" \t\r=;"));
}

/// What one [ISDN] section has said so far. A keyword counts by its beginning.
class IsdnSection {
public:
    void read_line(std::string_view line, PROT_PROFILE& profile) {
        const std::string_view keyword = first_word(line);
        std::string_view rest = trim_left(line.substr(keyword.size()));
        if (!rest.starts_with('=')) return;
        rest = trim_left(rest.substr(1));
        const std::string_view value = first_word(rest);
        if (value.empty()) return;

        const auto is = [&](std::string_view name) { return starts_with_ignoring_case(keyword, name); };
        if (is("DLL")) dll_ = value;
        if (is("ENTRY")) entry_ = value;
        if (is("PIF")) pif_ = value;
        if (is("PCMNAME") && !dll_.empty() && !entry_.empty() && !pif_.empty()) name_ = value;
        if (is("TITLE") && !name_.empty()) describe(trim_right(rest.substr(0, rest.find(';')), white_space), profile);
        if (is("D_MAC_NAME") && described_) profile.set(name_, "D_MAC_NAME", value);
    }

private:
    void describe(std::string_view title, PROT_PROFILE& profile) {
        profile.set(name_, "TITLE", title);
        profile.set(name_, "PIF", pif_);
        profile.set(name_, "DLL", dll_);
        profile.set(name_, "ENTRY", entry_);
        described_ = true;
    }

    std::string_view dll_;
    std::string_view entry_;
    std::string_view pif_;
    std::string_view name_;
    bool described_ = false;
};

}  // namespace

PROT_PROFILE read_isdn_sections(std::string_view text) {
    PROT_PROFILE profile;
    std::optional<IsdnSection> section;
    for (std::string_view line : split_lines(text.substr(0, text.find('\0')))) {
        line = trim_left(line, white_space);
        if (line.starts_with('[')) {
            section.reset();
            if (starts_with_ignoring_case("[ISDN]", first_word(line))) section.emplace();
        } else if (section) {
            section->read_line(line, profile);
        }
    }
    return profile;
}

}  // namespace tellurin::netini
