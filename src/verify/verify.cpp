#include "verify/verify.h"

#include "formats/kernel_status.h"
#include "host/semaphore.h"
#include "probe/service.h"
#include "verify/common.h"
#include "verify/node_definitions.h"
#include "verify/steps.h"

namespace tellurin::verify {
namespace {

constexpr std::string_view lock_name = R"(\SEM\VERCONV.SEM)";
constexpr std::string_view message_file = "OVKBIND.MSG";
constexpr size_t max_name_length = 260;

/// A running kernel has the names of the DLCs that it knows; otherwise they come from the message file.
struct DlcNameSource {
    ProfileName DlcNames::*name;
    Ovk text;
    std::optional<KernelComponent> component;
};

constexpr DlcNameSource dlc_name_sources[] = {
    {&DlcNames::sdlc, Ovk::SdlcDlcName, KernelComponent::SdlcDlc},
    {&DlcNames::trnet, Ovk::TrNetDlcName, KernelComponent::TrNetDlc},
    {&DlcNames::pcnet, Ovk::PcNetDlcName, KernelComponent::PcNetDlc},
    {&DlcNames::x25, Ovk::X25DlcName, KernelComponent::X25Dlc},
    {&DlcNames::twinax, Ovk::TwinaxDlcName, KernelComponent::TwinaxDlc},
    {&DlcNames::kolvanet, Ovk::KolvanetDlcName, KernelComponent::KolvanetDlc},
    {&DlcNames::idlc, Ovk::IdlcDlcName, std::nullopt},
};

constexpr RecordType listed_types[] = {
    RecordType::SrpiServer, RecordType::TwinaxDlc,    RecordType::X25Dlc,   RecordType::X25LinkAdapter,
    RecordType::X25Link,    RecordType::X25Directory, RecordType::X25Route, RecordType::IdlcDlc,
    RecordType::SdlcDlc,    RecordType::ClientServer,
};

bool is_missing_set(const RecordStatus& status) {
    return status.failed_with(RecordCode::ReadFailed) && status.reason == to_number(ProfileCode::Missing);
}

bool servers_need_checking(const Context& context) {
    using enum RecordType;
    return context.any_changed(SrpiServer, EmulatorSession, SessionDisplay, SessionPrint, EmulatorColor);
}

bool luprof_sources_changed(const Context& context) {
    using enum RecordType;
    return context.any_changed(ItemType::ServiceLoad, ItemType::LanDlc, SdlcDlc, IdlcDlc, X25Dlc, TwinaxDlc, X25Pvc,
                               X25LinkAdapter, X25Link, X25Directory, X25Route, EmulatorSession, SessionDisplay,
                               SessionPrint, EmulatorColor);
}

bool uses_luprof(const PROFILE_HEADER& header) {
    return (header.application_features & (application_feature::appc | application_feature::sessions_3270_by_nau)) ||
           (header.network_features & (network_feature::x25 | network_feature::gateway | network_feature::lua));
}

bool needs_node_definitions(const Context& context) {
    constexpr uint8_t applications = application_feature::srpi_by_nau | application_feature::sessions_3270_by_nau |
                                     application_feature::sessions_5250;
    constexpr uint8_t links = link_feature::sdlc | link_feature::older_link | link_feature::twinax;
    constexpr uint8_t adapters =
        workstation_feature::lan | workstation_feature::idlc | workstation_feature::sdlc_over_isdn;
    const PROFILE_HEADER& header = context.header;
    return (header.application_features & applications) || (header.link_features & links) ||
           (header.workstation_features & adapters) || context.has(RecordType::X25Dlc);
}

void stamp(VerifyTime& field, const host::DateTime& time) {
    const auto put = [](auto& text, int value) { text.assign(NUMBER_TO_DECIMAL_TEXT(value, text.size())); };
    put(field.day, time.day);
    put(field.month, time.month);
    put(field.year, time.year);
    put(field.hours, time.hour);
    put(field.minutes, time.minute);
    put(field.seconds, time.second);
}

}  // namespace

Severity Verify::run() {
    const auto lock = host::hold_lock(lock_name);
    if (!lock) {
        log_.REPORT_SYSTEM_FAILURE(host_call::lock, lock.error(), lock_name);
        return log_.severity();
    }

    request_.restart_needed = 1;
    context_.config_name = field_text(request_.config_file_name, max_name_length);
    log_.set_path(std::string(field_text(request_.log_path, max_name_length)));
    try {
        fetch_dlc_names();
        BUILD_VERIFY_PATHS();
        log_.ISSUE_VERIFY_MESSAGE(Ovk::VerifyStarted, {context_.config_name});
        read_profile();
        bind_directories();
        start_header();
        check_and_convert();
    } catch (const Stopped&) {
        // Its cause has been reported, and the summary is still due.
    }
    FINISH_VERIFY();
    return log_.severity();
}

void Verify::fetch_dlc_names() {
    const auto* kernel = static_cast<const KERNEL_STATUS_SEGMENT*>(request_.kernel_segment);
    for (const auto& source : dlc_name_sources) {
        ProfileName& name = context_.dlc_names.*source.name;
        if (kernel && source.component) {
            name = kernel->name_of(*source.component);
        } else {
            name.assign(log_.require(service::OVKGETMESSAGE(source.text), host_call::fetch, message_file));
        }
    }
}

void Verify::BUILD_VERIFY_PATHS() {
    log_.enter(Module::Paths);
    const auto directory = product_directory();
    if (!directory) {
        log_.ISSUE_VERIFY_MESSAGE(Ovk::VerifyStarted, {context_.config_name});
        log_.ISSUE_VERIFY_MESSAGE(Ovk::ProductDirectoryMissing);
        throw Stopped{};
    }
    context_.product_directory = *directory;

    if (!request_.log_path) {
        const auto log_name = service::OVKGETMESSAGE(Ovk::VerifyLogName);
        log_.set_path(*directory + log_name.value_or("VERIFY.LOG"));
        if (!log_name) log_.stop(host_call::fetch, log_name.error(), message_file);
    }
    log_.enter(Module::Driver);
}

void Verify::read_profile() {
    const std::string& name = context_.config_name;
    context_.config_file = log_.require(host::File::open(name, {host::Access::ReadWrite}), host_call::open, name);

    const ProfileHandle profile = context_.profile;
    context_.ports = log_.require(profile.list_entries(ItemType::AcdiPort));
    for (const RecordType type : listed_types) {
        auto rows = profile.list_records(type);
        context_.record_lists[type] = is_missing_set(rows) ? std::vector<ListRow>() : log_.require(std::move(rows));
    }

    header_ = log_.require(profile.read_header());
    context_.workstation = log_.require(profile.read_entry<WORKSTATION_ITEM>(ItemType::Workstation));
    context_.lan = log_.require(profile.read_entry<LAN_DLC_ITEM>(ItemType::LanDlc));
    if (const auto twinax = context_.read_all<TWINAX_DLC_RECORD>(); !twinax.empty()) context_.twinax = twinax.front();
}

void Verify::bind_directories() {
    if (request_.check_network_ini != 1) return;
    const bool uses_isdn = context_.has(RecordType::IdlcDlc) || context_.count_isdn_sdlc_links() != 0 ||
                           context_.count_isdn_x25_links() != 0;
    if (!uses_isdn) return;
    context_.directories.bind(request_.network_ini_path
                                  ? std::string(field_text(request_.network_ini_path, max_name_length))
                                  : context_.product_directory + "NETWORK.INI");
}

void Verify::start_header() {
    stamp(header_.verified_at, host::local_time());
    header_.adapters = {};

    const bool connects =
        context_.has(RecordType::ClientServer) && context_.workstation.level != WorkstationLevel::Standalone;
    set_flag(header_.network_features, network_feature::connection_client, connects && context_.is_client());
    set_flag(header_.network_features, network_feature::connection_server, connects && !context_.is_client());

    had_node_definitions_ = header_.application_features & application_feature::appc;
    set_flag(header_.application_features, application_feature::appc, false);
    set_flag(header_.network_features, network_feature::gateway | network_feature::lua, false);
}

void Verify::check_and_convert() {
    NodeDefinitions definitions(context_, request_);
    if (!context_.is_client() && !definitions.verify()) return fail_configuration();

    run_checks();
    run_conversions();
    log_.enter(Module::Driver);
    if (log_.severity() > Severity::Warnings) return;

    if (definitions.had_remarks()) log_.MERGE_SEVERITY(Severity::Warnings);
    if (context_.node) {
        write_node_definitions(definitions);
    } else if (!context_.is_client() && needs_node_definitions(context_)) {
        log_.ISSUE_VERIFY_MESSAGE(Ovk::NodeDefinitionsMissing);
    }
}

void Verify::run_checks() {
    VERIFY_EMULATOR_PROFILES(context_);
    if (servers_need_checking(context_)) verify_srpi_servers(context_);
    note_asynchronous_ports(context_);
    if (!context_.is_client()) {
        VERIFY_DATA_LINKS(context_);
        VERIFY_X25(context_);
    }
    VERIFY_GLOBAL(context_);
}

void Verify::run_conversions() {
    // After a severe failure the header is not written, so it could not describe a new copy.
    if (log_.severity() == Severity::Severe) return;

    if (log_.severity() == Severity::Errors || context_.is_client()) {
        if (header_.link_lines.length != 0) {
            header_.status() = area_flag::verify_failed;
        } else {
            header_.link_lines.flags |= area_flag::changed;
            header_.verbs.flags |= area_flag::changed;
        }
        return;
    }

    if (context_.any_changed(RecordType::TwinaxDlc) || header_.twinax.flags == area_flag::verify_failed) {
        write_twinax_area(context_);
    }
    const bool copy_is_stale =
        luprof_sources_changed(context_) || !had_node_definitions_ || (header_.link_lines.flags & area_flag::changed);
    if (uses_luprof(header_) && copy_is_stale) write_luprof_copy(context_);
}

void Verify::write_node_definitions(NodeDefinitions& definitions) {
    switch (definitions.write()) {
    case NodeDefinitions::Written::Yes: request_.restart_needed = request_.update_running_node != 1; break;
    case NodeDefinitions::Written::ButNodeNotUpdated: node_not_updated_ = request_.update_running_node != 0; break;
    case NodeDefinitions::Written::No: fail_configuration(); break;
    }
}

void Verify::fail_configuration() {
    log_.MERGE_SEVERITY(Severity::Errors);
    header_.status() = area_flag::verify_failed;
}

void Verify::FINISH_VERIFY() {
    log_.enter(Module::Driver);
    // The file is closed first: were its close to fail after the header, the header would call a copy good that
    // the caller is told is not.
    if (context_.config_file.is_open()) {
        const auto closed = context_.config_file.close();
        if (!closed) log_.REPORT_SYSTEM_FAILURE(host_call::close, closed.error(), context_.config_name);
    }
    write_header();
    log_.ISSUE_VERIFY_MESSAGE(summary(), {context_.config_name});
    if (const auto reset = context_.profile.reset_records(); !reset) log_.REPORT_RECORD_FAILURE(reset);
}

void Verify::write_header() {
    if (log_.severity() <= Severity::Warnings) {
        header_.status() = 0;
        header_.link_lines.flags = 0;
        header_.verbs.flags = 0;
    }
    // After warnings the changes are kept, so that the next verify repeats the checks that depend on them.
    if (log_.severity() == Severity::Clean) header_.changed_types = {};
    request_.error_mark = header_.status();
    if (log_.severity() == Severity::Severe) return;

    header_.comment = context_.workstation.comment;
    if (const auto written = context_.profile.write_header(header_); !written) log_.REPORT_PROFILE_FAILURE(written);
}

Ovk Verify::summary() const {
    switch (log_.severity()) {
    case Severity::Severe: return Ovk::VerifyIncomplete;
    case Severity::Errors: return Ovk::VerifiedWithErrors;
    case Severity::Warnings: return Ovk::VerifiedWithWarnings;
    case Severity::Clean: break;
    }
    return node_not_updated_ ? Ovk::RunningNodeNotUpdated : Ovk::VerifiedClean;
}

}  // namespace tellurin::verify
