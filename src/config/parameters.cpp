/*
 * Answers questions about drives and directories from the installer's parameter block. The drive
 * table tells what a drive may be used for, and the checks on keywords and unattended runs build
 * on that answer. A separate linked list tells which release a drive holds.
 */
#include "config/parameters.h"

#include <algorithm>
#include <span>

#include "base/text.h"
#include "response/reporter.h"

namespace tellurin {

namespace {

// Drives are numbered from 0 for A, so 2 matches both 'C' and 'c'.
bool is_drive(uint16_t index, char letter) {
    return index + 'A' == to_upper(letter);
}

}  // namespace

// `buffer` must have room for `RUX_BUFFER_SIZE` characters, since that size is assumed, not
// passed.
void store_text(char* buffer, std::string_view text) {
    copy_c_text({buffer, RUX_BUFFER_SIZE}, std::string(text));
}

std::string install_directory(const RUX_PARAMETERS& block) {
    return concat(to_upper(block.boot_drive), R"(:\VNT\INSTALL)");
}

std::string work_directory(const RUX_PARAMETERS& block) {
    return install_directory(block) + R"(\TLRI)";
}

DriveKind kind_of_drive(const RUX_PARAMETERS& block, char letter) {
    const DRIVE_TABLE* table = block.drive_table;
    // Without a table nothing is known against a drive, so every letter passes as a target.
    if (!table) return DriveKind::Target;
    // The cap keeps the loop inside the array if `count` is larger.
    for (const DRIVE_TABLE_ROW& row : std::span(table->rows, std::min<size_t>(table->count, RUX_DRIVE_COUNT))) {
        if (!is_drive(row.drive, letter)) continue;
        // Tested before `usable`, so a removable drive is never reported as a target.
        if (row.removable) return DriveKind::Removable;
        return row.usable ? DriveKind::Target : DriveKind::Fixed;
    }
    return DriveKind::Unknown;
}

std::string unattended_removable_drives(const RUX_PARAMETERS& block) {
    std::string letters;
    if (!has_flag(block, RUX_FLAG_NO_WINDOW)) return letters;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (kind_of_drive(block, letter) == DriveKind::Removable) letters += letter;
    }
    return letters;
}

bool check_named_drive(const RUX_PARAMETERS& block, std::string_view path, std::string_view keyword,
                       std::string_view value) {
    // An empty path becomes '\0', which matches no row and so counts as unknown whenever there is
    // a table. A `Fixed` drive passes this check; callers that need a target must ask
    // `kind_of_drive`.
    const DriveKind kind = kind_of_drive(block, path.empty() ? '\0' : path.front());
    if (kind == DriveKind::Unknown) {
        REPORT_MESSAGE(Msg::UnknownDrive, {path.substr(0, 2)});
        return false;
    }
    if (kind == DriveKind::Removable && has_flag(block, RUX_FLAG_NO_WINDOW)) {
        REPORT_MESSAGE(Msg::RemovableDrive, {keyword, value});
        return false;
    }
    return true;
}

DriveState GET_DRIVE_STATE(const RUX_PARAMETERS& block, char letter) {
    for (const DRIVE_STATE_NODE* node = block.drive_states; node; node = node->next) {
        if (is_drive(node->drive, letter)) return {node->state, node->kind};
    }
    // A drive that is not listed counts as empty, by the defaults of `DriveState`.
    return {};
}

}  // namespace tellurin
