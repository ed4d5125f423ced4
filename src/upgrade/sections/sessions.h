// What the conversions of the two emulators share.
#pragma once

#include "formats/emulator_records.h"
#include "formats/older_emulators.h"
#include "formats/session_records.h"
#include "upgrade/sections/sections.h"

namespace tellurin::upgrade {

using Session = EMULATOR_SESSION_RECORD;
using Display = SESSION_DISPLAY_RECORD;
using Print = SESSION_PRINT_RECORD;
using Colors = EMULATOR_COLOR_RECORD;

class SessionConverter {
protected:
    using Workstation = older::WORKSTATION_SETTINGS;

    explicit SessionConverter(const Conversion& conversion);

    bool starts_by_itself(Workstation::Emulator emulator, size_t slot) const;
    /// Null when the old profile has none of that name.
    const OldRecord* old_color_set(const ProfileName& name) const;
    void write_common() const;

    const Conversion& conversion_;
    EMULATOR_COMMON_RECORD common_;

private:
    Workstation workstation_;
    std::vector<OldRecord> old_color_sets_;
};

}  // namespace tellurin::upgrade
