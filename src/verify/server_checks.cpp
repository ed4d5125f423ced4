#include "formats/acdi_items.h"
#include "formats/server_records.h"
#include "formats/session_records.h"
#include "verify/steps.h"

namespace tellurin::verify {
namespace {

/// The form that suits the server's session; nothing when there is no such session.
std::optional<SrpiServerForm> form_of_session(Context& context, const SRPI_SERVER_RECORD& server) {
    const auto has_session = [&](SessionKind kind) {
        const RecordSelection selection{.fields = {any_value, kind, server.long_session_name}};
        return context.log.require(context.profile.count_records(RecordType::EmulatorSession, selection)) != 0;
    };
    if (has_session(SessionKind::Host3270ByTerminal)) return SrpiServerForm::ByTerminal;
    if (has_session(SessionKind::Host3270ByNau)) return SrpiServerForm::ByNau;
    return std::nullopt;
}

uint8_t feature_of(SrpiServerForm form) {
    switch (form) {
    case SrpiServerForm::ByTerminal: return application_feature::srpi_by_terminal;
    case SrpiServerForm::ByNau: return application_feature::srpi_by_nau;
    }
    return 0;
}

}  // namespace

void verify_srpi_servers(Context& context) {
    context.log.enter(Module::Servers);
    uint8_t& features = context.header.application_features;
    set_flag(features, application_feature::srpi_by_terminal | application_feature::srpi_by_nau, false);

    for (SRPI_SERVER_RECORD& server : context.read_all<SRPI_SERVER_RECORD>()) {
        const auto form = form_of_session(context, server);
        if (!form) {
            context.log.ISSUE_VERIFY_MESSAGE(Ovk::ServerSessionMissing, {server.name.trimmed()});
            continue;
        }
        const bool has_other_known_form = server.form != *form && feature_of(server.form) != 0;
        if (has_other_known_form) {
            server.form = *form;
            context.log.require(context.profile.replace_record(server.type, server.name, bytes_of(server)));
        }
        features |= feature_of(server.form);
    }
}

void note_asynchronous_ports(Context& context) {
    PROFILE_HEADER& header = context.header;
    set_flag(header.application_features, application_feature::acdi, !context.ports.empty());
    set_flag(header.workstation_features, workstation_feature::acdi, context.workstation.acdi_redirection != 0);

    for (const ListRow& row : context.ports) {
        const auto port = context.log.require(context.profile.read_entry<ACDI_PORT_ITEM>(ItemType::AcdiPort, row.key));
        for (size_t i = 0; i < std::size(port.port_names); ++i) {
            if (port.name.trimmed() == port.port_names[i]) header.adapters.set(to_number(AdapterUse::Com1) + i);
        }
    }
}

}  // namespace tellurin::verify
