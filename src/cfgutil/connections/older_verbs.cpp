// From the verb area of an older profile to the verb lists 44 to 49.
#include "formats/older_verbs.h"

#include <algorithm>

#include "cfgutil/connections/older_profile.h"
#include "cfgutil/conversions.h"

namespace tellurin::connections {
namespace {

template <size_t N>
void translate(Text<N>& name) {
    from_ebcdic(writable_bytes_of(name));
}

class VerbAreaReader {
public:
    VerbAreaReader(ByteView file, CONTROL_INFO& control) : file_(file), control_(control) {}

    Outcome<> read(size_t area_offset) {
        const auto area = load<OLDER_VERB_AREA>(file_, area_offset);
        if (!area) return refuse_damage(control_);
        position_ = area_offset + sizeof *area;
        TRY(read_verbs());
        TRY(read_run(area->user_passwords, translate_password));
        return read_run(area->programs, translate_program);
    }

private:
    struct Record {
        Text<8> tag;
        ByteView data;
    };

    Outcome<Record> next_record() {
        const auto prefix = load<OLDER_VERB_PREFIX>(file_, position_);
        if (!prefix || prefix->length < sizeof *prefix) return refuse_damage(control_);
        const auto record = slice(file_, position_, prefix->length);
        if (!record) return refuse_damage(control_);
        position_ += record->size();
        return Record{prefix->tag, record->subspan(sizeof *prefix)};
    }

    Outcome<> read_verbs() {
        while (load<Text<8>>(file_, position_) != OLDER_VERB_PREFIX::end_tag) {
            const Record record = TRY(next_record());
            if (record.tag == OLDER_VERB_PREFIX::verb_tag || record.tag == OLDER_VERB_PREFIX::attach_manager_tag) {
                TRY(keep_verb(record.data));
            }
        }
        return {};
    }

    Outcome<> keep_verb(ByteView body) {
        const Opcode opcode = load_padded<LittleEndian<Opcode>>(body);
        if (opcode == Opcode::LocalLu) return keep_local_lu(body);
        if (opcode == Opcode::AttachManager) TRY(keep<OLDER_ATTACH_MANAGER_VERB>(body));
        if (opcode == Opcode::Cnos) translate(TRY(keep<OLDER_CNOS_VERB>(body))->mode_name);
        if (opcode == Opcode::LocalCp) {
            OLDER_LOCAL_CP_VERB& node = *TRY(keep<OLDER_LOCAL_CP_VERB>(body));
            translate(node.network_name);
            translate(node.pu_name);
        }
        return {};
    }

    /// The verb has the length that it is stored with, and room for its whole layout.
    template <class Verb>
    Outcome<Verb*> keep(ByteView body) {
        Verb* verb = control_.add<Verb>(std::max(body.size(), sizeof(Verb)), {}, Allocation::Parsing);
        if (!verb) return Failure::NoStorage;
        VERB_HEADER& header = header_of(*verb);
        header.fixed_length = header.total_length = static_cast<uint16_t>(body.size());
        std::copy(body.begin(), body.end(), body_bytes(header).begin());
        return verb;
    }

    Outcome<> keep_local_lu(ByteView stored) {
        auto partners = decode_older_partners(stored);
        if (!partners) return refuse_damage(control_);
        OLDER_LOCAL_LU_VERB& lu = *TRY(keep<OLDER_LOCAL_LU_VERB>(stored));
        translate(lu.lu_name);
        lu.partner_count = static_cast<uint8_t>(partners->size());

        const ByteSpan body = fixed_bytes(lu);
        for (OlderPartner& partner : *partners) {
            translate(partner.entry.uninterpreted_name);
            translate(partner.entry.fq_name);
            unmask(writable_bytes_of(partner.entry.password));
            store(body, partner.offset, partner.entry);
            for (const auto& [offset, mode] : partner.modes) {
                if (!mode.is_implicit()) store(body, offset + offsetof(OLDER_PARTNER_MODE, name), in_ascii(mode.name));
            }
        }
        return {};
    }

    template <class Verb>
    Outcome<> read_run(OLDER_VERB_AREA::Run run, void (*translate_verb)(Verb&)) {
        position_ = run.offset;
        for (size_t i = 0; i < run.count; ++i) {
            const ByteView data = TRY(next_record()).data;
            if (data.size() > sizeof(Verb) - sizeof(VerbStatus)) return refuse_damage(control_);
            Verb& verb = *TRY(add<Verb>(control_));
            std::copy(data.begin(), data.end(), writable_bytes_of(verb).begin() + sizeof(VerbStatus));
            translate_verb(verb);
        }
        return {};
    }

    static void translate_password(OLDER_USER_PASSWORD_VERB& verb) {
        translate(verb.user_id);
        unmask(writable_bytes_of(verb.password));
        translate(verb.password);
    }

    static void translate_program(OLDER_TP_VERB& verb) {
        const ByteSpan name = writable_bytes_of(verb.tp_name);
        const bool is_service = name[0] <= highest_service_byte;
        if (is_service) header_of(verb).change_state = VERB_STATE_SERVICE_NAME;
        from_ebcdic(name.subspan(is_service ? 1 : 0));
    }

    ByteView file_;
    CONTROL_INFO& control_;
    size_t position_ = 0;
};

}  // namespace

Outcome<> read_older_verbs(ByteView file, size_t area_offset, CONTROL_INFO& control) {
    return VerbAreaReader(file, control).read(area_offset);
}

}  // namespace tellurin::connections
