#include "support/older_configuration.h"

#include "base/text.h"
#include "cfgutil/conversions.h"
#include "formats/x25_records.h"

namespace tellurin::testing {
namespace {

using older::EntryType;

constexpr AreaKind options_area{5};

struct SetShape {
    EntryType type;
    size_t record_length;
    bool described = true;
    size_t key_length = ProfileName::size();
};

constexpr SetShape sets[] = {
    {EntryType::SrpiServer, 104}, {EntryType::FileTransfer, 150},
    {EntryType::ColorSet, 100},   {EntryType::X25LinkAdapter, 96},
    {EntryType::X25Link, 240},    {EntryType::X25Directory, 170},
    {EntryType::X25Route, 238},   {EntryType::HostConnection, 60, false},
    {EntryType::X25Dlc, 160},     {EntryType::TwinaxDlc, 60, false},
    {EntryType::X25Pvc, 120},     {EntryType::X25LocalAddress, 81, false, 10},
    {EntryType::GatewayLu, 150},  {EntryType::LuaLu, 160},
};

ByteBuffer buffer_of(ByteView bytes) {
    return {bytes.begin(), bytes.end()};
}

/// An entry of `size` bytes that is one record.
template <Layout T>
void put_settings(ProfileBuilder& profile, EntryType type, const T& settings, size_t size = sizeof(T)) {
    ByteBuffer data = buffer_of(bytes_of(settings));
    store(data, 0, RecordPrefix{sizeof settings, to_number(type)});
    data.resize(size);
    profile.put_entry(type, {}, data);
}

void append_tagged(ByteBuffer& area, const Text<8>& tag, ByteView data) {
    append(area, bytes_of(OLDER_VERB_PREFIX{tag, static_cast<uint16_t>(sizeof(OLDER_VERB_PREFIX) + data.size())}));
    append(area, data);
}

template <class Verb>
ByteBuffer stored(Verb verb) {
    verb.status.opcode = Verb::opcode;
    return buffer_of(bytes_of(verb));
}

ByteBuffer stored_partner(OlderConfiguration::Partner given) {
    OLDER_PARTNER& partner = given.partner;
    partner.modes_length = static_cast<uint16_t>(given.modes.size() * sizeof(OLDER_PARTNER_MODE));
    partner.length = static_cast<uint16_t>(sizeof partner + partner.modes_length);
    partner.modes_offset = sizeof partner - offsetof(OLDER_PARTNER, modes_offset);
    partner.uninterpreted_name = in_ebcdic(partner.uninterpreted_name);
    partner.fq_name = in_ebcdic(partner.fq_name);
    mask(writable_bytes_of(partner.password));
    ByteBuffer bytes = buffer_of(bytes_of(partner));
    for (OLDER_PARTNER_MODE& mode : given.modes) {
        if (!mode.is_implicit()) mode.name = in_ebcdic(mode.name);
        append(bytes, bytes_of(mode));
    }
    return bytes;
}

}  // namespace

OlderConfiguration::OlderConfiguration(PROFILE_LEVEL of_level) : level(of_level) {
    workstation.comment.assign("Older workstation");
    workstation.modem_characters.assign("~^/|");
    for (auto& names : workstation.started_sessions)
        std::fill(std::begin(names), std::end(names), ProfileName::blank());
    emulator_5250.local_lu_alias = SnaName::blank();
}

void OlderConfiguration::add_node(std::string_view network, std::string_view pu_name) {
    application_features |= application_feature::appc;
    workstation.load_sna_appc = 1;
    append_tagged(
        verbs_, OLDER_VERB_PREFIX::verb_tag,
        stored(OLDER_LOCAL_CP_VERB{{}, in_ebcdic(SnaName::padded(network)), in_ebcdic(SnaName::padded(pu_name))}));
}

void OlderConfiguration::add_local_lu(OLDER_LOCAL_LU_VERB lu, std::vector<Partner> partners) {
    ByteBuffer entries_of_lu;
    for (const Partner& partner : partners) append(entries_of_lu, stored_partner(partner));
    lu.lu_name = in_ebcdic(lu.lu_name);
    lu.partners_length = static_cast<uint16_t>(entries_of_lu.size());
    ByteBuffer verb = stored(lu);
    append(verb, entries_of_lu);
    append_tagged(verbs_, OLDER_VERB_PREFIX::verb_tag, verb);
}

void OlderConfiguration::add_session_limits(OLDER_CNOS_VERB limits) {
    limits.mode_name = in_ebcdic(limits.mode_name);
    append_tagged(verbs_, OLDER_VERB_PREFIX::verb_tag, stored(limits));
}

void OlderConfiguration::add_attach_manager() {
    append_tagged(verbs_, OLDER_VERB_PREFIX::attach_manager_tag, stored(OLDER_ATTACH_MANAGER_VERB{}));
}

void OlderConfiguration::add_user(std::string_view user_id, std::string_view password) {
    OLDER_USER_PASSWORD_VERB user{{}, in_ebcdic(Text<10>::padded(user_id)), in_ebcdic(Text<10>::padded(password))};
    mask(writable_bytes_of(user.password));
    users_.push_back(buffer_of(bytes_of(user).subspan(sizeof(VerbStatus))));
}

void OlderConfiguration::add_program(OLDER_TP_VERB program) {
    program.tp_name = in_ebcdic(program.tp_name);
    programs_.push_back(buffer_of(bytes_of(program).subspan(sizeof(VerbStatus))));
}

void OlderConfiguration::lock(std::string_view key) {
    workstation.first_lock_value = load_padded<Bytes<8>>(text_bytes(padded_to(key, 8)));
    mask_key(workstation.first_lock_value);
    workstation.second_lock_value = workstation.first_lock_value;
    workstation.locked = 1;
}

void OlderConfiguration::add_record(EntryType type, ByteView record) {
    ByteBuffer& added = records[type].emplace_back(buffer_of(record));
    added[offsetof(RecordHeader, flags)] = RecordHeader::user_defined;
}

void OlderConfiguration::put_entry(EntryType type, std::string_view name, ByteView data) {
    entries[{type, std::string(name)}] = buffer_of(data);
}

ByteBuffer OlderConfiguration::verb_area(size_t file_offset) const {
    ByteBuffer area(sizeof(OLDER_VERB_AREA));
    append(area, verbs_);
    append_tagged(area, OLDER_VERB_PREFIX::end_tag, {});
    const auto append_run = [&](const std::vector<ByteBuffer>& run) {
        const OLDER_VERB_AREA::Run place{static_cast<uint32_t>(file_offset + area.size()),
                                         static_cast<uint16_t>(run.size())};
        for (const ByteBuffer& data : run) append_tagged(area, OLDER_VERB_PREFIX::verb_tag, data);
        return place;
    };
    const OLDER_VERB_AREA head{.user_passwords = append_run(users_), .programs = append_run(programs_)};
    store(area, 0, head);
    return area;
}

ProfileBuilder OlderConfiguration::profile() const {
    ProfileBuilder profile(level);
    PROFILE_HEADER& header = profile.header();
    header.application_features = application_features;
    header.network_features = network_features;

    const older::NODE_IDENTIFIER_LINE node_id{
        .kind = 'C', .block_number = {{'0', '5', 'D'}}, .id_number = {{'1', '2', '3', '4', '5'}}};
    header.link_lines = profile.add_area(AreaKind::LinkLines, bytes_of(node_id));
    header.verbs = profile.add_area(AreaKind::Verbs, verb_area(header.link_lines.offset + sizeof node_id));
    header.other_areas[0] = profile.add_area(options_area, bytes_of(options));
    header.cf2_time.date = to_number(options_area);
    X25_ROUTE_BLOCK routes{.entry_count = static_cast<uint16_t>(route_order.size())};
    std::copy(route_order.begin(), route_order.end(), routes.entries);
    header.other_areas[1] = profile.add_area(AreaKind::X25Routes, bytes_of(routes));
    header.other_areas[2].kind = AreaKind::End;

    put_settings(profile, EntryType::Workstation, workstation, 1024);
    put_settings(profile, EntryType::SdlcDlc, sdlc);
    put_settings(profile, EntryType::LanDlc, lan);
    put_settings(profile, EntryType::Emulator3270, emulator_3270, 1840);
    put_settings(profile, EntryType::Emulator5250, emulator_5250);
    for (const auto& [id, data] : entries) profile.put_entry(id.first, id.second, data);
    for (const SetShape& set : sets) {
        profile.add_record_set(
            set.type, {.record_length = set.record_length, .key_length = set.key_length, .described = set.described});
        for (ByteBuffer record : records.contains(set.type) ? records.at(set.type) : std::vector<ByteBuffer>()) {
            record.resize(set.record_length);
            profile.put_record(set.type, record);
        }
        profile.name_record_set(set.type, concat("SET", set.type));
    }
    return profile;
}

OLDER_PARTNER older_lan_partner(std::string_view alias, std::string_view name, uint8_t station) {
    return {.alias = SnaName::padded(alias),
            .uninterpreted_name = SnaName::blank(),
            .fq_name = QualifiedName::padded(name),
            .parallel_session_support = true,
            .dlc_name = dlc::token_ring,
            .address_length = lan_address_length,
            .address = {0x40, 0, 0, 0, 0, station},
            .max_mc_ll_send_size = 4096};
}

OLDER_PARTNER_MODE older_mode(std::string_view name, uint16_t session_limit, uint8_t pacing_window) {
    return {sizeof(OLDER_PARTNER_MODE), SnaName::padded(name), session_limit, pacing_window, true};
}

}  // namespace tellurin::testing
