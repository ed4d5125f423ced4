#include <tellurin/nodedef2.h>

#include <mutex>

#include "cfgutil/conversions.h"
#include "formats/connection_records.h"
#include "nodedef/defaults/supplied_verbs.h"
#include "nodedef/stored/dynamic_update.h"
#include "nodedef/stored/stored_verb.h"
#include "nodedef/stored/verb_files.h"
#include "nodedef/stored/verify_state.h"

namespace tellurin::nodedef {
namespace {

constexpr uint16_t read_failed = 42;
constexpr uint16_t file_damaged = 45;
constexpr uint16_t write_failed = 51;
constexpr uint16_t password_refused = 64;

constexpr size_t max_stored_105_entries = 27;

bool load_verb(StoredVerb& verb, CONTROL_INFO& control) {
    std::optional<VerbList> list = list_of(verb.opcode());
    if (!list) return true;
    if (verb.opcode() == Opcode::Verb105) list = list_of(verb.as<VERB_105>());

    verb.unmask_password();
    verb.decode_names();
    VERB_HEADER* header = verb.add_to(control, *list);
    if (!header) return false;

    // The next verification adds this one again if a link still needs it.
    if (verb.opcode() == Opcode::LinkActivation &&
        verb.as<LINK_ACTIVATION_VERB>().activation == LinkActivation::Generated) {
        mark_deleted(*header);
    }
    return true;
}

bool opens_lock(std::string_view password, const CONTROL_INFO& control) {
    const PROFILE_SUMMARY_RECORD* summary = control.verbs<PROFILE_SUMMARY_RECORD>().first();
    if (!summary || !summary->locked) return true;
    if (password.empty()) return false;

    // Masked values are compared byte for byte: without regard to case, keys that differ in one bit of a letter
    // would open each other's locks.
    const auto opens = [&](Bytes<8> value) {
        mask_key(value);
        return value == summary->first_lock_value || value == summary->second_lock_value;
    };
    // An older release kept the key as it was typed. A run takes the key in any case and upper-cases it for its own
    // check, and a key that let the run in must let its verify write too.
    const auto as_given = load_padded<Bytes<8>>(bytes_of(VerbKey::padded(password)));
    auto upper = as_given;
    upper_case(upper);
    return opens(as_given) || opens(upper);
}

bool can_be_stored(StoredVerb& verb) {
    return verb.is_sound() &&
           (verb.opcode() != Opcode::Verb105 || verb.as<VERB_105>().entry_count <= max_stored_105_entries);
}

/// Nothing when a verb cannot be stored.
std::optional<ByteBuffer> encode_file(CONTROL_INFO& control, DynamicUpdate* update) {
    ByteBuffer file;
    for (size_t list = 0; list < configuration_list_count; ++list) {
        for (VERB_HEADER& header : control.verbs<VERB_HEADER>(static_cast<VerbList>(list))) {
            if (opcode_of(header) == Opcode::SideInfoSecurity) continue;
            StoredVerb verb = StoredVerb::of(header);
            if (!can_be_stored(verb)) return std::nullopt;

            // CPIC expects its password masked, APPC plain.
            const bool masked_for_node = verb.opcode() == Opcode::SideInfo;
            verb.encode_names();
            if (masked_for_node) verb.mask_password();
            if (update) update->apply(header, verb);
            if (!masked_for_node) verb.mask_password();
            verb.append_to(file);
        }
    }
    return file;
}

uint16_t rewrite_file(std::string_view name, Update wanted, std::string_view password, CONTROL_INFO& control) {
    if (const uint16_t failure = set_path_names(&control.host_result)) return failure;
    auto rewrite = Rewrite::begin(FileKind::Cf2, name, control);
    if (!rewrite) return rewrite.error().code;
    if (!opens_lock(password, control)) {
        control.error(Apn::WrongConfigurationKey);
        return password_refused;
    }

    std::optional<DynamicUpdate> update;
    if (wanted == Update::RunningNodeToo) update.emplace(rewrite->file_name(), VerbKey::padded(password), control);
    const std::optional<ByteBuffer> file = encode_file(control, update ? &*update : nullptr);
    if (!file) return NODEDEF2_FAILED;
    if (const Committed written = rewrite->commit(text_of(*file)); !written) {
        control.error(Apn::BinaryFileWriteFailed, {written.error().cause});
        return write_failed;
    }

    // An edit made since the verbs were read is older than the new file, which does not hold it.
    const bool stamped = set_verify_state(name, SNA_STAMP_CF2 | SNA_SET_VERIFIED, control) == NODEDEF2_OK;
    if (stamped && sources_have_changed(name, control)) outdate_binary_file(name, control);
    if (update) update->tell_clients();
    return update && !update->all_applied() ? NODEDEF2_NOT_ALL_APPLIED : NODEDEF2_OK;
}

}  // namespace

uint16_t read_binary_file(std::string_view name, IfMissing if_missing, CONTROL_INFO& control) {
    if (const uint16_t failure = set_path_names(&control.host_result)) {
        control.summary(Apn::BinaryFileNotRead);
        return failure;
    }
    const auto file = OPEN_CF2_FILE(name, if_missing, control);
    if (!file) return file.error().code;

    control.clear();
    const host::Result<std::string> contents = file->read_all();
    if (!contents) {
        control.error(Apn::BinaryFileReadFailed, {contents.error()});
        return read_failed;
    }
    switch (read_records(text_bytes(*contents), EmptyRecords::Refused,
                         [&](StoredVerb& verb) { return load_verb(verb, control); })) {
    case ReadEnd::Damaged: control.error(Apn::BinaryFileDamaged); return file_damaged;
    case ReadEnd::NoRoom: control.clear(); return no_verb_storage;
    case ReadEnd::Complete: break;
    }
    return NODEDEF2_OK;
}

uint16_t write_binary_file(std::string_view name, Update update, std::string_view password, CONTROL_INFO& control) {
    static std::timed_mutex writers;
    const std::unique_lock turn(writers, host::long_wait(turn_timeout));

    const uint16_t result = rewrite_file(name, update, password, control);
    if (result != NODEDEF2_OK && result != NODEDEF2_NOT_ALL_APPLIED) control.summary(Apn::BinaryFileNotWritten);
    return result;
}

}  // namespace tellurin::nodedef
