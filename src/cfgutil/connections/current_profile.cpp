#include "cfgutil/connections/current_profile.h"

#include "cfgutil/conversions.h"
#include "cfgutil/data_files.h"
#include "formats/dlc_records.h"
#include "formats/session_records.h"
#include "formats/workstation_items.h"
#include "profile/client.h"

namespace tellurin::connections {
namespace {

Outcome<> read_summary(ProfileHandle profile, CONTROL_INFO& control) {
    const auto services = profile.read_entry<SERVICE_LOAD_ITEM>(SERVICE_LOAD_ITEM::type);
    if (!services) return Failure::NoSummaryEntry;
    PROFILE_SUMMARY_RECORD& summary = *TRY(add<PROFILE_SUMMARY_RECORD>(control));
    summary.first_lock_value = services->first_lock_value;
    summary.second_lock_value = services->second_lock_value;
    summary.locked = services->is_locked();
    summary.loads_sna = static_cast<uint8_t>(services->load_sna_appc);

    const auto workstation = profile.read_entry<WORKSTATION_ITEM>(WORKSTATION_ITEM::type);
    if (!workstation) return Failure::NoWorkstationEntry;
    summary.is_server = workstation->level == WorkstationLevel::Server;
    return {};
}

SnaName lan_dlc_name(LanKind kind) {
    if (kind == LanKind::PcNet) return dlc::pc_network;
    return kind == LanKind::Kolvanet ? dlc::kolvanet : dlc::token_ring;
}

Outcome<> read_lan_adapters(ProfileHandle profile, CONTROL_INFO& control) {
    const auto item = profile.read_entry<LAN_DLC_ITEM>(LAN_DLC_ITEM::type);
    for (uint8_t number = 0; item && number < std::size(item->adapters); ++number) {
        const LAN_ADAPTER_ENTRY& entry = item->adapters[number];
        if (!entry.is_configured()) continue;
        ADAPTER_RECORD& adapter = *TRY(add_adapter(control, lan_dlc_name(entry.adapter_type), number));
        adapter.free_link = entry.free_link == YesNo::Yes;
        adapter.connection_network_name.assign(entry.casm_lan_id.until_nul());
    }
    return {};
}

Outcome<> add_twinax_adapter(CONTROL_INFO& control, const TWINAX_DLC_RECORD&) {
    TRY(add_adapter(control, dlc::twinax, 0));
    return {};
}

Outcome<> add_sdlc_adapter(CONTROL_INFO& control, const SDLC_DLC_RECORD& record) {
    ADAPTER_RECORD& adapter = *TRY(add_adapter(control, dlc::sdlc, record.adapter_number));
    adapter.free_link = record.free_link == YesNo::Yes;
    adapter.over_isdn = (record.flags & SDLC_DLC_RECORD::Isdn) != 0;
    adapter.line_count = static_cast<uint8_t>(record.dedicated_logical_adapters);
    const SdlcLineType line =
        record.line_type == SdlcLineType::Switched ? SdlcLineType::Switched : SdlcLineType::Leased;
    adapter.sdlc_line_type = static_cast<uint8_t>(line);
    return {};
}

Outcome<> add_idlc_adapter(CONTROL_INFO& control, const IDLC_DLC_RECORD& record) {
    ADAPTER_RECORD& adapter = *TRY(add_adapter(control, dlc::idlc, record.adapter_number));
    adapter.free_link = record.free_link == YesNo::Yes;
    adapter.line_count = record.dedicated_logical_adapters;
    return {};
}

Outcome<> add_x25_adapter(CONTROL_INFO& control, const X25_DLC_RECORD& record) {
    ADAPTER_RECORD& adapter = *TRY(add_adapter(control, dlc::x25, unknown_adapter_number));
    adapter.x25_link_name = record.name;
    adapter.free_link = record.free_link == YesNo::Yes;
    return {};
}

Outcome<> add_if_remote_sna(CONTROL_INFO& control, const X25_DIRECTORY_RECORD& record) {
    if (record.kind != X25DirectoryKind::Remote || record.sna_entry_type == YesNo::No) return {};
    return add_x25_directory_entry(control, record);
}

Outcome<> add_if_3270_display(CONTROL_INFO& control, const EMULATOR_SESSION_RECORD& session) {
    if (session.kind != SessionKind::Host3270ByNau || session.session_type != SessionType::Display) return {};
    LU_3270_ENTRIES* entries = control.verbs<LU_3270_ENTRIES>().first();
    if (!entries) {
        entries = TRY(add<LU_3270_ENTRIES>(control));
        entries->names_lua_lus = control.verbs<PROFILE_SUMMARY_RECORD>().first()->is_server;
    }
    if (entries->count == LU_3270_ENTRIES::capacity) return Failure::NoStorage;
    const size_t index = entries->count++;
    entries->lu_names[index] = session.long_session_name;
    entries->lua_lu_names[index] = session.lua_lu_name;
    entries->link_names[index] = in_ascii(session.host_link_name);
    entries->nau_addresses[index] = static_cast<uint8_t>(session.nau_address);
    return {};
}

/// A set that cannot be listed, like a record that cannot be read, is passed over.
template <class Record>
Outcome<> convert_all(ProfileHandle profile, CONTROL_INFO& control,
                      Outcome<> (*convert)(CONTROL_INFO&, const Record&)) {
    const auto rows = profile.list_records(Record::type, {.with_protected = true});
    for (const ListRow& row : *rows) {
        if (const auto record = profile.read_record<Record>(Record::type, row.key)) TRY(convert(control, *record));
    }
    return {};
}

Outcome<> read_and_close(Profile profile, CONTROL_INFO& control) {
    TRY(read_summary(profile, control));
    TRY(read_lan_adapters(profile, control));
    TRY(convert_all(profile, control, add_twinax_adapter));
    TRY(convert_all(profile, control, add_sdlc_adapter));
    TRY(convert_all(profile, control, add_idlc_adapter));
    TRY(convert_all(profile, control, add_x25_adapter));
    TRY(convert_all(profile, control, add_if_remote_sna));
    TRY(convert_all(profile, control, add_x25_link));
    TRY(convert_all(profile, control, add_x25_name));
    TRY(convert_all(profile, control, add_x25_port));
    TRY(convert_all(profile, control, add_if_3270_display));
    if (!profile.reset_records()) return Failure::NotReset;
    if (!profile.close()) return Failure::NotClosed;
    return {};
}

Outcome<> read_dlc_profiles(CONTROL_INFO& control) {
    const auto name = search_dpath(luprof_file_name);
    if (!name) {
        control.error(Apn::DlcFileNotFound);
        return Failure::NoDlcFile;
    }
    const InputFile file = open_dlc_file(*name, control);
    if (!file) return Failure::NotOpened;
    for (const LUPROF_DLC_LINE& line : TRY(read_dlc_lines(*file, control))) {
        DLC_PROFILE_RECORD& dlc_profile = *TRY(add_dlc_profile(control, line));
        dlc_profile.adapter_limit = static_cast<uint8_t>(decimal_in(line.adapter_limit.view()));
        dlc_profile.loaded = true;
    }
    return {};
}

Outcome<> read_connections(Profile profile, CONTROL_INFO& control) {
    TRY(read_and_close(std::move(profile), control));
    TRY(read_dlc_profiles(control));
    link_x25_records(control);
    return {};
}

}  // namespace

Outcome<> read_current_profile(std::string_view file_name, CONTROL_INFO& control) {
    control.clear(VerbList::Adapters, VerbList::Records212);
    auto profile = Profile::open(file_name, ProfileMode::Read, LevelMatch::AtLeast);
    if (!profile) {
        control.error(Apn::ProfileNotOpened, {static_cast<int16_t>(profile.word())});
        return Failure::NotOpened;
    }
    const Outcome<> outcome = read_connections(*std::move(profile), control);
    if (!outcome) control.error(Apn::ProfileNotUsable);
    return outcome;
}

}  // namespace tellurin::connections
