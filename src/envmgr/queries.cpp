#include "envmgr/queries.h"

#include <algorithm>
#include <utility>

#include "envmgr/active_config.h"
#include "envmgr/settings.h"
#include "formats/tl_ini.h"
#include "formats/workstation_items.h"

namespace tellurin::envmgr {
namespace {

static_assert(sizeof(TLK_CONFIG_DEFAULTS) == 18 && sizeof(TLK_SERVICE_STATUS) == 14);
static_assert(sizeof(TLK_3270_SESSION_STATUS) == 73 && sizeof(TLK_5250_SESSION_STATUS) == 110);

/// Of a service, a session or a configuration, as the records and the name buffer of TLKQUERYSTATUS hold it.
constexpr size_t name_length = sizeof TLK_SERVICE_STATUS::name;
static_assert(sizeof TLK_CONFIG_DEFAULTS::default_name == name_length && sizeof TLK_SESSION::long_name == name_length);
constexpr uint16_t status_filters[] = {0, 1, 2, 3, 4, 11, TLK_ANY_STATUS};

template <size_t N>
void put(char (&field)[N], const Text<N>& text) {
    text.view().copy(field, N);
}

void put_terminated(char* name, std::string_view text) {
    copy_c_text({name, name_length + 1}, text);
}

/// The caller's buffer: it takes the records that pass the filter while they fit, and counts them all.
template <class Record>
class Listing {
public:
    Listing(void* records, uint16_t& count, uint16_t filter)
        : records_(static_cast<Record*>(records)), count_(count), room_(std::exchange(count, 0)), filter_(filter) {}

    /// Null when there is nothing to fill in.
    Record* add(uint16_t status) {
        if (filter_ != TLK_ANY_STATUS && status != filter_) return nullptr;
        if (++count_ > room_) return nullptr;
        records_[count_ - 1].status = status;
        return &records_[count_ - 1];
    }

