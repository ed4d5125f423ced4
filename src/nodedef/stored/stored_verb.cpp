#include "nodedef/stored/stored_verb.h"

#include <algorithm>

#include "cfgutil/conversions.h"
#include "cfgutil/sub_records.h"
#include "formats/verbs/dispatch.h"

namespace tellurin::nodedef {
namespace {

enum class Spelling { UpperCase, AsWritten };

template <class Convert>
class NameVisitor {
public:
    NameVisitor(StoredVerb& verb, Convert convert) : verb_(verb), convert_(convert) {}

    /// Aliases, DLC names and free texts stay in ASCII, as do the verbs that are not listed here.
    void visit() {
        using Location = PARTNER_LU_LOCATION_VERB;
        using Link = LOGICAL_LINK_VERB;
        switch (verb_.opcode()) {
        case Opcode::Cnos: return names(&CNOS_VERB::fq_partner_lu_name, &CNOS_VERB::mode_name);
        case Opcode::LocalCp: return names(&LOCAL_CP_VERB::fq_cp_name, &LOCAL_CP_VERB::host_fp_link_name);
        case Opcode::LocalLu: return names(&LOCAL_LU_VERB::lu_name, &LOCAL_LU_VERB::host_link_name);
        case Opcode::Tp: return service_name(&TP_VERB::tp_name, Spelling::AsWritten);
        case Opcode::ConnectionNetwork: return names(&CONNECTION_NETWORK_VERB::name);
        case Opcode::LogicalLink: return names(&Link::link_name, &Link::fq_adjacent_cp_name, &Link::pu_name);
        case Opcode::PartnerLu:
            return names(&PARTNER_LU_VERB::fq_partner_lu_name, &PARTNER_LU_VERB::partner_lu_uninterpreted_name);
        case Opcode::Cos: return names(&COS_VERB::cos_name);
        case Opcode::Mode: return names(&MODE_VERB::mode_name, &MODE_VERB::cos_name);
        case Opcode::SnaDefaults: return names(&DEFAULTS_VERB::default_mode_name);
        case Opcode::LinkActivation: return names(&LINK_ACTIVATION_VERB::link_name);
        case Opcode::PartnerLuLocation:
            return names(&Location::partner_lu_name, &Location::fq_owning_cp_name, &Location::fq_serving_nn_cp_name);
        case Opcode::GatewayHost: return names(&GATEWAY_HOST_VERB::host_link_name);
        case Opcode::Lua: return names(&LUA_VERB::host_link_name);
        case Opcode::GatewayWorkstation: return workstation();
        case Opcode::UserPassword: return user_password();
        case Opcode::LuLuPassword: return names(&LU_LU_PASSWORD_VERB::fq_partner_lu_name);
        case Opcode::Verb100: return verb_100();
        case Opcode::Verb103: return verb_103();
        case Opcode::Verb105: return verb_105();
        default: return;
        }
    }

private:
    void name(ByteSpan field) {
        if (field[0] != 0) convert_(field, Spelling::UpperCase);
    }

    template <class Verb, class... Fields>
    void names(Fields Verb::*... fields) {
        (name(writable_bytes_of(verb_.as<Verb>().*fields)), ...);
    }

    template <class Verb, class Field>
    void service_name(Field Verb::*field, Spelling plain_spelling = Spelling::UpperCase) {
        const ByteSpan bytes = writable_bytes_of(verb_.as<Verb>().*field);
        if (convert_.is_service_name(bytes)) return name(bytes.subspan(1));
        convert_(bytes, plain_spelling);
    }

    template <class Entry, class Verb>
    std::span<Entry> entries(uint8_t Verb::*count) {
        return {reinterpret_cast<Entry*>(verb_.body.data() + sizeof(Verb)), verb_.as<Verb>().*count};
    }

    void workstation() {
        names(&GATEWAY_WORKSTATION_VERB::workstation_name);
        for (auto& lu : entries<WORKSTATION_LU_ENTRY>(&GATEWAY_WORKSTATION_VERB::lu_count)) {
            name(writable_bytes_of(lu.lu_name));
            name(writable_bytes_of(lu.host_link_name));
        }
    }

    void user_password() {
        convert_(writable_bytes_of(verb_.as<USER_PASSWORD_VERB>().user_id), Spelling::AsWritten);
        convert_(writable_bytes_of(verb_.as<USER_PASSWORD_VERB>().password), Spelling::AsWritten);
    }

    void verb_100() {
        service_name(&VERB_100::name);
        names(&VERB_100::qualified_name);
        for (auto& entry : entries<QUALIFIED_NAME_ENTRY>(&VERB_100::entry_count)) name(writable_bytes_of(entry.name));
    }

    void verb_103() {
        service_name(&VERB_103::name);
        names(&VERB_103::qualified_name);
    }

    void verb_105() {
        if (verb_.as<VERB_105>().kind != Verb105Kind::OwnNode) service_name(&VERB_105::name);
        names(&VERB_105::second_name);
        for (auto& entry : entries<QUALIFIED_NAME_ENTRY>(&VERB_105::entry_count)) name(writable_bytes_of(entry.name));
    }

