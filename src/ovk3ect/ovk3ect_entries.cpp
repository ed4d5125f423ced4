#include <tellurin/ovk3ect.h>

#include <algorithm>

#include "base/entry.h"
#include "base/text.h"

namespace tellurin {
namespace {

/// An empty line, as before any record, and then one line from which the bytes can be had back.
std::string shape(std::string_view data) {
    std::string text(crlf);
    for (const char byte : data) {
        const bool plain = byte >= ' ' && byte <= '~' && byte != '\\';
        text += plain ? std::string{byte} : concat("\\x", hex(static_cast<uint8_t>(byte), 2));
    }
    return text.append(crlf);
}

uint16_t fill(RECSHAPE_BLOCK& block) {
    thread_local std::string text;
    text = shape({static_cast<const char*>(block.data), block.data_length});
    if (text.size() > UINT16_MAX) return RECSHAPE_TOO_LONG;
    if (text.size() <= block.output_size) {
        std::copy(text.begin(), text.end(), block.output);
    } else {
        block.output = text.data();
    }
    block.produced_length = static_cast<uint16_t>(text.size());
    return RECSHAPE_OK;
}

}  // namespace
}  // namespace tellurin

void RECSHAPE(RECSHAPE_BLOCK* block) {
    if (!block) return;
    block->produced_length = 0;
    block->error = tellurin::guarded_entry<uint16_t>(RECSHAPE_NO_MEMORY, [block] { return tellurin::fill(*block); });
}
