// Questions to the installer's parameter block.
#pragma once

#include <tellurin/respdrv.h>

#include <string>
#include <string_view>

namespace tellurin {

/// Stores a text in one of the block's buffers, as much of it as fits.
void store_text(char* buffer, std::string_view text);

inline bool has_flag(const RUX_PARAMETERS& block, uint16_t flag) {
    return (block.flags & flag) != 0;
}

inline bool product_is_installed(const RUX_PARAMETERS& block) {
    return block.product_status != 0 && (block.product_status & RUX_STATUS_REMOVED) == 0;
}

/// "C:\VNT\INSTALL", which takes what a run cannot file, and the work directory below it.
std::string install_directory(const RUX_PARAMETERS& block);
std::string work_directory(const RUX_PARAMETERS& block);

enum class DriveKind { Unknown, Target, Fixed, Removable };

/// What the drive table says; only a `Target` drive can take the product.
DriveKind kind_of_drive(const RUX_PARAMETERS& block, char letter);

/// The letters of the drives whose medium nobody could be asked for: the removable ones, in a run without a window.
std::string unattended_removable_drives(const RUX_PARAMETERS& block);

/// Whether a keyword may name this drive. A refusal is reported, with the keyword and its value.
bool check_named_drive(const RUX_PARAMETERS& block, std::string_view path, std::string_view keyword,
                       std::string_view value);

struct DriveState {
    uint16_t state = RUX_DRIVE_EMPTY;
    uint16_t kind = 0;

    bool holds_earlier_release() const {
        return state == RUX_DRIVE_FIRST_RELEASE || state == RUX_DRIVE_PREVIOUS_RELEASE;
    }
    bool holds_current_release() const { return state == RUX_DRIVE_CURRENT_RELEASE; }
};

DriveState GET_DRIVE_STATE(const RUX_PARAMETERS& block, char letter);

}  // namespace tellurin
