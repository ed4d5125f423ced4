// NODEDEF's entries for the connection data.
#include <tellurin/nodedef.h>

#include "base/entry.h"
#include "cfgutil/connections/current_profile.h"
#include "cfgutil/connections/older_profile.h"

using namespace tellurin;
using namespace tellurin::connections;

namespace {

template <class Body>
uint16_t reader_entry(Body&& body) {
    return guarded_entry<uint16_t>(NODEDEF_NO_VERB_STORAGE, [&] {
        const Outcome<> outcome = body();
        return outcome ? uint16_t{NODEDEF_OK} : to_number(outcome.error());
    });
}

}  // namespace

uint16_t PARSE_LANCIA3_FILE(BUFFERED_FILE* profile, BUFFERED_FILE* dlc_file, uint16_t skip_adapters,
                            uint16_t with_verbs, CONTROL_INFO* control) {
    if (!profile || !control) return NODEDEF_READ_FAILED;
    const OlderOptions options{.with_adapters = skip_adapters == 0, .with_verbs = with_verbs != 0};
    return reader_entry([&] { return read_older_profile(*profile, dlc_file, options, *control); });
}

uint16_t READ_LANCIA4_FILE(const char* profile_name, CONTROL_INFO* control) {
    if (!profile_name || !control) return NODEDEF_OPEN_FAILED;
    return reader_entry([&] { return read_current_profile(c_text(profile_name), *control); });
}

uint16_t READ_LANCIA_X25_ENTRIES(const char* profile_name, CONTROL_INFO* control) {
    if (profile_name && control) {
        // The DLC profiles are not kept: they are freed as READ_LANCIA4_FILE frees them.
        for (auto list = to_number(VerbList::Adapters); list <= to_number(VerbList::Records212); ++list) {
            if (VerbList{list} != VerbList::DlcProfiles) control->set_aside(VerbList{list});
        }
    }
    return READ_LANCIA4_FILE(profile_name, control);
}
