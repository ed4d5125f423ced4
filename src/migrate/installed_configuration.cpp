/*
 * Loads what the installed configuration defines into state.known, where the conversion of old
 * groups looks for existing links, sessions and keyboards. Both entry points pass through
 * prepare_and(), which gets the configuration ready and then runs the loader. Once run.names is
 * set, that preparation is not repeated. Links, gateway and control point come from the .NDF file,
 * sessions and keyboards from the profile. Copies are resolved after the installed entries have
 * been added, and a failure in preparing or loading raises the result to Stop.
 */
#include "migrate/installed_configuration.h"

#include <tellurin/liftcfg.h>

#include "base/drive_path.h"
#include "cfgutil/control_info.h"
#include "cfgutil/conversions.h"
#include "change/config_files.h"
#include "config/cfg_file.h"
#include "config/ndf_file.h"
#include "formats/profile_files.h"
#include "formats/session_records.h"
#include "formats/tl_ini.h"
#include "formats/verbs.h"
#include "groups/conversion.h"
#include "groups/keywords.h"
#include "groups/value_words.h"
#include "host/files.h"

namespace tellurin::migration {
namespace {

/// The parser has not seen the value yet.
std::optional<UpdateType> update_type_of(std::string_view value) {
    // A zero is ambiguous, since a text without any number gives it too. It therefore counts only
    // when the text is empty or starts with "0": "abc" is refused, "0" is accepted. The range is
    // checked before the cast, which would take any number.
    const int64_t number = leading_decimal(value);
    const bool is_number = number != 0 || value.empty() || value.starts_with('0');
    if (!is_number || number < 0 || number > to_number(UpdateType::Remove)) return std::nullopt;
    return static_cast<UpdateType>(number);
}

/// The verify of an upgraded configuration needs TL.INI, which an earlier release does not have. This is where an empty
/// one must stand in for it; nothing when there is no need, or no product directory yet.
std::optional<std::string> missing_settings_file(const RUX_PARAMETERS& block) {
    if (host::search_program_and_data_paths(tl_ini::file_name)) return std::nullopt;
    const std::string path = join_path(block.product_directory, tl_ini::file_name);
    // When it cannot be determined whether the file is there, it counts as present. The caller
    // writes to this path and deletes it afterwards, which must not happen to a real file.
    if (!host::exists(block.product_directory) || host::is_present(path).value_or(true)) return std::nullopt;
    return path;
}

// The empty settings file exists only around the LIFTCFG call. The upgrade result is examined
// after its removal, so it does not stay behind when the upgrade fails.
bool lift_profile(MIGRATION_STATE& state) {
    const auto stand_in = missing_settings_file(state.run.block);
    if (const auto created = stand_in ? host::write_file(*stand_in, "") : host::Result<>(); !created) {
        return state.findings.stop(Msg::FileNotWritten, {*stand_in, created.error()});
    }
    REPORT_MESSAGE(Msg::UpgradingForMigration);
    const std::string name = concat(state.run.names->name, profile_files::extension);
    // The control block wants a pointer to writable characters. The separate copy keeps the name
    // intact for the failure message.
    std::string changeable_name = name;
    UPGRADE_CONTROL_BLOCK upgrade{.configuration = changeable_name.data()};
    LIFTCFG(&upgrade);
    if (stand_in) ignore_failure(host::delete_file(*stand_in));

    if (upgrade.result == UPGRADE_DONE || upgrade.result == UPGRADE_NOT_NEEDED) return true;
    return state.findings.stop(upgrade_failure_message(upgrade.result), {name});
}

// The update type is checked before any file is prepared, so a bad value stops the migration with
// no configuration copied.
bool UPGRADE_CONFIGURATION(MIGRATION_STATE& state) {
    RunContext& run = state.run;
    if (run.names) return true;
    const auto type = update_type_of(state.scan.update_type);
    if (!type) {
        const std::string takes =
            concat("; it takes ", numbers_in_words(to_number(UpdateType::FilesOnly), to_number(UpdateType::Remove)));
        const std::string line = line_in_words(state.scan.update_type_line, state.scan.update_type_file);
        return state.findings.stop(Msg::InvalidValue,
                                   keyword_inserts("", "", keyword_name(KeywordId::UpdateType), takes, line));
    }
    run.block.install_type = install_type_of(*type);
    return PREPARE_CONFIG_FILES(run, state.scan.model_configuration, state.scan.user_configuration, *type) &&
           (run.created_from_template || lift_profile(state));
}

template <size_t N>
std::string text_of(const Text<N>& field) {
    return std::string(field.trimmed());
}

void load_links(const CONTROL_INFO& control, Definitions& known) {
    for (const LOGICAL_LINK_VERB& link : control.verbs<LOGICAL_LINK_VERB>()) {
        const ByteView address = link.destination_address;
        // The stored length is limited to the size of the field, because first() must not be asked
        // for more bytes than the view has.
        const size_t length = std::min<size_t>(link.destination_address_length, address.size());
        known.links.add_installed({
            .name = text_of(link.link_name),
            .address = {text_of(link.dlc_name), link.adapter_number, hex_bytes(address.first(length)),
                        text_of(link.x25_dir_entry_name)},
            .solicits_sscp = link.solicit_sscp_session != 0,
        });
    }
}

// A host address of 0 marks an LU that belongs to a pool. Such an LU gets a pool name and no host
// address; with 5 at the host it gets "5" and no pool.
WorkstationLu lu_of(const WORKSTATION_LU_ENTRY& entry) {
    const bool is_pooled = entry.nau_address_at_host == 0;
    return {.name = text_of(entry.lu_name),
            .host_link = text_of(entry.host_link_name),
            .nau_at_workstation = concat(entry.nau_address_at_workstation),
            .nau_at_host = is_pooled ? "" : concat(entry.nau_address_at_host),
            .pool = is_pooled ? padded_name(text_of(entry.pool_name)) : ""};
}

void load_gateway(const CONTROL_INFO& control, Definitions& known) {
    for (const GATEWAY_HOST_VERB& host : control.verbs<GATEWAY_HOST_VERB>()) {
        known.gateway_hosts.push_back(text_of(host.host_link_name));
    }
    for (const GATEWAY_WORKSTATION_VERB& verb : control.verbs<GATEWAY_WORKSTATION_VERB>()) {
        GATEWAY_WORKSTATION_NODE node{.link = text_of(verb.workstation_name),
                                      .dlc = text_of(verb.dlc_name),
                                      .comment = std::string(description_of(verb)),
                                      .installed = true};
        // A verb whose LU data yields no value still gives a node, with an empty list of LUs.
        const auto workstation = value_of<GatewayWorkstation>(verb).value_or(GatewayWorkstation{});
        for (const WORKSTATION_LU_ENTRY& entry : workstation.lus) node.lus.push_back(lu_of(entry));
        known.gateway_workstations.push_back(std::move(node));
    }
}

// Only fills gaps. What a response file group has already set is newer and wins: a noted "no" for
// host_fp_support stays even if the installed value is 1, because the optional then holds a value.
// Only the first control point verb is read, and without one nothing changes.
void load_control_point(const CONTROL_INFO& control, LocalControlPoint& known) {
    const LOCAL_CP_VERB* installed = control.verbs<LOCAL_CP_VERB>().first();
    if (!installed) return;
    if (!known.host_fp_support) known.host_fp_support = installed->host_fp_support != 0;
    if (known.host_fp_link.empty()) known.host_fp_link = text_of(installed->host_fp_link_name);
}

bool load_node_definitions(MIGRATION_STATE& state) {
    const auto file = NdfFile::OPEN_NDF_FILE(state.run.names->file(".NDF"), NdfMode::TextIfPresent);
    // A missing file is no failure: there are simply no node definitions to add. Any other reason
    // ends the load.
    if (!file) return file.error() == NdfFailure::Absent;
    load_links(file->control(), state.known);
    load_gateway(file->control(), state.known);
    load_control_point(file->control(), state.known.local_cp);
    return true;
}

// A session by terminal is known by its terminal number and has no host link; a session by NAU is
// the reverse. The host link name is not stored in ASCII, so it is tested for blanks in its stored
// form and converted only when it is used.
SESSION_NODE session_of(const EMULATOR_SESSION_RECORD& record) {
    const bool is_dft = record.kind == SessionKind::Host3270ByTerminal;
    return {.name = {record.letter},
            .emulation_type = std::string(is_dft ? dft_emulation : sna_emulation),
            .long_name = text_of(record.long_session_name),
            .host_link = is_dft || record.host_link_name.is_blank() ? "" : text_of(in_ascii(record.host_link_name)),
            .logical_terminal = is_dft ? concat(record.host_address) : "",
            .autostart = record.session_autostart ? "Y" : "N"};
}

template <class T>
bool succeeded(const CfgResult<T>& result, MIGRATION_STATE& state, KeywordId group) {
    if (!result) state.run.change.errors.REPORT_KEYWORD_ERROR(result.error().message, {group});
    return static_cast<bool>(result);
}

bool load_sessions(const CfgFile& profile, MIGRATION_STATE& state) {
    const auto records = profile.read_records<EMULATOR_SESSION_RECORD>();
    if (!succeeded(records, state, KeywordId::Session3270)) return false;
    // Two passes put all sessions by terminal before those by NAU, whatever their order in the
    // profile: a NAU session A and a terminal session B are added as B, A. Records of other kinds
    // are left out.
    for (const SessionKind kind : {SessionKind::Host3270ByTerminal, SessionKind::Host3270ByNau}) {
        for (const EMULATOR_SESSION_RECORD& record : *records) {
            if (record.kind == kind) state.known.sessions.add_installed(session_of(record));
        }
    }
    return true;
}

// The keyword selects both the kind of item to list and the list to fill, so the two must be
// chosen together.
bool load_keyboards(const CfgFile& profile, MIGRATION_STATE& state, KeywordId group) {
    const bool is_at = group == KeywordId::AtKeyboard;
    const auto names = profile.LIST_CFG_ITEMS(is_at ? ItemType::AtKeyboard : ItemType::EnhancedKeyboard);
    if (!succeeded(names, state, group)) return false;
    KeyboardList& keyboards = is_at ? state.known.at_keyboards : state.known.enhanced_keyboards;
    for (const std::string& name : *names) keyboards.add_installed(name);
    return true;
}

bool load_profile(MIGRATION_STATE& state) {
    const RunContext& run = state.run;
    auto profile =
        CfgFile::OPEN_CFG_FILE(run.names->file(profile_files::extension), CfgMode::Read, run.change.key.value_or(""));
    // The steps stop at the first failure. The profile is closed here only after all three loads
    // have worked, and a close that is not Ok fails the load as well.
    return profile && load_sessions(*profile, state) && load_keyboards(*profile, state, KeywordId::AtKeyboard) &&
           load_keyboards(*profile, state, KeywordId::EnhancedKeyboard) && profile->CLOSE_CFG_FILE() == StepResult::Ok;
}

// Some of the steps below merely return false. Raising Stop here makes each of those failures end
// the migration.
bool prepare_and(bool (*load)(MIGRATION_STATE&), MIGRATION_STATE& state) {
    if (UPGRADE_CONFIGURATION(state) && load(state)) return true;
    state.findings.raise(StepResult::Stop);
    return false;
}

}  // namespace

bool LOAD_EXISTING_NODE_DEFINITIONS(MIGRATION_STATE& state) {
    if (!prepare_and(load_node_definitions, state)) return false;
    // Has to follow the load, because the link that a COPY names may be an installed one.
    state.known.links.resolve_copies();
    return true;
}

bool LOAD_EXISTING_SESSIONS(MIGRATION_STATE& state) {
    // The mark is set only after a successful load. Copies are resolved on every call all the
    // same, since groups noted since the last call may have brought new ones.
    if (!state.sessions_loaded && !prepare_and(load_profile, state)) return false;
    state.sessions_loaded = true;
    state.known.sessions.resolve_copies();
    return true;
}

}  // namespace tellurin::migration
