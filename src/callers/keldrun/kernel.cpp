#include "callers/keldrun/kernel.h"

#include <algorithm>

#include "base/dbcs.h"
#include "base/drive_path.h"
#include "envmgr/settings.h"
#include "formats/tl_ini.h"
#include "formats/workstation_items.h"
#include "host/drives.h"
#include "host/files.h"
#include "probe/service.h"
#include "profile/client.h"

namespace tellurin::envmgr {
namespace {

using namespace std::chrono_literals;

constexpr std::pair<KernelComponent, std::string_view> component_names[] = {
    {KernelComponent::Appc, "APPC"},
    {KernelComponent::Srpi, "SRPI"},
    {KernelComponent::Acdi, "ACDI"},
    {KernelComponent::X25, "X25"},
    {KernelComponent::Emulator3270, "3270EM"},
    {KernelComponent::Emulator5250, "5250EM"},
    {KernelComponent::ProfileServices, "PROFSVC"},
    {KernelComponent::RecordServices, "RRSMAIN"},
};

constexpr std::pair<KernelComponent, Ovk> data_link_names[] = {
    {KernelComponent::SdlcDlc, Ovk::SdlcDlcName},         {KernelComponent::TrNetDlc, Ovk::TrNetDlcName},
    {KernelComponent::PcNetDlc, Ovk::PcNetDlcName},       {KernelComponent::SpareDlc, Ovk::SpareDlcName},
    {KernelComponent::X25Dlc, Ovk::X25DlcName},           {KernelComponent::TwinaxDlc, Ovk::TwinaxDlcName},
    {KernelComponent::KolvanetDlc, Ovk::KolvanetDlcName},
};

/// In the directory that TL.INI names for configurations, else in the product directory.
Answer<std::string> find_config(std::string_view given_name) {
    const std::string name = given_name.empty() ? TRY(default_config_name()) : DBCS_STRUPR(given_name);
    if (name.size() > sizeof KERNEL_STATUS_SEGMENT::config_name) return TLK_NAME_TOO_LONG;
    const auto settings_file = find_product_file(tl_ini::file_name);
    if (!settings_file) return TLK_SETTINGS_MISSING;

    const std::string settings = TRY(traced(host::read_file(*settings_file), "read", *settings_file));
    const std::string directories =
        concat(trim(tl_ini::find(settings, tl_ini::config_path).value_or("")), ';', directory_of(*settings_file));
    const auto found = host::search_path(directories, name + ".CFG");
    if (found && is_valid_file_name(name)) return DBCS_STRUPR(*found);
    save_inserts({name});
    return TLK_CONFIG_MISSING;
}

Answer<KERNEL_STATUS_SEGMENT> describe(const std::string& config) {
    KERNEL_STATUS_SEGMENT status{};
    const std::string_view directory = directory_of(config);
    if (directory.size() >= status.config_directory.size()) return TLK_BUFFER_TOO_SMALL;
    status.config_directory.assign_nul_padded(directory);
    status.config_directory_length = directory.size();
    status.config_file_name.assign_nul_padded(file_name_of(config));
    status.config_name.assign_nul_padded(stem_of(config));
    status.error_log_name.assign(service::error_log);
    status.node_flags = KERNEL_STATUS_SEGMENT::NodeRunning;

    for (const auto& [component, name] : component_names) status.name_of(component).assign(name);
    for (const auto& [component, message] : data_link_names) {
        status.name_of(component).assign(TRY(traced(service::OVKGETMESSAGE(message), "read", message_file(message))));
    }
    return status;
}

Answer<> add_role(KERNEL_STATUS_SEGMENT& status, const std::string& config) {
    const auto workstation = Profile::open(config)->read_entry<WORKSTATION_ITEM>(WORKSTATION_ITEM::type);
    if (!workstation) {
        save_inserts({status.active_name()});
        return TLK_CONFIG_UNREADABLE;
    }
    status.workstation_level = static_cast<uint8_t>(workstation->level.get());
    if (workstation->level == WorkstationLevel::Client) status.role_activity = status.ClientActive;
    if (workstation->level == WorkstationLevel::Server) status.role_activity = status.ServerActive;
    return {};
}

/// A client may still hold a segment of a kernel that has died; it becomes ours.
template <class Layout>
Answer<host::SharedSegment> take_segment() {
    return traced(host::SharedSegment::open_or_create(Layout::segment_name, sizeof(Layout)), "create",
                  Layout::segment_name);
}

}  // namespace

Answer<> Kernel::start(std::string_view config_name) {
    const std::string config = TRY(find_config(config_name));
    KERNEL_STATUS_SEGMENT description = TRY(describe(config));
    TRY(CHECK_ACTIVE_CONFIG(description, data_));
    TRY(add_role(description, config));
    session_segment_ = TRY(attach_session_table(description, data_));
    request_segment_ = TRY(take_segment<KERNEL_REQUEST_SEGMENT>());
    status_segment_ = TRY(take_segment<KERNEL_STATUS_SEGMENT>());

    status() = description;
    change_services(TLK_ALL_SERVICES, TLK_ACTIVE);
    for (SESSION_TABLE_ENTRY& session : sessions()) session.status = session.autostart ? TLK_ACTIVE : TLK_INACTIVE;
    update_emulator_statuses();

    queue_.emplace(TRY(traced(host::Queue::create(kernel_queue_name), "create", kernel_queue_name)));
    return {};
}

void Kernel::serve() {
    const auto less_urgent = [](const Waiting& a, const Waiting& b) { return a.element.priority < b.element.priority; };
    std::vector<Waiting> waiting;
    // Once asked to end, it still answers what it has been handed.
    for (bool ending = false; !ending || !waiting.empty();) {
        collect(waiting);
        const auto next = std::max_element(waiting.begin(), waiting.end(), less_urgent);
        if (next == waiting.end()) continue;

        KERNEL_REQUEST& block = request_segment_->as<KERNEL_REQUEST_SEGMENT>().blocks[next->element.block];
        ending |= next->type == TLK_KERNEL;
        block.result = carry_out(*next, block);
        update_emulator_statuses();
        completion_of(block).publish(KERNEL_REQUEST::Done);
        waiting.erase(next);
    }
}

void Kernel::collect(std::vector<Waiting>& waiting) {
    while (const auto message = queue_->receive(waiting.empty() ? host::forever : 0ms)) {
        const auto element = load<KernelQueueElement>(message->data);
        const uint8_t type = service_type_of(message->request);
        if (!element || element->block >= KERNEL_REQUEST_SEGMENT::block_count || type > TLK_EMULATOR_5250) continue;
        waiting.push_back({operation_of(message->request), static_cast<SERVICE_TYPE>(type), *element});
    }
}

Code Kernel::carry_out(const Waiting& request, KERNEL_REQUEST& block) {
    const int8_t new_status = request.operation == KernelOperation::Activate ? TLK_ACTIVE : TLK_INACTIVE;
    switch (request.type) {
    case TLK_KERNEL: return TLK_OK;
    case TLK_ALL_SESSIONS:
        change_sessions(TLK_EMULATOR_3270, new_status);
        change_sessions(TLK_EMULATOR_5250, new_status);
        return TLK_OK;
    case TLK_EMULATOR_3270:
    case TLK_EMULATOR_5250:
        if (block.count == 0) change_sessions(request.type, new_status);
        change_named_sessions(request, block, new_status);
        return TLK_OK;
    default: return change_services(request.type, new_status);
    }
}

Code Kernel::change_services(SERVICE_TYPE type, uint8_t new_status) {
    bool known = type == TLK_ALL_SERVICES;
    for (const Service& service : services) {
        if ((type != TLK_ALL_SERVICES && type != service.type) || !is_configured(service, data_)) continue;
        status().*service.status = new_status;
        known = true;
    }
    return known ? TLK_OK : TLK_BAD_REQUEST;
}

void Kernel::change_sessions(SERVICE_TYPE emulator, int8_t new_status) {
    for (SESSION_TABLE_ENTRY& session : sessions()) {
        if (belongs_to(session, emulator)) session.status = new_status;
    }
}

void Kernel::change_named_sessions(const Waiting& request, KERNEL_REQUEST& block, int8_t new_status) {
    for (size_t i = 0; i < block.count; ++i) {
        const size_t offset = i * entry_size(request.operation, request.type);
        auto entry = load<SERVICE_ENTRY>(block.entries, offset);
        if (!entry) return;
        const auto session = find_session(sessions(), request.type, unpadded({entry->session, sizeof entry->session}));
        if (session) (*session)->status = new_status;
        entry->result = session ? TLK_OK : session.error();
        store(block.entries, offset, *entry);
    }
}

void Kernel::update_emulator_statuses() {
    const auto status_of_kind = [this](uint8_t kind) {
        const auto is_active = [kind](const auto& session) {
            return session.kind == kind && session.status == TLK_ACTIVE;
        };
        return std::any_of(sessions().begin(), sessions().end(), is_active) ? TLK_ACTIVE : TLK_INACTIVE;
    };
    status().emulator_3270_status = status_of_kind(TLK_SESSION_BY_NAU);
    status().emulator_3270_second_status = status_of_kind(TLK_SESSION_BY_TERMINAL);
    status().emulator_5250_status = status_of_kind(TLK_SESSION_5250);
}

}  // namespace tellurin::envmgr