    Answer<> result() const { return count_ > room_ ? TLK_BUFFER_TOO_SMALL : Answer<>(); }

private:
    Record* records_;
    uint16_t& count_;
    uint16_t room_;
    uint16_t filter_;
};

Answer<> query_role(const KERNEL_STATUS_SEGMENT& kernel, uint16_t& status, char* name) {
    const auto level = static_cast<WorkstationLevel>(kernel.workstation_level);
    if (level == WorkstationLevel::Standalone) {
        status = TLK_INACTIVE;
        return TLK_BAD_PARAMETER;
    }
    if (level != WorkstationLevel::Client && level != WorkstationLevel::Server) return {};
    const bool client = level == WorkstationLevel::Client;
    status = kernel.role_activity & (client ? kernel.ClientActive : kernel.ServerActive) ? TLK_ACTIVE : TLK_INACTIVE;
    put_terminated(name, client ? "CommClnt" : "CommSrvr");
    return {};
}

Answer<> QUERY_SESSION_STATUS(SessionTable& table, SERVICE_TYPE emulator, uint16_t& status, char* name) {
    if (name[1] == ' ' || name[1] == '\0') name[0] = to_upper(name[0]);
    const SESSION_TABLE_ENTRY* session =
        TRY(find_session(table, emulator, std::string_view(name, strnlen(name, name_length))));
    // A negative status keeps its sign in the wider word.
    status = static_cast<uint16_t>(static_cast<int16_t>(session->status));
    return {};
}

Answer<> query_emulator(const KERNEL_STATUS_SEGMENT& kernel, ENVMGR_SHARED_DATA& data, SERVICE_TYPE emulator,
                        uint16_t& status, char* name) {
    if (!unpadded({name, strnlen(name, name_length)}).empty()) {
        const auto table = TRY(attach_session_table(kernel, data));
        return QUERY_SESSION_STATUS(table.as<SessionTable>(), emulator, status, name);
    }
    const bool is_3270 = emulator == TLK_EMULATOR_3270;
    status = is_3270 ? kernel.emulator_3270_status | kernel.emulator_3270_second_status : kernel.emulator_5250_status;
    kernel.name_of(is_3270 ? KernelComponent::Emulator3270 : KernelComponent::Emulator5250)
        .view()
        .copy(name, name_length);
    return {};
}

Answer<> QUERY_CONFIG_DEFAULTS(ENVMGR_SHARED_DATA& data, void* record, uint16_t& count) {
    if (std::exchange(count, 1) == 0) return TLK_BUFFER_TOO_SMALL;
    auto& defaults = *static_cast<TLK_CONFIG_DEFAULTS*>(record);
    put(defaults.default_name, Text<name_length>::padded(TRY(default_config_name()), '\0'));

    if (kernel_status(data) >= TLK_KERNEL_RUNNING) {
        const auto segments = TRY(ATTACH_KERNEL_SEGMENTS());
        put(defaults.active_name, segments.status().config_name);
        defaults.workstation_level = segments.status().workstation_level;
        return {};
    }
    put(defaults.active_name, Text<name_length>::blank());
    defaults.workstation_level = 0;
    const std::string type = TRY(READ_TL_INI_KEYWORD(to_upper(tl_ini::workstation_type)));
    const auto level = level_of_workstation_type(parse_decimal(trim(type)).value_or(0));
    if (!level) return TLK_BAD_WORKSTATION_TYPE;
    defaults.workstation_level = to_number(*level);
    return {};
}

Answer<> QUERY_ACTIVE_SERVICES(const KERNEL_STATUS_SEGMENT& kernel, const ENVMGR_SHARED_DATA& data,
                               Listing<TLK_SERVICE_STATUS> listing) {
    for (const Service& service : services) {
        auto* record = is_configured(service, data) ? listing.add(kernel.*service.status) : nullptr;
        if (!record) continue;
        put(record->name, kernel.name_of(service.component));
        record->type = service.type;
        record->reserved = 0;
    }
    return listing.result();
}

template <class Record>
Answer<> QUERY_SESSION_TABLE(const SessionTable& table, Listing<Record> listing) {
    constexpr bool is_5250 = std::is_same_v<Record, TLK_5250_SESSION_STATUS>;
    for (const SESSION_TABLE_ENTRY& row : table) {
        auto* record =
            belongs_to(row, is_5250 ? TLK_EMULATOR_5250 : TLK_EMULATOR_3270) ? listing.add(row.status) : nullptr;
        if (!record) continue;
        put(record->session.long_name, row.long_name);
        record->session.letter = row.letter;
        record->session.kind = row.kind;
        put(record->session.comment, row.comment);
        if constexpr (is_5250) {
            put(record->partner_lu, row.partner_lu);
            put(record->mode_name, row.mode_name);
            put(record->workstation_id, row.workstation_id);
        }
    }
    return listing.result();
}

}  // namespace

Answer<> query_status(uint16_t reserved, uint16_t type, uint16_t& status, char* name) {
    auto& data = *TRY(attach_shared_data());
    if (type == TLK_KERNEL) {
        status = kernel_status(data);
        put_terminated(name, "TLKernel");
        return {};
    }
    if (const auto queue = open_kernel_queue(); !queue) {
        if (queue.error() == TLK_NOT_RUNNING) status = TLK_INACTIVE;
        return queue.error();
    }
    const auto segments = TRY(ATTACH_KERNEL_SEGMENTS());
    const KERNEL_STATUS_SEGMENT& kernel = segments.status();
    if (reserved != 0) return TLK_BAD_PARAMETER;

    if (type == TLK_ROLE) return query_role(kernel, status, name);
    if (type == TLK_EMULATOR_3270 || type == TLK_EMULATOR_5250) {
        return query_emulator(kernel, data, static_cast<SERVICE_TYPE>(type), status, name);
    }
    for (const Service& service : services) {
        if (service.type != type) continue;
        status = kernel.*service.status;
        kernel.name_of(service.component).view().copy(name, name_length);
        return {};
    }
    return TLK_BAD_PARAMETER;
}

Answer<> query_services(uint16_t type, uint16_t status_filter, void* records, uint16_t& count) {
    auto& data = *TRY(attach_shared_data());
    if (type == TLK_KERNEL) return QUERY_CONFIG_DEFAULTS(data, records, count);
    if (!open_kernel_queue()) return TLK_NOT_RUNNING;
    const auto segments = TRY(ATTACH_KERNEL_SEGMENTS());
    // Without the features no service is listed, which is an answer too.
    ignore_failure(CHECK_ACTIVE_CONFIG(segments.status(), data));

    if (std::count(std::begin(status_filters), std::end(status_filters), status_filter) == 0)
        return TLK_BAD_STATUS_FILTER;
    if (type == TLK_ALL_SERVICES)
        return QUERY_ACTIVE_SERVICES(segments.status(), data, {records, count, status_filter});
    if (type != TLK_SESSIONS_3270 && type != TLK_SESSIONS_5250) return TLK_BAD_PARAMETER;

    const auto segment = TRY(attach_session_table(segments.status(), data));
    const auto& table = segment.as<SessionTable>();
    return type == TLK_SESSIONS_3270
               ? QUERY_SESSION_TABLE<TLK_3270_SESSION_STATUS>(table, {records, count, status_filter})
               : QUERY_SESSION_TABLE<TLK_5250_SESSION_STATUS>(table, {records, count, status_filter});
}

}  // namespace tellurin::envmgr
