#include <tellurin/xfercp.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/entry.h"
#include "codepage/offered_pages.h"
#include "codepage/transfer.h"
#include "codepage/transfer_texts.h"
#include "host/country.h"

using namespace tellurin;
using namespace tellurin::codepage;

static_assert(sizeof(CODE_PAGE_LIST_ENTRY) == 70);
static_assert(offsetof(FT_TRANSFER_REQUEST, pc_code_page) == 132 && offsetof(FT_TRANSFER_REQUEST, user) == 229);

namespace {

Transfer process_transfer;

constexpr FT_ERROR_INFO no_work_block{.kind = FT_ERROR_KIND, .message = FT_NO_WORK_BLOCK};
constexpr FT_ERROR_INFO no_storage{.kind = FT_ERROR_KIND, .message = FT_NO_STORAGE};

std::string_view all_texts(const char* command) {
    size_t length = 0;
    while (command && command[length] != '\0') length += std::strlen(command + length) + 1;
    return {command, length};
}

FT_TRANSLATION translate(Side to, uint16_t upper_case, uint16_t last_block, uint16_t capacity, char* buffer,
                         uint16_t length) {
    constexpr FT_TRANSLATION failure{.state = FT_TRANSLATION_ERROR, .error = &no_storage};
    if (!buffer) return failure;
    return guarded_entry(failure, [&] {
        return process_transfer.translate({to, upper_case == 1, last_block != 0, {buffer, length}, {buffer, capacity}});
    });
}

}  // namespace

void WUPCPLST(uint16_t* result, uint16_t* count, CODE_PAGE_LIST_ENTRY** list, uint16_t page_class) {
    if (!result) return;
    *result = guarded_entry<uint16_t>(CODE_PAGE_SYSTEM_ERROR, [&] {
        if (!count || !list) return CODE_PAGE_SYSTEM_ERROR;
        *count = 0;
        *list = nullptr;
        const OfferedPages pages = list_code_pages(page_class);
        if (pages.entries.empty()) return pages.result;

        *list = static_cast<CODE_PAGE_LIST_ENTRY*>(std::calloc(pages.entries.size(), sizeof **list));
        if (!*list) return CODE_PAGE_SYSTEM_ERROR;
        std::copy(pages.entries.begin(), pages.entries.end(), *list);
        *count = static_cast<uint16_t>(pages.entries.size());
        return pages.result;
    });
}

void WUPCPVAL(uint16_t* result, uint16_t code_page, uint16_t page_class) {
    if (!result) return;
    *result =
        guarded_entry<uint16_t>(CODE_PAGE_SYSTEM_ERROR, [&] { return validate_code_page(code_page, page_class); });
}

uint16_t OVKMSGFM(uint16_t indent, uint16_t width, uint16_t* length, char* output, uint16_t text_length,
                  const char* text) {
    constexpr uint16_t output_full = 1;
    return guarded_entry(output_full, [&]() -> uint16_t {
        if (!length || !output || !text) return output_full;
        DBCS_INIT();
        const WrappedText wrapped = wrap_message({text, text_length}, width, indent, *length);
        *length = static_cast<uint16_t>(wrapped.lines.copy(output, *length));
        return wrapped.complete ? 0 : output_full;
    });
}

uint16_t OVKFTADC(const FT_TRANSFER_REQUEST* request, uint16_t capacity, uint16_t length, char* command) {
    return guarded_entry(length, [&]() -> size_t {
        if (!request || !command || length > capacity) return length;
        DBCS_INIT();
        const size_t new_length = with_host_options({command, length}, *request, capacity).copy(command, capacity);
        if (new_length < capacity) command[new_length] = '\0';
        return new_length;
    });
}

FT_PREPARATION OVKFTGTB(const char* command, uint16_t, uint16_t host_code_page, uint16_t pc_code_page) {
    return guarded_entry(FT_PREPARATION{.converts = 1, .conversion = FT_CONVERSION_ERROR, .error = &no_work_block},
                         [&] { return process_transfer.prepare(all_texts(command), host_code_page, pc_code_page); });
}

FT_TRANSLATION OVKFTATE(uint16_t upper_case, uint16_t last_block, uint16_t capacity, char* buffer, uint16_t length) {
    return translate(Side::Host, upper_case, last_block, capacity, buffer, length);
}

FT_TRANSLATION OVKFTETA(uint16_t upper_case, uint16_t last_block, uint16_t capacity, char* buffer, uint16_t length) {
    return translate(Side::Workstation, upper_case, last_block, capacity, buffer, length);
}

FT_REPLY OVKFTRTN(char* reply, uint16_t length, uint16_t, uint16_t) {
    return guarded_entry(FT_REPLY{}, [&] {
        DBCS_INIT();
        return reply ? interpret_reply({reply, length}) : FT_REPLY{};
    });
}

FT_ANCHOR OVKFTPAN() {
    return {1, &process_transfer};
}
