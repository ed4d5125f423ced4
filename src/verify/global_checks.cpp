/*
 * Brings the usage flags in the profile header into line with the adapters and links that the
 * configuration defines, and reports two conflicts: an X.25 DLC that no used link refers to, and
 * twinax adapter memory that overlaps the session adapter's. VERIFY_GLOBAL runs the steps, which
 * share the Context; the record lists and the X.25 findings must be in it beforehand, and the
 * flags are left in its header.
 */
#include "formats/session_records.h"
#include "verify/common.h"
#include "verify/steps.h"

namespace tellurin::verify {
namespace {

struct LanUse {
    LanKind kind;
    AdapterUse adapters[2];
};

constexpr LanUse lan_uses[] = {
    {LanKind::TrNet, {AdapterUse::Lan0Kind3, AdapterUse::Lan1Kind3}},
    {LanKind::PcNet, {AdapterUse::Lan0Kind2, AdapterUse::Lan1Kind2}},
    {LanKind::Kolvanet, {AdapterUse::Lan0Kind6, AdapterUse::Lan1Kind6}},
};

struct MemoryRange {
    uint32_t start;  ///< 0 when the adapter has no memory
    uint32_t length;
};

constexpr uint32_t twinax_memory_size = 0x1880;
constexpr uint32_t session_adapter_memory_size = 0x2000;

bool overlap(MemoryRange a, MemoryRange b) {
    // Ranges are half open, so neighbours that touch do not overlap. Start 0xC8000 with length
    // 0x1880 ends at 0xC9880: a range from 0xC9000 overlaps it, one from 0xCA000 does not.
    return a.start != 0 && b.start != 0 && a.start < b.start + b.length && b.start < a.start + a.length;
}

void note_lan_adapters(Context& context) {
    bool any_in_use = false;
    for (size_t number = 0; number < std::size(context.lan.adapters); ++number) {
        const LAN_ADAPTER_ENTRY& adapter = context.lan.adapters[number];
        for (const LanUse& use : lan_uses) {
            if (!adapter.is_configured() || adapter.adapter_type != use.kind) continue;
            // The number picks the adapter and its use alike, so the LAN item may have no more
            // than the two adapters that LanUse lists.
            context.header.adapters.set(use.adapters[number]);
            any_in_use = true;
        }
    }
    set_flag(context.header.workstation_features, workstation_feature::lan, any_in_use);
}

void note_sdlc_links(Context& context) {
    PROFILE_HEADER& header = context.header;
    const auto& links = context.listed(RecordType::SdlcDlc);
    for (const ListRow& link : links) {
        // The first byte of the key is the adapter number in binary, not a digit.
        if (link.key.starts_with('\0')) header.adapters.set(AdapterUse::Sdlc0);
        if (link.key.starts_with('\1')) header.adapters.set(AdapterUse::Sdlc1);
    }
    const size_t over_isdn = context.count_isdn_sdlc_links();
    set_flag(header.workstation_features, workstation_feature::sdlc_over_isdn, over_isdn != 0);
    // Set when at least one link does not run over ISDN: of 3 links with 2 over ISDN both flags
    // are set, of 2 with 2 just the ISDN one.
    set_flag(header.link_features, link_feature::sdlc, over_isdn != links.size());
}

void note_x25_links(Context& context) {
    PROFILE_HEADER& header = context.header;
    const bool has_x25 = header.network_features & network_feature::x25;
    const size_t links = has_x25 ? context.listed(RecordType::X25Link).size() : 0;
    const size_t over_isdn = has_x25 ? context.count_isdn_x25_links() : 0;
    set_flag(header.link_features, link_feature::x25_over_isdn, over_isdn != 0);
    set_flag(header.link_features, link_feature::x25, over_isdn != links);
}

void note_x25_adapters(Context& context) {
    const auto& used_links = context.x25.used_links;
    for (const ListRow& row : context.listed(RecordType::X25Dlc)) {
        const auto dlc = ProfileName::padded(row.key);
        for (size_t slot = 0; slot < used_links.size(); ++slot) {
            // A DLC can match several slots, so the loop goes on; slot 2 sets the flag two after
            // the first.
            if (used_links[slot] == dlc) context.header.adapters.set(to_number(AdapterUse::FirstX25Slot) + slot);
        }
        if (std::find(used_links.begin(), used_links.end(), dlc) == used_links.end()) {
            context.log.ISSUE_VERIFY_MESSAGE(Ovk::DlcUnused, {dlc.trimmed()});
        }
    }
}

void check_adapter_memory(Context& context, const TWINAX_DLC_RECORD& twinax) {
    if (!(context.header.application_features & application_feature::sessions_3270_by_terminal)) return;
    const auto sessions =
        context.log.require(context.profile.read_base_record<EMULATOR_COMMON_RECORD>(RecordType::EmulatorSession));
    // A location of zero stays zero when multiplied, and overlap takes that as no memory.
    if (overlap({twinax.shared_ram_location * memory_location_unit, twinax_memory_size},
                {sessions.shared_ram_location * memory_location_unit, session_adapter_memory_size})) {
        context.log.ISSUE_VERIFY_MESSAGE(Ovk::AdapterMemoryOverlaps, {NUMBER_TO_DECIMAL_TEXT(twinax.int_level, 1)});
    }
}

}  // namespace

void VERIFY_GLOBAL(Context& context) {
    context.log.enter(Module::Global);
    PROFILE_HEADER& header = context.header;
    header.adapters.set(AdapterUse::Twinax, context.twinax.has_value());
    set_flag(header.link_features, link_feature::twinax, context.twinax.has_value());
    set_flag(header.workstation_features, workstation_feature::idlc, context.has(RecordType::IdlcDlc));
    note_lan_adapters(context);
    note_x25_links(context);
    note_sdlc_links(context);

    note_x25_adapters(context);
    if (context.twinax) check_adapter_memory(context, *context.twinax);
}

}  // namespace tellurin::verify
