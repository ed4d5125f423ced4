#include "profile/skeleton.h"

#include "formats/dlc_records.h"
#include "formats/emulator_records.h"
#include "formats/server_records.h"
#include "formats/session_records.h"
#include "formats/x25_records.h"

namespace tellurin {
namespace {

template <class Record, class Value>
FIELD_DESCRIPTOR field(Value Record::*member) {
    return {static_cast<uint16_t>(member_offset(member)), sizeof(Value)};
}

/// Keeps the later fields in their positions. It has no bytes, so every value matches it.
constexpr FIELD_DESCRIPTOR unused_field{};

template <class Record>
constexpr bool has_comment_behind_key(size_t key_length) {
    if constexpr (requires { Record::comment; }) {
        return offsetof(Record, comment) == sizeof(RecordHeader) + key_length;
    }
    return false;
}

template <class Record>
void add_set(ProfileBuilder& profile, size_t key_length, const std::vector<FIELD_DESCRIPTOR>& fields = {},
             ByteView base_record = {}) {
    profile.add_record_set(Record::type, {.record_length = sizeof(Record),
                                          .key_length = key_length,
                                          .described = has_comment_behind_key<Record>(key_length),
                                          .fields = fields,
                                          .base_record = {base_record.begin(), base_record.end()}});
}

constexpr size_t by_name = ProfileName::size();
constexpr size_t by_one_byte = 1;
constexpr size_t by_name_and_number = sizeof(X25LocalAddressKey);

constexpr uint16_t first_shared_ram_location = 0xCE;

void add_emulator_sets(ProfileBuilder& profile) {
    using Session = EMULATOR_SESSION_RECORD;
    std::vector<FIELD_DESCRIPTOR> fields(Session::FilterCount, unused_field);
    fields[Session::ByHostAddress] = field(&Session::host_address);
    fields[Session::ByKind] = field(&Session::kind);
    fields[Session::ByLongName] = field(&Session::long_session_name);
    fields[Session::ByHostLink] = field(&Session::host_link_name);
    const EMULATOR_COMMON_RECORD common{.local_lu = Text<8>::blank(), .shared_ram_location = first_shared_ram_location};
    add_set<Session>(profile, by_one_byte, fields, bytes_of(common));

    add_set<SESSION_DISPLAY_RECORD>(profile, by_one_byte);
    add_set<SESSION_PRINT_RECORD>(profile, by_one_byte);
    add_set<FILE_TRANSFER_RECORD>(profile, by_name);
    add_set<EMULATOR_COLOR_RECORD>(profile, by_name);
}

void add_server_sets(ProfileBuilder& profile) {
    add_set<SRPI_SERVER_RECORD>(profile, by_name, {}, bytes_of(SRPI_BASE_RECORD{.notify_mode = YesNo::No}));
    add_set<CLIENT_SERVER_RECORD>(profile, by_name);
}

void add_data_link_sets(ProfileBuilder& profile) {
    add_set<SDLC_DLC_RECORD>(profile, by_one_byte, {field(&SDLC_DLC_RECORD::flags)});
    add_set<IDLC_DLC_RECORD>(profile, by_one_byte);
    add_set<TWINAX_DLC_RECORD>(profile, by_name);
    add_set<X25_DLC_RECORD>(profile, by_name);
}

void add_x25_sets(ProfileBuilder& profile) {
    using Adapter = X25_LINK_ADAPTER_RECORD;
    using Link = X25_LINK_RECORD;
    using Pvc = X25_PVC_RECORD;
    using Entry = X25_DIRECTORY_RECORD;
    using Local = X25_LOCAL_ADDRESS_RECORD;
    using Route = X25_ROUTE_RECORD;
    add_set<Adapter>(profile, by_name, {field(&Adapter::adapter_slot_number)});
    add_set<Link>(profile, by_name, {field(&Link::adapter_name), field(&Link::adapter_class)});
    add_set<Pvc>(profile, by_name, {field(&Pvc::link_name), field(&Pvc::logical_channel_number)});
    add_set<Entry>(profile, by_name,
                   {field(&Entry::kind), field(&Entry::sna_entry_type), field(&Entry::link_name),
                    field(&Entry::circuit), field(&Entry::pvc_name), field(&Entry::remote_address)});
    constexpr FIELD_DESCRIPTOR directory_name{offsetof(Local, key.directory_name), ProfileName::size()};
    add_set<Local>(
        profile, by_name_and_number,
        {directory_name, field(&Local::link_name), field(&Local::local_address), field(&Local::local_address_ext)});
    add_set<Route>(profile, by_name,
                   {field(&Route::link_name), field(&Route::remote_sna_entry_type), field(&Route::call_user_data)});
}

}  // namespace

ProfileBuilder profile_skeleton() {
    ProfileBuilder profile;
    PROFILE_HEADER& header = profile.header();
    header.x25_routes = profile.add_area(AreaKind::X25Routes, bytes_of(X25_ROUTE_BLOCK{}));
    header.twinax = profile.add_area(AreaKind::Twinax, bytes_of(TWINAX_AREA{}));
    // A verify fills in the digits only.
    header.verified_at = load_padded<VerifyTime>(text_bytes("00-00-000000:00:00"));

    add_emulator_sets(profile);
    add_server_sets(profile);
    add_data_link_sets(profile);
    add_x25_sets(profile);
    return profile;
}

}  // namespace tellurin
