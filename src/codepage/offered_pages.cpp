/*
 * Lists the code pages offered for a class of use, and checks a single page against the same
 * rules. Fixed rows say which classes have a page, depending on the kind of country that the
 * workstation is set to; table files found in the product directory are listed after them for any
 * valid class. Both entry functions check the class before they look at a row, which the digit
 * search depends on. A failure while listing is noted in the result, and the entries gathered so
 * far are kept.
 */
#include "codepage/offered_pages.h"

#include <algorithm>

#include "base/drive_path.h"
#include "codepage/character_ids.h"
#include "codepage/product_directory.h"
#include "host/country.h"
#include "host/files.h"
#include "probe/service.h"

namespace tellurin::codepage {
namespace {

constexpr uint16_t last_class = 8;
constexpr size_t page_digits = sizeof CODE_PAGE_LIST_ENTRY::code_page;

// The values index the classes of a row, so their order must match the columns of the table;
// CountryTypes is their number.
enum CountryType { SingleByte, OtherDoubleByte, Korea, Taiwan, CountryTypes };

struct CODE_PAGE_ROW {
    uint16_t page;
    Ovk description;
    std::string_view classes[CountryTypes];  ///< the digit of each class that has the page
};

// Page 850 has "1356" for single-byte countries and "6" for the others, so class 3 is offered it
// in the former but not in the latter. A row with no classes at all, such as 935, is offered to
// nobody.
constexpr CODE_PAGE_ROW rows[] = {
    {37, Ovk::CodePage37, {"247"}},
    {273, Ovk::CodePage273, {"247"}},
    {277, Ovk::CodePage277, {"247"}},
    {278, Ovk::CodePage278, {"247"}},
    {280, Ovk::CodePage280, {"247"}},
    {284, Ovk::CodePage284, {"247"}},
    {285, Ovk::CodePage285, {"247"}},
    {297, Ovk::CodePage297, {"247"}},
    {367, Ovk::CodePage367, {"56"}},
    {437, Ovk::CodePage437, {"1356", "6", "6", "6"}},
    {500, Ovk::CodePage500, {"247"}},
    {850, Ovk::CodePage850, {"1356", "6", "6", "6"}},
    {852, Ovk::CentralEuropeanCodePage, {"13"}},
    {857, Ovk::TurkishCodePage, {"13"}},
    {860, Ovk::CodePage860, {"1356"}},
    {861, Ovk::IcelandicCodePage, {"13"}},
    {863, Ovk::CodePage863, {"1356"}},
    {865, Ovk::CodePage865, {"1356"}},
    {870, Ovk::CentralEuropeanCodePage, {"247"}},
    {871, Ovk::IcelandicCodePage, {"247"}},
    {930, Ovk::CodePage930, {"", "247"}},
    {931, Ovk::CodePage931, {"", "2"}},
    {932, Ovk::CodePage932, {"", "3"}},
    {933, Ovk::CodePage933, {"", "", "247"}},
    {934, Ovk::CodePage934, {"", "", "3"}},
    {935, Ovk::CodePage935, {}},
    {936, Ovk::CodePage936, {}},
    {937, Ovk::CodePage937, {"", "", "", "247"}},
    {938, Ovk::CodePage938, {"", "", "", "3"}},
    {939, Ovk::CodePage939, {"", "47"}},
    {942, Ovk::CodePage942, {"", "13"}},
    {944, Ovk::CodePage944, {"", "", "13"}},
    {946, Ovk::CodePage946, {}},
    {948, Ovk::CodePage948, {"", "", "", "13"}},
    {1010, Ovk::CodePage1010, {"6"}},
    {1011, Ovk::CodePage1011, {"6"}},
    {1012, Ovk::CodePage1012, {"6"}},
    {1026, Ovk::TurkishCodePage, {"247"}},
    {65072, Ovk::CodePage65072, {"56"}},
    {65076, Ovk::CodePage65076, {"6"}},
};

CountryType country_type() {
    constexpr uint16_t korea = 82;
    constexpr uint16_t taiwan = 886;
    // Without lead bytes there is no double-byte character set, and the country code does not
    // matter.
    if (host::lead_byte_ranges().empty()) return SingleByte;
    const uint16_t code = host::country().code;
    return code == korea ? Korea : code == taiwan ? Taiwan : OtherDoubleByte;
}

bool is_class(uint16_t page_class) {
    return page_class >= 1 && page_class <= last_class;
}

bool is_offered(const CODE_PAGE_ROW& row, uint16_t page_class) {
    // The class is sought as text, so it must be a single digit: 13 would be found in "1356".
    // is_class() makes sure of that. No row has the digit 8, so class 8 is valid but gets user
    // pages alone.
    return row.classes[country_type()].find(concat(page_class)) != npos;
}

// A description that cannot be fetched marks the whole result as failed, yet the page is still
// listed, with blanks for its text.
void add(OfferedPages& pages, int64_t page, Ovk description) {
    const auto text = service::OVKGETMESSAGE(description);
    if (!text) {
        probe::trace_failure(message_id(Ovk::CodePageCallFailed), "fetch a description", host::code_of(text));
        pages.result = CODE_PAGE_SYSTEM_ERROR;
    }
    CODE_PAGE_LIST_ENTRY& entry = pages.entries.emplace_back();
    // The fields are padded with blanks and have no terminating null.
    std::memset(&entry, ' ', sizeof entry);
    const std::string digits = concat(page);
    // The number is set flush right: the digits of page 37 take the last two places of the field,
    // and the blanks before them stay.
    digits.copy(entry.code_page + page_digits - digits.size(), digits.size());
    DBCS_MEMCPY(entry.description, text.value_or(""));
}

/// The names come sorted, and behind every page of the table.
bool add_user_pages(OfferedPages& pages) {
    const auto directory = product_directory();
    if (!directory) return false;
    const auto files = host::find_files(join_path(*directory, "*.CPT"));
    // Finding no table files is normal and leaves the list as it is.
    if (!files && !files.failed_with(host::Error::NoMoreFiles)) {
        probe::trace_failure(message_id(Ovk::CodePageCallFailed), "list the table files", host::code_of(files));
        return false;
    }
    for (const auto& file : files.value_or({})) {
        const int64_t page = parse_decimal(stem_of(file.name)).value_or(0);
        // A stem that is no number counts as 0, which is outside the user range. The length check
        // also keeps out numbers written with extra leading zeros.
        if (!file.info.is_directory && stem_of(file.name).size() == page_digits && is_user_page(page)) {
            add(pages, page, Ovk::UserCodePage);
        }
    }
    return true;
}

}  // namespace

OfferedPages list_code_pages(uint16_t page_class) {
    if (!is_class(page_class)) return {CODE_PAGE_BAD_CLASS};
    OfferedPages pages;
    for (const CODE_PAGE_ROW& row : rows) {
        if (is_offered(row, page_class)) add(pages, row.page, row.description);
    }
    if (!add_user_pages(pages)) pages.result = CODE_PAGE_SYSTEM_ERROR;
    return pages;
}

CODE_PAGE_RESULT validate_code_page(uint16_t page, uint16_t page_class) {
    if (!is_class(page_class)) return CODE_PAGE_BAD_CLASS;
    const auto offers_it = [&](const CODE_PAGE_ROW& row) { return row.page == page && is_offered(row, page_class); };
    // A user page is accepted by its number in any valid class, without a look for its file. Page
    // 65300 passes in this way, while 65072 lies below the range and needs a row that offers it.
    return is_user_page(page) || std::any_of(std::begin(rows), std::end(rows), offers_it) ? CODE_PAGE_OK
                                                                                          : CODE_PAGE_INVALID;
}

}  // namespace tellurin::codepage
