#include <tellurin/nodedef2.h>

#include <mutex>

#include "nodedef/defaults/supplied_verbs.h"
#include "nodedef/lookup/lookups.h"
#include "nodedef/stored/stored_verb.h"
#include "nodedef/stored/verb_files.h"
#include "nodedef/stored/verify_state.h"

namespace tellurin::nodedef {
namespace {

constexpr uint16_t read_failed = 44;
constexpr uint16_t write_failed = 52;

bool load_verb(StoredVerb& verb, Lookups& lookups) {
    CONTROL_INFO& control = lookups.control();
    verb.unmask_password();
    switch (verb.opcode()) {
    case Opcode::UserPassword: return verb.add_to(control, VerbList::UserPasswords);
    case Opcode::LuLuPassword: return verb.add_to(control, VerbList::LuLuPasswords);
    case Opcode::SideInfoSecurity: {
        const auto& record = verb.as<SIDE_INFO_SECURITY_VERB>();
        if (auto* side = lookups.find(names::destination, record.sym_dest_name).as<SIDE_INFO_VERB>())
            side->security = record.security;
        return verb.add_to(control, VerbList::SideInfoSecurity);
    }
    case Opcode::LocalCp:
        if (auto* node = control.verbs<LOCAL_CP_VERB>().first()) node->password = verb.as<LOCAL_CP_VERB>().password;
        return true;
    default: return true;
    }
}

template <class Verb>
StoredVerb stored_record(const Verb& record) {
    return {{.tag = CFG_RECORD::verb_tag, .fixed_length = sizeof record, .total_length = sizeof record},
            encode_verb(record).value()};
}

/// Nothing when a verb could not be read back.
std::optional<ByteBuffer> encode_file(const CONTROL_INFO& control) {
    std::vector<StoredVerb> verbs;
    for (const VerbList list : {VerbList::UserPasswords, VerbList::LuLuPasswords}) {
        for (const VERB_HEADER& header : control.verbs<VERB_HEADER>(list)) verbs.push_back(StoredVerb::of(header));
    }
    for (const SIDE_INFO_VERB& side : control.verbs<SIDE_INFO_VERB>()) {
        if (side.security.type == SideInfoSecurity::default_type) continue;
        verbs.push_back(
            stored_record(SIDE_INFO_SECURITY_VERB{.sym_dest_name = side.sym_dest_name, .security = side.security}));
    }
    // No keyword sets the node's password, so only this record carries it from one run to the next.
    if (const LOCAL_CP_VERB* node = control.verbs<LOCAL_CP_VERB>().first(); node && !node->password.is_zero()) {
        verbs.push_back(stored_record(LOCAL_CP_VERB{.password = node->password}));
    }

    ByteBuffer file;
    for (StoredVerb& verb : verbs) {
        if (!verb.is_sound()) return std::nullopt;
        verb.mask_password();
        verb.append_to(file);
    }
    append(file, bytes_of(CFG_RECORD{.tag = CFG_RECORD::closing_tag}));
    return file;
}

uint16_t refuse_read(host::Error error, const CONTROL_INFO& control) {
    control.error(Apn::SecurityFileReadFailed, {error});
    return read_failed;
}

uint16_t refuse_write(host::Error error, const CONTROL_INFO& control) {
    if (error == host::Error::DiskFull) {
        control.error(Apn::SecurityFileDiskFull);
    } else {
        control.error(Apn::SecurityFileWriteFailed, {error});
    }
    return write_failed;
}

}  // namespace

uint16_t read_security_file(std::string_view name, CONTROL_INFO& control) {
    if (const uint16_t failure = set_path_names(&control.host_result)) {
        control.summary(Apn::SecurityFileNotRead);
        return failure;
    }
    note_source(name, FileKind::Sec, control);
    const auto file = OPEN_SEC_FILE(name, IfMissing::Error, control);
    if (!file) return file.error().code;

    for (const VerbList list : {VerbList::UserPasswords, VerbList::LuLuPasswords, VerbList::SideInfoSecurity})
        control.clear(list);
    const host::Result<std::string> contents = file->read_all();
    if (!contents) return refuse_read(contents.error(), control);

    Lookups lookups(control, Indexing::On);
    switch (read_records(text_bytes(*contents), EmptyRecords::Skipped,
                         [&](StoredVerb& verb) { return load_verb(verb, lookups); })) {
    case ReadEnd::Damaged: return refuse_read(host::Error::DamagedFile, control);
    case ReadEnd::NoRoom: return no_verb_storage;
    case ReadEnd::Complete: break;
    }
    set_verify_state(name, SNA_STAMP_SEC | SNA_SET_UNVERIFIED, control);
    return NODEDEF2_OK;
}

uint16_t write_security_file(std::string_view name, CONTROL_INFO& control) {
    if (const uint16_t failure = set_path_names(&control.host_result)) return failure;
    static std::timed_mutex writers;
    const std::unique_lock turn(writers, host::long_wait(turn_timeout));

    auto rewrite = Rewrite::begin(FileKind::Sec, name, control);
    if (!rewrite) return rewrite.error().code;
    const std::optional<ByteBuffer> file = encode_file(control);
    if (!file) return refuse_write(host::Error::InvalidParameter, control);
    if (const Committed written = rewrite->commit(text_of(*file)); !written) {
        return refuse_write(written.error().cause, control);
    }
    note_source(name, FileKind::Sec, control);
    return NODEDEF2_OK;
}

}  // namespace tellurin::nodedef
