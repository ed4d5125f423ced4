#include "groups/idlc_dlc.h"

#include "writers/record_writer.h"

namespace tellurin {
namespace {

class IdlcWriter : public RecordWriter<IDLC_DLC_RECORD> {
public:
    using RecordWriter::RecordWriter;

private:
    void check() override { require(draft.isdn_incoming_dir, "ISDN_INCOMING_DIR"); }
};

}  // namespace

void APPLY_IDLC_DLC(ProfileChange& change, const RESPONSE_SECTION& section) {
    IdlcWriter(change, section, idlc_dlc::group).apply();
}

}  // namespace tellurin
