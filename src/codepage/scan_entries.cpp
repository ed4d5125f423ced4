// Both GLYPHSET and XFERCP export these.
#include <tellurin/glyphset.h>

#include "base/entry.h"
#include "host/country.h"

using namespace tellurin;

namespace {

/// Callers scan in loops, so the country is asked once.
void load_lead_bytes() {
    [[maybe_unused]] static const bool double_byte = DBCS_INIT();
}

// Steps through the text by whole characters, so that a trail byte is not mistaken for a character
// of its own. Returns null when nothing fits.
const char* scan(std::string_view text, std::string_view sought, bool different, bool last) {
    const char* found = nullptr;
    for (size_t i = 0; i < text.size();) {
        const std::string_view character = character_at(text, i);
        // The second condition keeps a lead byte left alone at the end of the text from matching a
        // one-byte character of the same value.
        const bool matches = character == sought && is_lead_byte(character[0]) == (sought.size() == 2);
        if (matches != different) {
            // The last differing character is reported by its final byte, so for a double-byte one
            // the result points at the trail byte; the other searches point at the first byte.
            found = different && last ? &character.back() : &character.front();
            if (!last) break;
        }
        i += character.size();
    }
    return found;
}

}  // namespace

const char* GLYPHSET(const CHAR_SCAN_REQUEST* request) {
    return guarded_entry<const char*>(nullptr, [&]() -> const char* {
        if (!request || !request->text || !request->character || request->width > 2) return nullptr;
        load_lead_bytes();
        // A width of 0 counts as 2 here; larger ones were turned away above.
        return scan({request->text, request->length}, {request->character, request->width == 1 ? 1U : 2U},
                    request->flags & CHAR_SCAN_DIFFERENT, request->flags & CHAR_SCAN_LAST);
    });
}

void QYMTRUNC(const TRUNC_REQUEST* request) {
    guarded_entry([&] {
        if (!request || !request->field || request->length == 0) return;
        load_lead_bytes();
        const size_t last = request->length - 1;
        // A lead byte in the last position has lost its trail byte to the cut. It becomes a blank,
        // and the length of the field stays the same.
        if (DBCS_CHAR_TYPE({request->field, request->length}, last) == DbcsType::Lead) request->field[last] = ' ';
    });
}
