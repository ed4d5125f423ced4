/*
 * Applies a section through the common RecordWriter, with no rules added here.
 */
#include "groups/twinax_dlc.h"

#include "writers/record_writer.h"

namespace tellurin {

void APPLY_TWINAX_DLC(ProfileChange& change, const RESPONSE_SECTION& section) {
    RecordWriter(change, section, twinax_dlc::group).apply();
}

}  // namespace tellurin
