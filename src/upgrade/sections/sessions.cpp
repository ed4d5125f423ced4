#include "upgrade/sections/sessions.h"

namespace tellurin::upgrade {

SessionConverter::SessionConverter(const Conversion& conversion)
    : conversion_(conversion),
      common_(conversion.log.require(conversion.target.read_base_record<EMULATOR_COMMON_RECORD>(Session::type))),
      workstation_(conversion.old_entry<Workstation>(EntryType::Workstation)),
      old_color_sets_(conversion.old_records(EntryType::ColorSet)) {}

bool SessionConverter::starts_by_itself(Workstation::Emulator emulator, size_t slot) const {
    return workstation_.start_emulators == 1 && workstation_.load_emulator[emulator] == 1 &&
           (workstation_.start_all_sessions[emulator] == 1 ||
            !workstation_.started_sessions[emulator][slot].is_blank());
}

const OldRecord* SessionConverter::old_color_set(const ProfileName& name) const {
    for (const OldRecord& set : old_color_sets_) {
        if (set.key == name.view()) return &set;
    }
    return nullptr;
}

void SessionConverter::write_common() const {
    conversion_.log.require(conversion_.target.replace_base_record(Session::type, bytes_of(common_)));
}

}  // namespace tellurin::upgrade
