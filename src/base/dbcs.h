// Text in code pages where a lead byte and the byte after it form one character. These routines never split such a
// character and find characters only at their starts: a trail byte may look like a backslash or a letter.
// Only A-Z and a-z have case. Positions are byte offsets, `npos` when there is none. Each scan is linear in the text.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tellurin {

constexpr size_t npos = std::string_view::npos;

struct LeadByteRange {
    uint8_t first;
    uint8_t last;
};

/// Replaces the process's lead-byte table, which is empty at first. `DBCS_INIT` of host/country.h is the usual way.
void set_lead_bytes(std::span<const LeadByteRange> ranges);
bool is_lead_byte(char byte);
bool dbcs_present();

/// One character: a single byte, or a lead byte in the high half with its trail byte.
class DbcsChar {
public:
    constexpr DbcsChar(char single) : lead_(0), last_(single) {}
    constexpr DbcsChar(char lead, char trail) : lead_(lead), last_(trail) {}

    std::string bytes() const { return lead_ == 0 ? std::string{last_} : std::string{lead_, last_}; }

private:
    char lead_;
    char last_;
};

/// The blank of the double-byte code pages.
constexpr std::string_view double_byte_blank = "\x81\x40";

/// The character that starts at `position`: two bytes, or one when it is a single byte or a lead byte at the very end.
std::string_view character_at(std::string_view text, size_t position);

/// `text` without the characters at its end that `is_blank` takes for blanks. It scans forwards, since a trail byte
/// cannot be told from the end.
template <class IsBlank>
std::string_view without_trailing(std::string_view text, IsBlank is_blank) {
    size_t end = 0;
    for (size_t position = 0; position < text.size();) {
        const std::string_view character = character_at(text, position);
        position += character.size();
        if (!is_blank(character)) end = position;
    }
    return text.substr(0, end);
}

/// The longest start of `text` that has at most `limit` bytes and ends between two characters.
std::string_view whole_characters(std::string_view text, size_t limit);

enum class DbcsType { Single, Lead, Trail };
DbcsType DBCS_CHAR_TYPE(std::string_view text, size_t position);

/// Character 0 is found where the text ends: at its first NUL, or at its length when it holds none.
size_t DBCS_STRCHR(std::string_view text, DbcsChar character);
size_t DBCS_STRRCHR(std::string_view text, DbcsChar character);
/// An empty part is found at 0, except in an empty text.
size_t DBCS_STRSTR(std::string_view text, std::string_view part);

/// The length of the start of `text` that holds only characters of `set`, or (`DBCS_STRCSPN`) none of them.
size_t DBCS_STRSPN(std::string_view text, std::string_view set);
size_t DBCS_STRCSPN(std::string_view text, std::string_view set);
/// A field has no terminator, so character 0 is only found where the field holds it. A lead byte in the last
/// position has lost its trail byte and is never a match.
inline size_t DBCS_MEMCHR(std::string_view field, DbcsChar character) {
    const size_t found = DBCS_STRCSPN(field, character.bytes());
    const bool is_lone_lead = found + 1 == field.size() && is_lead_byte(field.back());
    return found < field.size() && !is_lone_lead ? found : npos;
}

/// -1, 0 or 1, ignoring case; bytes compare as unsigned values. The second looks at `limit` bytes at most.
int DBCS_STRICMP(std::string_view first, std::string_view second);
int DBCS_STRNICMP(std::string_view first, std::string_view second, size_t limit);

[[nodiscard]] std::string DBCS_STRUPR(std::string_view text);

/// Copies as many bytes as both sides have; a lead byte that would come last becomes a blank. They may overlap.
void DBCS_MEMMOVE(std::span<char> destination, std::string_view source);
inline void DBCS_MEMCPY(std::span<char> destination, std::string_view source) {
    DBCS_MEMMOVE(destination, source);
}

/// Fills the field; an odd byte left over by a double-byte character becomes a blank.
void DBCS_MEMSET(std::span<char> field, DbcsChar character);

/// Appends the whole characters among the first `limit` bytes of `source`.
void DBCS_STRNCAT(std::string& destination, std::string_view source, size_t limit);

/// Overwrites the first `limit` bytes of the NUL-terminated text in `destination`, padding a shorter source with NULs
/// and adding no terminator otherwise. Half of an old character that is left over becomes a blank.
void DBCS_STRNCPY(std::span<char> destination, std::string_view source, size_t limit);

/// Takes the next token, and the delimiter behind it, off the front of `rest`; nothing when only delimiters remain.
std::optional<std::string_view> DBCS_STRTOK(std::string_view& rest, std::string_view delimiters);

}  // namespace tellurin
