/*
 * Measures, searches, compares and copies text whose characters take one or two bytes.
 * `set_lead_bytes` fills a table shared by the whole process, and `width_at` turns it into the
 * step from one character start to the next. Scans run forwards from the first byte, because the
 * role of a byte depends on those before it. Searches for sets of characters meet in
 * `span_length`, which works byte by byte while no lead bytes are set. Until the table is filled,
 * each byte counts as a character of its own.
 */
#include "base/dbcs.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bitset>
#include <cstring>
#include <vector>

#include "base/text.h"

namespace tellurin {
namespace {

/// Atomic because one thread may set the table again, to the same values, while another reads it.
struct LeadByteTable {
    std::array<std::atomic<bool>, byte_values> is_lead;
    std::atomic<bool> present;
};
// Initialised at compile time, so code that runs during static initialisation already finds a
// valid, empty table.
constinit LeadByteTable table{};

// `position` must lie inside the text and at a character start. A lead byte in the last position
// has width 1, so a scan never steps past the end.
size_t width_at(std::string_view text, size_t position) {
    return is_lead_byte(text[position]) && position + 1 < text.size() ? 2 : 1;
}

class CharacterSet {
public:
    explicit CharacterSet(std::string_view set) {
        for (size_t i = 0; i < set.size(); i += width_at(set, i)) {
            const auto character = character_at(set, i);
            if (character.size() == 1) {
                singles_.set(static_cast<uint8_t>(character[0]));
            } else {
                // Only a view is kept, so the text passed as `set` must outlive this object.
                doubles_.push_back(character);
            }
        }
    }

