// Which code pages a workstation is offered for each class of use.
#pragma once

#include <tellurin/xfercp.h>

#include <vector>

namespace tellurin::codepage {

struct OfferedPages {
    CODE_PAGE_RESULT result = CODE_PAGE_OK;
    std::vector<CODE_PAGE_LIST_ENTRY> entries;  ///< after a failure, what could be had
};

OfferedPages list_code_pages(uint16_t page_class);
CODE_PAGE_RESULT validate_code_page(uint16_t page, uint16_t page_class);

}  // namespace tellurin::codepage
