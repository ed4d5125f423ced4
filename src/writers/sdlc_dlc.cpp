/*
 * Applies an SDLC group through the general record writer, with two additions: adapter numbers
 * from a certain one up are held to ISDN and a leased line, and a switched line may need a repoll
 * count.
 */
#include "groups/sdlc_dlc.h"

#include "writers/record_writer.h"

namespace tellurin {
namespace {

class SdlcWriter : public RecordWriter<SDLC_DLC_RECORD> {
public:
    using RecordWriter::RecordWriter;

private:
    bool is_isdn_only() const { return draft.adapter_number >= SDLC_DLC_RECORD::first_isdn_only_adapter; }
    bool is_isdn() const { return draft.flags & SDLC_DLC_RECORD::Isdn; }

    /// The higher adapters are channels of an ISDN adapter, whatever the record started as and the group says.
    void force_isdn_settings() {
        if (!is_isdn_only()) return;
        draft.flags |= SDLC_DLC_RECORD::Isdn;
        draft.line_type = SdlcLineType::Leased;
    }

    void prepare() override { force_isdn_settings(); }

    void after_value(std::string_view subkeyword) override {
        if (!is_isdn_only()) return;
        // Both reports have to come before the settings are forced, which would wipe out the
        // difference. They do not fail the group, so it is stored with the forced values.
        if (!is_isdn()) report(Msg::ValueOverridden, subkeyword, "1");
        if (draft.line_type != SdlcLineType::Leased) report(Msg::ValueOverridden, subkeyword, "2");
        force_isdn_settings();
    }

    void check() override {
        // A count of 0 is refused on a switched line unless the role is Secondary; a leased line
        // passes with any count.
        if (draft.line_type == SdlcLineType::Switched && draft.link_station_role != StationRole::Secondary &&
            draft.xid_repoll_count == 0) {
            fail(Msg::RepollCountNeeded);
        }
    }
};

}  // namespace

void APPLY_SDLC_DLC(ProfileChange& change, const RESPONSE_SECTION& section) {
    SdlcWriter(change, section, sdlc_dlc::group).apply();
}

}  // namespace tellurin
