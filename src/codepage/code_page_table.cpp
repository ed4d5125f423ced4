/*
 * Gives the table of character ids for a code page, either from the built-in arrays or from a .CPT
 * file in the reader's directory. open() first loads the shipped character names with their
 * numbers; read() then picks the source of the table, and parse() turns a file's words into ids
 * one by one. Names that no shipped message has get new ids, which the reader keeps between calls,
 * so the tables to be compared must come from the same reader.
 */
#include "codepage/code_page_table.h"

#include "base/drive_path.h"
#include "host/country.h"
#include "host/file.h"
#include "host/messages.h"
#include "messages/ovkbind.h"
#include "probe/probe.h"

namespace tellurin::codepage {
namespace {

constexpr std::string_view names_file = "OVKGC.MSG";
constexpr size_t longest_name = 40;

struct BuiltInPage {
    uint16_t page;
    CharacterId ids[byte_values];
};

constexpr BuiltInPage built_in_pages[] = {
#include "built_in_code_pages.inc"
};

std::optional<CODE_PAGE_TABLE> built_in_table(uint16_t page) {
    for (const BuiltInPage& built_in : built_in_pages) {
        if (built_in.page != page) continue;
        CODE_PAGE_TABLE table;
        for (const CharacterId id : built_in.ids) table.add(id);
        return table;
    }
    return std::nullopt;
}

Ovk message_for(BUILD_SUBCODE subcode) {
    switch (subcode) {
    case BUILD_PAGE_UNSUPPORTED: return Ovk::CodePageUnsupported;
    case BUILD_FILE_MISSING: return Ovk::TableFileMissing;
    case BUILD_TOO_FEW_RECORDS: return Ovk::TableFileTooShort;
    case BUILD_TOO_MANY_RECORDS: return Ovk::TableFileTooLong;
    case BUILD_TOO_MANY_NAMES: return Ovk::TooManyCharacterNames;
    case BUILD_FILE_UNREADABLE: break;
    }
    return Ovk::TableFileUnreadable;
}

BUILD_RESULT system_error(host::Error error, std::string_view file) {
    probe::trace_failure("read", error, file);
    return {.code = BUILD_SYSTEM_ERROR, .system_code = to_number(error)};
}

}  // namespace

// The byte value is the count of ids added so far, so callers must stop at byte_values entries or
// the cast would wrap to 0. If bytes 0x10, 0x20 and 0x30 have one id and the last two are
// preferred, byte_for() gives 0x10 at first, then 0x20, and stays there.
void CODE_PAGE_TABLE::add(CharacterId id, bool preferred) {
    const auto byte = static_cast<uint8_t>(size_++);
    ids_[byte] = id;
    // Many bytes may have no character, so none of them can stand for it in the other direction.
    if (id == no_character) return;
    if (!bytes_[id] || (preferred && !has_preferred_[id])) bytes_[id] = byte;
    has_preferred_[id] |= preferred;
}

Built<TableReader> TableReader::open(std::string directory) {
    DBCS_INIT();
    TableReader reader(std::move(directory));
    for (CharacterId id = 0; id < most_shipped_names; ++id) {
        const auto name = host::fetch_text(names_file, id);
        // Numbers without a message are gaps in the shipped range, not errors.
        if (name.failed_with(host::Error::MessageNotFound)) continue;
        if (!name) return system_error(name.error(), names_file);
        // Names are kept in upper case and cut to longest_name, the same as the words of a table
        // file, or the lookup would miss them. Of two equal names the lower number stays, as
        // emplace does not replace.
        reader.ids_.emplace(DBCS_STRUPR(whole_characters(*name, longest_name)), id);
    }
    return reader;
}

Built<CODE_PAGE_TABLE> TableReader::read(uint16_t page, BUILD_SLOT slot) {
    const std::string path = join_path(directory_, decimal(page, 3) + ".CPT");
    const auto refuse = [&](BUILD_SUBCODE subcode, uint16_t system_code = 0) {
        probe::log_message({}, message_id(message_for(subcode)), {path});
        // The slot is added to the subcode and also reported on its own, so a caller can tell
        // which of the two tables was refused.
        return BUILD_RESULT{BUILD_TABLE_ERROR, static_cast<uint16_t>(to_number(subcode) + to_number(slot)), system_code,
                            static_cast<uint16_t>(slot)};
    };

    const auto built_in = built_in_table(page);
    if (!built_in && !is_user_page(page)) return refuse(BUILD_PAGE_UNSUPPORTED);

    const auto file = host::File::open(path, {host::Access::Read, host::Sharing::DenyWrite});
    if (!file && !host::is_missing(file.error())) return refuse(BUILD_FILE_UNREADABLE, host::code_of(file));
    if (!file && !built_in) return refuse(BUILD_FILE_MISSING);
    // A table file takes precedence over a built-in page of the same number; the built-in one
    // serves when the file is missing.
    if (!file) return *built_in;

    const auto text = file->read_all();
    if (!text) return system_error(text.error(), path);
    const auto table = parse(DBCS_STRUPR(*text));
    if (!table) return refuse(table.error());
    return *table;
}

Result<CODE_PAGE_TABLE, BUILD_SUBCODE> TableReader::parse(std::string_view file) {
    const std::string blanks = concat(" \t\r", dbcs_present() ? double_byte_blank : std::string_view());
    CODE_PAGE_TABLE table;
    for (std::string_view line : split_lines(file)) {
        const auto word = DBCS_STRTOK(line, blanks);
        if (!word) continue;
        // This is checked before the add, so a surplus word is refused instead of wrapping round
        // to byte 0.
        if (table.size() == byte_values) return BUILD_TOO_MANY_RECORDS;

        std::string_view name = whole_characters(*word, longest_name);
        const bool preferred = DBCS_STRRCHR(name, '*') == name.size() - 1;
        if (preferred) name.remove_suffix(1);
        const auto id = id_for(name);
        if (!id) return BUILD_TOO_MANY_NAMES;
        table.add(*id, preferred);
    }
    if (table.size() < byte_values) return BUILD_TOO_FEW_RECORDS;
    return table;
}

std::optional<CharacterId> TableReader::id_for(std::string_view name) {
    if (const auto known = ids_.find(name); known != ids_.end()) return known->second;
    // New ids run from 510 to 637, which leaves room for 128 added names over all files of one
    // reader. The arrays of CODE_PAGE_TABLE have most_names elements, so 638 would lie outside
    // them.
    if (next_id_ == most_names) return std::nullopt;
    return ids_.emplace(name, next_id_++).first->second;
}

}  // namespace tellurin::codepage
