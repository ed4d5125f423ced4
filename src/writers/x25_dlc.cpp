/*
 * Applies a section through the common RecordWriter, with room for eight records.
 */
#include "groups/x25_dlc.h"

#include "writers/record_writer.h"

namespace tellurin {

void APPLY_X25_DLC(ProfileChange& change, const RESPONSE_SECTION& section) {
    RecordWriter(change, section, x25_dlc::group, {.most_records = 8}).apply();
}

}  // namespace tellurin
