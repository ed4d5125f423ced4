/*
 * Applies a LAN group to one adapter's entry in a configuration item that holds an array of them.
 * Loading reads the whole item and copies the chosen entry to the draft; writing puts the draft
 * back and stores the item whole, so the other adapters' entries keep their values.
 */
#include "groups/lan_dlc.h"

#include "base/text.h"
#include "writers/group_writer.h"

namespace tellurin {
namespace {

class LanWriter : public GroupWriter<lan_dlc::Adapter> {
public:
    LanWriter(ProfileChange& change, const RESPONSE_SECTION& section)
        : GroupWriter(change, section, lan_dlc::fields, CopyRule::Refused) {}

private:
    size_t adapter_number() const { return name_key().is_given() ? name_key().bytes()[0] : 0; }
    LAN_ADAPTER_ENTRY& entry() { return item_.adapters[adapter_number()]; }

    void delete_definition() override { RESET_LAN_ADAPTER(); }

    /// The item stays, so the adapter's entry goes back to the default.
    void RESET_LAN_ADAPTER() {
        load_draft();
        if (failed()) return;
        if (origin_.is_new() || !entry().is_configured()) return fail(Msg::NothingToDelete);
        const auto defaults = change().defaults->read<LAN_DLC_ITEM>();
        if (!succeeded(defaults)) return;
        entry() = defaults->adapters[adapter_number()];
        set_flag(entry().flags, LAN_ADAPTER_ENTRY::Configured, false);
        write(item_, origin_);
    }

    void load_draft() override {
        // Without a usable NAME the key is not given, so nothing stored is read and the item
        // starts from the default one.
        origin_ = start(item_, {name_key().is_given() ? FieldValue("") : FieldValue()});
        draft.entry = entry();
    }

    void check() override { require(draft.entry.casm_lan_id, "CASM_LAN_ID"); }

    void write_draft() override {
        LAN_ADAPTER_ENTRY& changed = draft.entry;
        // Tested before the flag is set below, so the size is filled in only when the adapter is
        // first configured; a later change keeps the stored one.
        if (!changed.is_configured() && changed.adapter_type == LanKind::Kolvanet &&
            !section().has("MAX_I_FIELD_SIZE")) {
            changed.max_i_field_size.assign(concat(lan_dlc::largest_i_field(LanKind::Kolvanet)));
        }
        changed.flags |= LAN_ADAPTER_ENTRY::Configured;
        entry() = changed;
        write(item_, origin_);
    }

    LAN_DLC_ITEM item_{};
    Origin<LAN_DLC_ITEM> origin_;
};

}  // namespace

void APPLY_LAN_DLC(ProfileChange& change, const RESPONSE_SECTION& section) {
    LanWriter(change, section).apply();
}

}  // namespace tellurin
