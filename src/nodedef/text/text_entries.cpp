#include <tellurin/nodedef2.h>

#include "base/entry.h"
#include "nodedef/config_files.h"
#include "nodedef/text/text_file.h"

using namespace tellurin;

uint16_t LOAD_KEYWORDS(CONTROL_INFO* info, const char* keyword_file) {
    if (!info) return NODEDEF2_FAILED;
    return guarded_entry<uint16_t>(NODEDEF2_FAILED, [&]() -> uint16_t {
        const auto text = nodedef::OPEN_KEYWORD_FILE(keyword_file, *info);
        if (!text) return text.error().code;
        return ndf::LOAD_KEYWORD_TABLE(*text, *info) ? 0 : ndf::keyword_file_has_errors;
    });
}

uint16_t READ_ASCII_FILE(const char* name, const char* keyword_file, CONTROL_INFO* info) {
    if (!name || !info) return NODEDEF2_FAILED;
    return guarded_entry<uint16_t>(NODEDEF2_FAILED, [&] { return ndf::read_text_file(name, keyword_file, *info); });
}

uint16_t WRITE_ASCII_FILE(const char* name, const char* keyword_file, uint16_t write_all, CONTROL_INFO* info) {
    if (!name || !info) return NODEDEF2_FAILED;
    const ndf::Supplied supplied = write_all ? ndf::Supplied::Included : ndf::Supplied::LeftOut;
    return guarded_entry<uint16_t>(NODEDEF2_FAILED,
                                   [&] { return ndf::write_text_file(name, keyword_file, supplied, *info); });
}