    bool contains(std::string_view character) const {
        if (character.size() == 1) return singles_.test(static_cast<uint8_t>(character[0]));
        return std::find(doubles_.begin(), doubles_.end(), character) != doubles_.end();
    }

private:
    std::bitset<256> singles_;
    std::vector<std::string_view> doubles_;
};

// Gives the length of the leading run whose characters are all in the set (`inside` true) or all
// outside it. With 0x81 as a lead byte, text 81 5C 5C and the set "\", the run outside is 2 bytes
// long: the first 5C is a trail byte and does not match.
size_t span_length(std::string_view text, std::string_view set, bool inside) {
    if (!dbcs_present()) {
        std::bitset<256> bytes;
        for (const char byte : set) bytes.set(static_cast<uint8_t>(byte));
        const auto end = std::find_if(text.begin(), text.end(),
                                      [&](char byte) { return bytes.test(static_cast<uint8_t>(byte)) != inside; });
        return static_cast<size_t>(end - text.begin());
    }
    const CharacterSet characters(set);
    size_t length = 0;
    while (length < text.size() && characters.contains(character_at(text, length)) == inside) {
        length += width_at(text, length);
    }
    return length;
}

}  // namespace

void set_lead_bytes(std::span<const LeadByteRange> ranges) {
    // The counter is wider than a byte, so the loop ends after 255 instead of wrapping to 0.
    for (size_t byte = 0; byte < table.is_lead.size(); ++byte) {
        const auto holds = [byte](LeadByteRange range) { return byte >= range.first && byte <= range.last; };
        table.is_lead[byte].store(std::any_of(ranges.begin(), ranges.end(), holds), std::memory_order_relaxed);
    }
    // Stored after the entries and with the default ordering, so a thread that sees it become true
    // also sees the entries.
    table.present = !ranges.empty();
}

bool is_lead_byte(char byte) {
    // `char` may be signed; without the cast a byte from 0x80 up could become an index outside the
    // table.
    return table.is_lead[static_cast<uint8_t>(byte)].load(std::memory_order_relaxed);
}

bool dbcs_present() {
    return table.present;
}

std::string_view character_at(std::string_view text, size_t position) {
    return position < text.size() ? text.substr(position, width_at(text, position)) : std::string_view();
}

std::string_view whole_characters(std::string_view text, size_t limit) {
    if (limit >= text.size()) return text;
    // Position 0 is never a trail byte, so `limit - 1` cannot wrap.
    return text.substr(0, DBCS_CHAR_TYPE(text, limit) == DbcsType::Trail ? limit - 1 : limit);
}

DbcsType DBCS_CHAR_TYPE(std::string_view text, size_t position) {
    if (position >= text.size()) return DbcsType::Single;
    size_t start = 0;
    while (start < position) start += width_at(text, start);
    // Stepping over `position` means that it is the second half of a character: for 81 40 with
    // lead byte 81, position 1 is passed from 0 to 2.
    if (start > position) return DbcsType::Trail;
    return is_lead_byte(text[position]) ? DbcsType::Lead : DbcsType::Single;
}

size_t DBCS_STRCHR(std::string_view text, DbcsChar character) {
    const std::string wanted = character.bytes();
    // A failed `find` gives the largest value, which `min` turns into the length of the text.
    if (wanted == std::string_view("\0", 1)) return std::min(text.find('\0'), text.size());
    const size_t position = DBCS_STRCSPN(text, wanted);
    return position < text.size() ? position : npos;
}

size_t DBCS_STRRCHR(std::string_view text, DbcsChar character) {
    const std::string wanted = character.bytes();
    if (wanted == std::string_view("\0", 1)) return DBCS_STRCHR(text, character);
    // Without double-byte characters every byte is one, and a pair of bytes is none.
    if (!dbcs_present()) return wanted.size() == 1 ? text.rfind(wanted[0]) : npos;
    size_t last = npos;
    for (size_t i = 0; i < text.size(); i += width_at(text, i)) {
        if (character_at(text, i) == wanted) last = i;
    }
    return last;
}

size_t DBCS_STRSTR(std::string_view text, std::string_view part) {
    for (size_t i = 0; i < text.size(); i += width_at(text, i)) {
        if (text.substr(i).starts_with(part)) return i;
    }
    return npos;
}

size_t DBCS_STRSPN(std::string_view text, std::string_view set) {
    return span_length(text, set, true);
}

size_t DBCS_STRCSPN(std::string_view text, std::string_view set) {
    return span_length(text, set, false);
}

int DBCS_STRICMP(std::string_view first, std::string_view second) {
    bool at_trail = false;
    for (size_t i = 0; i < first.size() && i < second.size(); ++i) {
        const auto a = static_cast<uint8_t>(at_trail ? first[i] : to_lower(first[i]));
        const auto b = static_cast<uint8_t>(at_trail ? second[i] : to_lower(second[i]));
        if (a != b) return a < b ? -1 : 1;
        // One flag serves both texts because their bytes have matched so far. Trail bytes are
        // compared exactly, as a change of case would make another character, and a trail byte in
        // the lead range starts no new one.
        at_trail = !at_trail && is_lead_byte(first[i]);
    }
    if (first.size() == second.size()) return 0;
    return first.size() < second.size() ? -1 : 1;
}

int DBCS_STRNICMP(std::string_view first, std::string_view second, size_t limit) {
    return DBCS_STRICMP(first.substr(0, limit), second.substr(0, limit));
}

std::string DBCS_STRUPR(std::string_view text) {
    std::string result(text);
    // The index lands only on character starts, so a trail byte that looks like a small letter
    // stays as it is.
    for (size_t i = 0; i < text.size(); i += width_at(text, i)) result[i] = to_upper(text[i]);
    return result;
}

void DBCS_MEMMOVE(std::span<char> destination, std::string_view source) {
    const size_t length = std::min(destination.size(), source.size());
    if (length == 0 || destination.data() == source.data()) return;
    std::memmove(destination.data(), source.data(), length);
    // The check reads the destination, since an overlapping move may have overwritten the source.
    // Copying 41 81 40 into two bytes, with 81 as a lead byte, leaves 41 and a blank.
    if (DBCS_CHAR_TYPE({destination.data(), length}, length - 1) == DbcsType::Lead) destination[length - 1] = ' ';
}

void DBCS_MEMSET(std::span<char> field, DbcsChar character) {
    const std::string bytes = character.bytes();
    // A field of 5 bytes and a double-byte character give 4 here, so the last byte becomes a
    // blank.
    const size_t filled = field.size() - field.size() % bytes.size();
    for (size_t i = 0; i < field.size(); ++i) field[i] = i < filled ? bytes[i % bytes.size()] : ' ';
}

void DBCS_STRNCAT(std::string& destination, std::string_view source, size_t limit) {
    destination += whole_characters(source, limit);
}

void DBCS_STRNCPY(std::span<char> destination, std::string_view source, size_t limit) {
    limit = std::min(limit, destination.size());
    std::string_view old_text(destination.data(), destination.size());
    old_text = old_text.substr(0, old_text.find('\0'));

    const std::string_view copied = whole_characters(source, limit);
    const size_t end = copied.size();
    // Both conditions must be worked out before the copy, because `old_text` looks into the
    // destination. Writing "BC" with limit 2 over 41 81 40 leaves the old trail byte at offset 2,
    // which then becomes a blank.
    const bool splits_old_character = DBCS_CHAR_TYPE(old_text, end) == DbcsType::Trail;
    // `end` falls short of `limit` here when a character did not fit whole, which leaves one byte
    // unwritten where the old text has already ended.
    const bool gap_behind_old_text = end < limit && end >= old_text.size();

    std::copy(copied.begin(), copied.end(), destination.begin());
    if (source.size() < limit) {
        std::fill(destination.begin() + end, destination.begin() + limit, '\0');
    } else if (splits_old_character || gap_behind_old_text) {
        destination[end] = ' ';
    }
}

std::optional<std::string_view> DBCS_STRTOK(std::string_view& rest, std::string_view delimiters) {
    if (!dbcs_present()) {
        // Delimiter sets are a character or two, which a search of the set for each byte passes over at once.
        const auto is_delimiter = [delimiters](char byte) {
            return std::any_of(delimiters.begin(), delimiters.end(),
                               [byte](char delimiter) { return byte == delimiter; });
        };
        const auto start = std::find_if_not(rest.begin(), rest.end(), is_delimiter);
        rest.remove_prefix(static_cast<size_t>(start - rest.begin()));
        if (rest.empty()) return std::nullopt;
        const std::string_view token(rest.begin(), std::find_if(rest.begin(), rest.end(), is_delimiter));
        // The last token has no delimiter behind it, hence the `min`. Runs of delimiters give no
        // empty tokens, as the next call skips those in front.
        rest.remove_prefix(std::min(token.size() + 1, rest.size()));
        return token;
    }
    rest.remove_prefix(DBCS_STRSPN(rest, delimiters));
    if (rest.empty()) return std::nullopt;
    const std::string_view token = rest.substr(0, DBCS_STRCSPN(rest, delimiters));
    // The delimiter may be two bytes wide; at the end of the text `character_at` is empty and adds
    // nothing.
    rest.remove_prefix(token.size() + character_at(rest, token.size()).size());
    return token;
}

}  // namespace tellurin
