/*
 * Exported entries that build a translation table from one code page to another into the caller's
 * buffer. Both go through build_into() and differ in where the table files are sought and in how
 * much of the outcome the caller gets: RECODER finds the directory itself and reduces the result
 * to one byte, while WUPBLDBE takes a directory and returns the full BUILD_RESULT.
 */
#include <tellurin/recoder.h>

#include <algorithm>

#include "base/entry.h"
#include "codepage/product_directory.h"
#include "codepage/translate_table.h"
#include "formats/kernel_status.h"
#include "host/shared_segment.h"

using namespace tellurin;
using namespace tellurin::codepage;

namespace {

// The directory in the kernel's status segment takes precedence; when the segment cannot be
// opened, the product directory is searched for.
std::optional<std::string> table_directory() {
    const auto status = host::SharedSegment::open(KERNEL_STATUS_SEGMENT::segment_name, sizeof(KERNEL_STATUS_SEGMENT));
    if (!status) return product_directory();
    return std::string(status->as<KERNEL_STATUS_SEGMENT>().active_directory());
}

BUILD_RESULT build_into(uint8_t* table, const TableRequest& request, std::string directory) {
    if (!table) return {.code = BUILD_SYSTEM_ERROR, .system_code = to_number(host::Error::InvalidParameter)};
    const auto built = build_translate_table(request, std::move(directory));
    if (!built) return built.error();
    // The caller's buffer is written after a successful build and otherwise left as it was. It
    // must have room for the whole table.
    std::copy(built->begin(), built->end(), table);
    return {.code = BUILD_DONE};
}

}  // namespace

void RECODER(uint16_t source, uint16_t target, uint8_t* table, uint16_t mode, uint16_t substitute, uint8_t* result) {
    if (!result) return;
    *result = guarded_entry<uint8_t>(RECODE_SYSTEM_ERROR, [&] {
        const auto directory = table_directory();
        if (!directory) return RECODE_SYSTEM_ERROR;
        const BUILD_RESULT built =
            build_into(table, {source, target, mode, static_cast<uint8_t>(substitute)}, *directory);
        if (built.code == BUILD_TABLE_ERROR) return built.slot == BUILD_SOURCE ? RECODE_BAD_SOURCE : RECODE_BAD_TARGET;
        return built.code == BUILD_DONE ? RECODE_OK : RECODE_SYSTEM_ERROR;
    });
}

void WUPBLDBE(uint16_t source, uint16_t target, uint8_t* table, uint16_t mode, uint16_t substitute,
              const char* directory, uint16_t directory_length, BUILD_RESULT* result) {
    if (!result) return;
    *result = guarded_entry(BUILD_RESULT{.code = BUILD_SYSTEM_ERROR}, [&] {
        // The directory comes with a length and needs no terminating null. A null pointer counts
        // as length 0, whatever length was passed.
        const std::string_view text(directory, directory ? directory_length : 0);
        return build_into(table, {source, target, mode, static_cast<uint8_t>(substitute)}, std::string(unpadded(text)));
    });
}
