// The groups FT_KRV, FT_QE and FT_NEPX: named settings for file transfers, each for its type of host.
#pragma once

#include "formats/emulator_records.h"
#include "groups/code_pages.h"
#include "groups/keyword_id.h"
#include "groups/record_group.h"

namespace tellurin::file_transfer {

using R = FILE_TRANSFER_RECORD;

// The three groups hold the same record type, so the host type in the record decides to which of
// them it belongs.
template <TransferHost Host>
bool is_for(const R& record) {
    return record.host_type == Host;
}

// Limits the value to 1 to 3 for a Qe host and 1 to 4 for the others. The table holds the function
// itself, so the record's host type must be set before this row is parsed.
constexpr Codec record_format(const R& record) {
    return choice(1, record.host_type == TransferHost::Qe ? 3 : 4);
}

// Used for the record length and both block sizes, which therefore share the limit of 32760.
constexpr Codec length = decimal_text(0, 32760).terminated();
constexpr Codec space = decimal_text(0, 99999).terminated();
// The common base of the two codecs below. It bounds the number; each of them then adds a check
// against its own set of code pages and words to describe that set.
constexpr Codec code_page = decimal_text(0, last_code_page).terminated().trimmed();
constexpr Codec host_code_page = code_page.checked_by(is_host_code_page).in_words(host_code_pages_in_words);
constexpr Codec pc_code_page = code_page.checked_by(is_pc_code_page).in_words(pc_code_pages_in_words);
// The word has 16 characters, too many for the 1 to 8 of a name, so it needs to be allowed apart.
constexpr Codec host_command = text(upper(CharClass::NameCharacters), 1, 8).terminated().or_word("QOX_HOST_PROGRAM");

// clang-format off
inline constexpr Field<R> fields[] = {
    {"NAME",                  at<&R::name>,                  text(upper(CharClass::NameCharacters), 1, 8)},
    {"COMMENT",               at<&R::comment>,               comment()},
    {"ASCII",                 at<&R::ascii>,                 yes_no_word()},
    {"CRLF_SEPARATOR",        at<&R::crlf_separator>,        yes_no_word()},
    {"HOST_CODE_PAGE",        at<&R::host_code_page>,        host_code_page},
    {"PC_CODE_PAGE",          at<&R::pc_code_page>,          pc_code_page},
    {"HOST_FT_COMMAND",       at<&R::host_ft_command>,       host_command},
    {"ONE_TO_ONE_CHAR_MAP",   at<&R::one_to_one_char_map>,   yes_no_word(), single_byte_countries},
    {"APPEND",                at<&R::append>,                yes_no_word()},
    {"LOGICAL_RECORD_LENGTH", at<&R::logical_record_length>, length},
    {"RECORD_FORMAT",         at<&R::record_format>,         record_format},
    {"HOST_BLOCK_SIZE",       at<&R::host_block_size>,       length},
    {"SPACE_QUANTITY",        at<&R::space_quantity>,        space},
    {"SPACE_INCREMENT",       at<&R::space_increment>,       space},
    {"SPACE_UNITS",           at<&R::space_units>,           coded(1, {1, 3, 2, 4})},
    {"AVERAGE_BLOCK_SIZE",    at<&R::average_block_size>,    length},
};
// clang-format on

inline constexpr RecordGroup<R> krv_group{fields, R::default_krv_name, is_for<TransferHost::Krv>};
// All three groups use one table, so a row added there reaches each of them; record_format handles
// the one limit that differs by host.
inline constexpr RecordGroup<R> qe_group{fields, R::default_qe_name, is_for<TransferHost::Qe>};
inline constexpr RecordGroup<R> nepx_group{fields, R::default_nepx_name, is_for<TransferHost::Nepx>};

// Returns a reference to one of the constants above, so callers own nothing.
constexpr const RecordGroup<R>& group(KeywordId id) {
    if (id == KeywordId::FtKrv) return krv_group;
    // An id that is neither FtKrv nor FtQe ends up at nepx_group, without an error. Callers must
    // pass an id of these three groups.
    return id == KeywordId::FtQe ? qe_group : nepx_group;
}

}  // namespace tellurin::file_transfer