    StoredVerb& verb_;
    Convert convert_;
};

struct ToFile {
    const CFG_RECORD& head;

    bool is_service_name(ByteView) const { return head.change_state == VERB_STATE_SERVICE_NAME; }

    void operator()(ByteSpan field, Spelling spelling) const {
        if (spelling == Spelling::UpperCase) upper_case(field);
        to_ebcdic(field);
    }
};

struct FromFile {
    CFG_RECORD& head;

    /// Notes it in the head, where the name's first byte is the only sign of it.
    bool is_service_name(ByteView name) const {
        if (name[0] <= highest_service_byte) head.change_state = VERB_STATE_SERVICE_NAME;
        return head.change_state == VERB_STATE_SERVICE_NAME;
    }

    void operator()(ByteSpan field, Spelling) const { from_ebcdic(field); }
};

ByteSpan password_of(StoredVerb& verb) {
    switch (verb.opcode()) {
    case Opcode::LocalCp: return writable_bytes_of(verb.as<LOCAL_CP_VERB>().password);
    case Opcode::UserPassword: return writable_bytes_of(verb.as<USER_PASSWORD_VERB>().password);
    case Opcode::LuLuPassword: return writable_bytes_of(verb.as<LU_LU_PASSWORD_VERB>().password);
    case Opcode::SideInfo: return writable_bytes_of(verb.as<SIDE_INFO_VERB>().security.password);
    case Opcode::SideInfoSecurity: return writable_bytes_of(verb.as<SIDE_INFO_SECURITY_VERB>().security.password);
    default: return {};
    }
}

bool is_sound_fixed_part(Opcode opcode, ByteView fixed_part) {
    bool sound = true;
    ConfigurationVerbs::visit(
        opcode, [&]<class Verb>(std::type_identity<Verb>) { sound = decode_verb<Verb>(fixed_part).has_value(); });
    if (!sound || opcode != Opcode::LogicalLink) return sound;
    const auto link = load_padded<LOGICAL_LINK_VERB>(fixed_part);
    return link.destination_address_length <= link.destination_address.size();
}

bool are_sound_sub_records(ByteView area) {
    while (!area.empty() && area[0] != 0) {
        const ByteView record = take_sub_record(area);
        if (record.empty()) return false;
        if (is_description(record) && record.size() > sizeof(SubRecordHead) + max_description_length) return false;
    }
    return true;
}

}  // namespace

StoredVerb StoredVerb::of(const VERB_HEADER& header) {
    const ByteView bytes = body_bytes(header);
    return {{Text<8>::padded({header.tag, sizeof header.tag}), header.fixed_length, header.spare, header.total_length,
             header.deleted, header.change_state},
            {bytes.begin(), bytes.end()}};
}

bool StoredVerb::is_sound() const {
    if (head.tag != CFG_RECORD::verb_tag && head.tag != CFG_RECORD::data_tag) return false;
    if (head.fixed_length < sizeof(Opcode) || head.fixed_length > body.size()) return false;
    return is_sound_fixed_part(opcode(), ByteView(body).first(head.fixed_length)) &&
           are_sound_sub_records(ByteView(body).subspan(head.fixed_length));
}

void StoredVerb::encode_names() {
    NameVisitor(*this, ToFile{head}).visit();
}

void StoredVerb::decode_names() {
    NameVisitor(*this, FromFile{head}).visit();
}

void StoredVerb::mask_password() {
    mask(password_of(*this));
}

void StoredVerb::unmask_password() {
    unmask(password_of(*this));
}

void StoredVerb::append_to(ByteBuffer& file) const {
    append(file, bytes_of(head));
    append(file, body);
}

VERB_HEADER* StoredVerb::add_to(CONTROL_INFO& control, VerbList list) const {
    VERB_HEADER* header = control.allocate(body.size());
    if (!header) return nullptr;
    head.tag.view().copy(header->tag, sizeof header->tag);
    header->fixed_length = head.fixed_length;
    header->spare = head.spare;
    header->total_length = head.total_length;
    header->change_state = head.change_state;
    std::copy(body.begin(), body.end(), body_bytes(*header).begin());
    return &control.append(*header, list);
}

ReadEnd read_records(ByteView file, EmptyRecords empty_records, const std::function<bool(StoredVerb&)>& take) {
    while (!file.empty()) {
        const std::optional<CFG_RECORD> head = load<CFG_RECORD>(file);
        const std::optional<ByteView> body = head ? slice(file, sizeof *head, head->total_length) : std::nullopt;
        if (!body) return ReadEnd::Damaged;
        file = file.subspan(sizeof *head + body->size());
        if (body->empty() && empty_records == EmptyRecords::Skipped) continue;

        StoredVerb verb{*head, {body->begin(), body->end()}};
        if (!verb.is_sound()) return ReadEnd::Damaged;
        if (!take(verb)) return ReadEnd::NoRoom;
    }
    return ReadEnd::Complete;
}

}  // namespace tellurin::nodedef
