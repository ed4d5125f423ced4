/*
 * Describes the double-byte code pages by side, language and nearest C library charset, and finds
 * a page's row by its number. Callers look up two pages with double_byte_page() and pass the
 * pointers, null or not, to are_partners().
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace tellurin::codepage {

constexpr char shift_out = '\x0E';
constexpr char shift_in = '\x0F';

enum class Language { Japanese, Korean, SimplifiedChinese, TraditionalChinese };
enum class Side { Workstation, Host };

struct DoubleBytePage {
    uint16_t page;
    Side side;
    Language language;
    std::string_view charset;  ///< the C library's nearest
};

// Page numbers are unique here, but charsets are not: 932 and 942 share CP932, so a charset does
// not lead back to one page. The array is local to each source file that includes it, so compare
// rows by their contents and not by address.
constexpr DoubleBytePage double_byte_pages[] = {
    {932, Side::Workstation, Language::Japanese, "CP932"},
    {942, Side::Workstation, Language::Japanese, "CP932"},
    {930, Side::Host, Language::Japanese, "CP930"},
    {931, Side::Host, Language::Japanese, "CP939"},
    {939, Side::Host, Language::Japanese, "CP939"},
    {934, Side::Workstation, Language::Korean, "CP949"},
    {944, Side::Workstation, Language::Korean, "CP949"},
    {933, Side::Host, Language::Korean, "CP933"},
    {936, Side::Workstation, Language::SimplifiedChinese, "CP936"},
    {946, Side::Workstation, Language::SimplifiedChinese, "CP936"},
    {935, Side::Host, Language::SimplifiedChinese, "CP935"},
    {938, Side::Workstation, Language::TraditionalChinese, "CP950"},
    {948, Side::Workstation, Language::TraditionalChinese, "CP950"},
    {937, Side::Host, Language::TraditionalChinese, "CP937"},
};

/// Null for any other page.
constexpr const DoubleBytePage* double_byte_page(uint16_t page) {
    for (const auto& row : double_byte_pages) {
        if (row.page == page) return &row;
    }
    return nullptr;
}

/// Whether the two are the workstation's and the host's page of one language, in either order.
constexpr bool are_partners(const DoubleBytePage* a, const DoubleBytePage* b) {
    // Pages 932 and 930 are partners; 932 and 942 are not, being both on the workstation's side. A
    // null on either side gives false.
    return a && b && a->language == b->language && a->side != b->side;
}

}  // namespace tellurin::codepage
