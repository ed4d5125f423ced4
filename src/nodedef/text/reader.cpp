/*
 * Fills a CONTROL_INFO with verbs, from the binary file if that is current and otherwise from the
 * text file and the security file. On the text path the statements come first, then the passwords,
 * then the marking of passwords without a destination, and the verify state is recorded last. A
 * missing text file has a return code of its own, which does not stop the load; other failure
 * codes do.
 */
#include <tellurin/nodedef2.h>

#include <set>

#include "formats/verbs/program_verbs.h"
#include "nodedef/config_files.h"
#include "nodedef/defaults/supplied_verbs.h"
#include "nodedef/stored/verb_files.h"
#include "nodedef/stored/verify_state.h"
#include "nodedef/text/parser.h"
#include "nodedef/text/text_file.h"

namespace tellurin::ndf {
namespace {

constexpr uint16_t text_file_has_errors = 60;

bool binary_is_current(std::string_view name, const CONTROL_INFO& control) {
    return (nodedef::query_verify_state(name, control).answer & SNA_CF2_IS_CURRENT) != 0;
}

std::optional<std::string> text_of_file(const host::File& file, CONTROL_INFO& control) {
    host::Result<std::string> text = file.read_all();
    if (text) return std::move(*text);
    control.error(Apn::TextFileReadFailed, {text.error()});
    return std::nullopt;
}

// An absent file gives NODEDEF2_NO_TEXT_FILE, with which read_from_text carries on. One that
// exists but cannot be opened keeps its own code, which ends the load.
uint16_t read_statements(std::string_view name, const Vocabulary& vocabulary, CONTROL_INFO& control) {
    const auto file = nodedef::OPEN_NDF_TEXT_FILE(name, control);
    if (!file) return file.error().missing ? uint16_t{NODEDEF2_NO_TEXT_FILE} : file.error().code;

    const std::optional<std::string> text = text_of_file(*file, control);
    // The text is parsed only if it could be read. Both failures end in the same summary and code
    // 60.
    if (!text || !PARSE_NDF(*text, vocabulary, control)) {
        control.summary(Apn::TextFileHasErrors);
        return text_file_has_errors;
    }
    if (!nodedef::ADD_DEFAULT_MODES(control)) {
        control.error(Apn::DefaultModesNotAdded);
        return nodedef::no_verb_storage;
    }
    return NODEDEF2_OK;
}

/// Only a file that does not exist is replaced by an empty one: a busy or unreadable one still holds passwords.
uint16_t read_passwords(std::string_view name, CONTROL_INFO& control) {
    const auto file = nodedef::OPEN_SEC_FILE(name, nodedef::IfMissing::Warning, control);
    if (file) return nodedef::read_security_file(name, control);
    if (!file.error().missing) return file.error().code;

    control.warning(Apn::SecurityFileCreated);
    control.warning_seen = true;
    // The verbs have been read, whether or not the directory can be written to.
    nodedef::write_security_file(name, control);
    nodedef::set_verify_state(name, SNA_STAMP_SEC, control);
    return NODEDEF2_OK;
}

// Runs after the statements and the passwords have been read, because it compares the two. The set
// holds views, not copies, so the side information verbs must stay put while it is in use.
void delete_orphaned_passwords(CONTROL_INFO& control) {
    std::set<std::string_view> destinations;
    for (const auto& entry : control.verbs<SIDE_INFO_VERB>()) destinations.insert(entry.sym_dest_name.view());
    for (auto& record : control.verbs<SIDE_INFO_SECURITY_VERB>()) {
        if (!destinations.contains(record.sym_dest_name.view())) mark_deleted(record);
    }
}

/// A file put back with its old time is older than the binary file, which would pass for current once it is stamped.
void record_text_read(std::string_view name, CONTROL_INFO& control) {
    constexpr uint16_t flags = SNA_STAMP_NDF | SNA_SET_UNCHANGED | SNA_SET_UNVERIFIED;
    // The stamp comes first because the check that follows has to see it. If it cannot be set, the
    // binary file is left alone.
    if (nodedef::set_verify_state(name, flags, control) == NODEDEF2_OK && binary_is_current(name, control)) {
        nodedef::outdate_binary_file(name, control);
    }
}

uint16_t read_from_text(std::string_view name, const Vocabulary& vocabulary, CONTROL_INFO& control) {
    const uint16_t result = read_statements(name, vocabulary, control);
    if (result != NODEDEF2_OK && result != NODEDEF2_NO_TEXT_FILE) return result;
    if (const uint16_t failure = read_passwords(name, control)) return failure;
    delete_orphaned_passwords(control);
    // A failure with the passwords has returned by now, and a missing text file is not stamped as
    // read.
    if (result == NODEDEF2_OK) record_text_read(name, control);
    return result;
}

uint16_t read_from_binary(std::string_view name, CONTROL_INFO& control) {
    const uint16_t result = nodedef::read_binary_file(name, nodedef::IfMissing::Error, control);
    if (result == NODEDEF2_OK) nodedef::set_verify_state(name, SNA_SET_UNCHANGED, control);
    return result;
}

}  // namespace

uint16_t read_text_file(std::string_view name, const char* keyword_file, CONTROL_INFO& control) {
    if (const uint16_t failure = nodedef::set_path_names(&control.host_result)) return failure;
    // Loaded before the control is cleared and even if the binary file will be used, so a bad
    // keyword file fails the call either way and leaves the control uncleared.
    const auto vocabulary = load_vocabulary(keyword_file, control);
    if (!vocabulary) return vocabulary.error().code;

    control.clear();
    nodedef::note_source(name, nodedef::FileKind::Ndf, control);
    nodedef::note_source(name, nodedef::FileKind::Sec, control);
    const uint16_t result = binary_is_current(name, control) ? read_from_binary(name, control)
                                                             : read_from_text(name, **vocabulary, control);
    // A load that stopped halfway must not leave part of the verbs behind: code 60 clears the
    // control, whereas NODEDEF2_NO_TEXT_FILE keeps what was loaded.
    if (result != NODEDEF2_OK && result != NODEDEF2_NO_TEXT_FILE) control.clear();
    return result;
}

}  // namespace tellurin::ndf
