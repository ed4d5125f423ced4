#include "callers/installer/drive_survey.h"

#include <span>

#include "base/drive_path.h"
#include "config/installed_product.h"
#include "formats/level_profile.h"
#include "formats/tl_ini.h"
#include "host/drives.h"
#include "host/files.h"
#include "tlinst/product_files.h"

namespace tellurin::installer {

namespace {

bool is_diskette_drive(char letter) {
    return letter < host::boot_drive;
}

/// The other drives are this process's own views of native directories.
bool lies_under_root(char letter) {
    return host::native_path(concat(letter, ":\\")).value_or("") == concat(host::root(), '/', letter);
}

host::Result<int> state_of(char letter) {
    const std::string directory = product_directory_on(letter);
    if (!TRY(host::is_present(directory))) return RUX_DRIVE_EMPTY;
    if (TRY(host::is_present(join_path(directory, tl_ini::file_name)))) return RUX_DRIVE_CURRENT_RELEASE;
    if (TRY(host::is_present(level_profile::path_on(host::boot_drive)))) return RUX_DRIVE_PREVIOUS_RELEASE;
    return TRY(host::is_present(join_path(directory, "OVK.PRO"))) ? RUX_DRIVE_FIRST_RELEASE : RUX_DRIVE_EMPTY;
}

host::Result<uint16_t> workstation_type_on(char letter) {
    const std::string settings = TRY(read_if_present(join_path(product_directory_on(letter), tl_ini::file_name)));
    const auto type = parse_decimal(trim(tl_ini::find(settings, tl_ini::workstation_type).value_or("")));
    const bool is_other = type && (*type == RUX_WORKSTATION_SERVER || *type == RUX_WORKSTATION_CLIENT);
    return static_cast<uint16_t>(is_other ? *type : int64_t{RUX_WORKSTATION_STANDALONE});
}

}  // namespace

host::Result<> DriveSurvey::look_at_drives() {
    for (char letter = 'A'; is_diskette_drive(letter); ++letter) TRY(add_drive(letter));
    for (const char letter : host::drives()) {
        if (!is_diskette_drive(letter)) TRY(add_drive(letter));
    }
    return {};
}

host::Result<> DriveSurvey::add_drive(char letter) {
    const auto drive = static_cast<uint16_t>(letter - 'A');
    const bool usable = !is_diskette_drive(letter) && lies_under_root(letter);
    table_.rows[table_.count++] = {drive, usable, is_diskette_drive(letter)};
    if (!usable) return {};

    const auto state = static_cast<uint16_t>(TRY(state_of(letter)));
    if (state == RUX_DRIVE_EMPTY) return {};
    const uint16_t kind = TRY(workstation_type_on(letter));
    if (product_count_ > 0) products_[product_count_ - 1].next = &products_[product_count_];
    products_[product_count_++] = {drive, state, kind, nullptr};
    return {};
}

void DriveSurvey::describe_in(RUX_PARAMETERS& block) const {
    block.drive_table = &table_;
    block.drive_states = product_count_ > 0 ? products_.data() : nullptr;
    for (const DRIVE_STATE_NODE& product : std::span(products_).first(product_count_)) {
        if (product.state == RUX_DRIVE_CURRENT_RELEASE) block.product_status = RUX_STATUS_CURRENT_RELEASE;
    }
}

std::optional<char> DriveSurvey::product_drive() const {
    const auto along_path = GET_TLLIB_DRIVE();
    std::optional<char> found;
    for (const DRIVE_STATE_NODE& product : std::span(products_).first(product_count_)) {
        const auto letter = static_cast<char>('A' + product.drive);
        if (!found || letter == along_path) found = letter;
    }
    return found;
}

}  // namespace tellurin::installer
