/*
 * Converts single old values whose meaning, and not just their name, has changed. Each converter
 * takes the text of one value and either writes its current form to state.out or reports a
 * finding. In most of them an empty value is passed on as empty. Two functions work on collected
 * values instead: one joins the redirection switch with the NetBIOS name, the other writes the
 * WKST values that have become installation keywords.
 */
#include "migrate/old_values.h"

#include "change/run_context.h"
#include "formats/dlc_records.h"
#include "groups/conversion.h"
#include "groups/keywords.h"
#include "host/files.h"
#include "migrate/installed_configuration.h"
#include "migrate/old_keywords.h"
#include "migrate/start_values.h"

namespace tellurin::migration {
namespace {

// The line and file come from the current place in the findings, so this is of use only while that
// place still stands at the value's line.
void drop_value(MIGRATION_STATE& state, Msg message, std::string_view value, std::string_view keyword) {
    const Place& place = state.findings.place;
    state.findings.warn(message, {value, keyword, place.line, place.file});
}

bool has_node_files(const CONFIG_NAMES& names) {
    return host::exists(names.file(".NDF")) || host::exists(names.file(".CF2"));
}

}  // namespace

void convert_model_configuration(MIGRATION_STATE& state, std::string_view value) {
    constexpr KeywordId keyword = KeywordId::ModelConfig;
    if (is_old_model_name(value)) return drop_value(state, Msg::OldValueDropped, value, keyword_name(keyword));
    state.out.setting(keyword, value);
}

void convert_stop_communications(MIGRATION_STATE& state, std::string_view value) {
    constexpr KeywordId keyword = KeywordId::StopCommunications;
    // An old "2" is replaced by "1" with a warning and then passes the check below like a value
    // that was given as "1".
    if (value == old_stop_value) {
        const Place& place = state.findings.place;
        state.findings.warn(Msg::OldValueReplaced, {"1", keyword_name(keyword), place.line, place.file, value});
        value = "1";
    }
    if (value == "0" || value == "1" || value.empty()) return state.out.setting(keyword, value);
    drop_value(state, Msg::InvalidSetting, value, keyword_name(keyword));
}

void convert_acdi_api(MIGRATION_STATE& state, std::string_view value) {
    std::string converted(value);
    if (const auto answer = YES_NO_VALUE(value)) {
        converted.front() = *answer ? '1' : '0';
    } else if (!value.empty()) {
        return drop_value(state, Msg::InvalidSetting, value, "TLINSTALLACDI");
    }
    state.out.group(KeywordId::Workstation, {{"USE_ACDI_API", converted}});
}

void convert_load_services(MIGRATION_STATE& state, std::string_view value) {
    constexpr std::string_view subkeyword = "LOAD_SERVICES";
    if (value == "1") {
        // The single old switch stands for four separate ones now, so "1" writes four lines.
        for (const auto service : {"LOAD_SNA_APPC", "LOAD_SRPI", "LOAD_X25_API", "LOAD_ACDI"}) {
            state.out.subkeyword(service, "1");
        }
    } else if (value == "2") {
        drop_value(state, Msg::OldValueDropped, value, subkeyword);
    } else if (!value.empty()) {
        state.findings.warn(Msg::InvalidValue, keyword_inserts("WKST", "", subkeyword, "; it takes 1 or 2"));
    }
}

void convert_field_size(MIGRATION_STATE& state, std::string_view successor, std::string_view ru_size) {
    // The old value counts the RU alone, the new one the whole I-field, so the header length is
    // added.
    state.out.subkeyword(successor, ru_size.empty() ? "" : concat(leading_decimal(ru_size) + i_field_header_length));
}

void FINISH_ACDI_KEYWORDS(MIGRATION_STATE& state, const std::optional<std::string>& redirection,
                          const std::optional<std::string>& netbios_name) {
    // Without a switch, a NetBIOS name alone counts as yes, and neither of the two as no. That
    // answer is never empty, so the failure branch below is reached only with a redirection value
    // to show.
    const auto redirects = redirection ? yes_or_no(*redirection) : netbios_name.has_value();
    if (!redirects) {
        state.findings.fail(Msg::RedirectionValueInvalid, {*redirection, "TLInstallACDIRedir"});
    } else if (*redirects && !netbios_name) {
        state.findings.fail(Msg::RedirectionNeedsName);
    } else if (*redirects) {
        state.out.group(KeywordId::AcdiRedirect, {{"NETBIOS_NAME", *netbios_name}});
    }
}

void convert_attach_manager(MIGRATION_STATE& state, std::string_view value) {
    if (!value.empty() && !yes_or_no(value)) {
        return drop_value(state, Msg::AttachManagerValueInvalid, value, "START_ATTACH_MANAGER");
    }
    if (!LOAD_EXISTING_SESSIONS(state)) return;
    // The group would give node definitions to a configuration that needs none.
    if (value == "0" && !state.node_groups_seen && !has_node_files(*state.run.names)) return;
    state.out.group(KeywordId::AttachManager, {{"START", std::string(value)}});
}

void write_workstation_settings(MIGRATION_STATE& state) {
    using enum KeywordId;
    for (const auto id :
         {WorkstationType1, WorkstationType2, WorkstationSerial1, WorkstationSerial2, DisplayMessages}) {
        const auto setting = state.workstation_settings.find(id);
        // A setting that the response file gives under its current keyword takes precedence over
        // the one from WKST.
        if (setting == state.workstation_settings.end() || state.scan.given_settings.contains(id)) continue;
        state.out.setting(id, setting->second);
    }
}

}  // namespace tellurin::migration
