#pragma once

#include <tellurin/respdrv.h>

#include <array>
#include <optional>

#include "host/error.h"

namespace tellurin::installer {

/// The drives of the root, and what each holds of the product. A: and B: count as removable, present or not.
class DriveSurvey {
public:
    DriveSurvey() = default;
    DriveSurvey(const DriveSurvey&) = delete;
    DriveSurvey& operator=(const DriveSurvey&) = delete;

    host::Result<> look_at_drives();

    /// The block then points into this object.
    void describe_in(RUX_PARAMETERS& block) const;

    /// The drive of the product that PATH leads to, or else of any that is installed.
    std::optional<char> product_drive() const;

private:
    host::Result<> add_drive(char letter);

    DRIVE_TABLE table_{};
    std::array<DRIVE_STATE_NODE, RUX_DRIVE_COUNT> products_{};
    size_t product_count_ = 0;
};

}  // namespace tellurin::installer
