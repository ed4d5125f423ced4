/*
 * Converts double-byte text in place between two partner code pages, one two-byte character at a
 * time. TRNSDT checks the request and the pages, opens a converter and collects the converted
 * characters in a string of its own. The caller's text is overwritten only after the last
 * character has succeeded, so a refused request leaves it as it was.
 */
#include <tellurin/trnscall.h>

#include "base/entry.h"
#include "base/text.h"
#include "codepage/double_byte_pages.h"
#include "host/charset.h"

using namespace tellurin;
using namespace tellurin::codepage;

namespace {

/// The C library has the host's double-byte characters between shifts only.
std::optional<std::string> convert(const host::CharsetConverter& converter, std::string_view text, Side from) {
    if (from == Side::Host) return converter.convert(concat(shift_out, text, shift_in));
    // The host's answer must come back framed by both shifts. Four bytes then become two once the
    // frame is cut off.
    const auto shifted = converter.convert(text);
    if (!shifted || !shifted->starts_with(shift_out) || !shifted->ends_with(shift_in)) return std::nullopt;
    return shifted->substr(1, shifted->size() - 2);
}

}  // namespace

uint16_t TRNSDT(const TRNSDT_REQUEST* request) {
    return guarded_entry<uint16_t>(TRNSDT_BAD_REQUEST, [&] {
        if (!request || !request->text || request->length != 2 * request->characters) return TRNSDT_BAD_REQUEST;
        const auto* source = double_byte_page(request->source_code_page);
        const auto* target = double_byte_page(request->target_code_page);
        if (!are_partners(source, target)) return TRNSDT_BAD_CODE_PAGES;
        const auto converter = host::CharsetConverter::open(std::string(source->charset), std::string(target->charset));
        if (!converter) return TRNSDT_BAD_CODE_PAGES;

        std::string result;
        for (size_t i = 0; i < request->length; i += 2) {
            const auto character = convert(*converter, {request->text + i, 2}, source->side);
            // The caller's buffer has exactly two bytes for each character, so any other length
            // would move the rest.
            if (!character || character->size() != 2) return TRNSDT_BAD_CHARACTER;
            result += *character;
        }
        result.copy(request->text, request->length);
        return TRNSDT_OK;
    });
}
