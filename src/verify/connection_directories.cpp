/*
 * Checks that the connection names in a configuration exist in the directories that LINKBOOK
 * reads. Binding loads the module, settles the network type in a shared block and then looks up
 * the two reader functions; the checks and the lookup callback pass that same block to the
 * readers. A reader that was not found stays null, and the checks that depend on it then report
 * nothing missing.
 */
#include "verify/connection_directories.h"

#include "host/files.h"
#include "host/module.h"
#include "verify/common.h"

namespace tellurin::verify {
namespace {

constexpr std::string_view linkbook = "LINKBOOK";

void report_unusable(VerifyLog& log, HostCall call, host::Error error, std::string_view subject) {
    log.ISSUE_VERIFY_MESSAGE(Ovk::ComponentFailed, {subject});
    log.REPORT_SYSTEM_FAILURE(call, error, subject);
}

template <class Function>
Function* find_entry(VerifyLog& log, const host::Module& module, std::string_view name) {
    const auto entry = module.entry<Function>(name);
    // A failed lookup is reported here, so callers need test just for null.
    if (!entry) report_unusable(log, host_call::bind, entry.error(), concat(name, " of ", linkbook));
    return entry.value_or(nullptr);
}

bool is_given(const ConnectionName& entry) {
    return !entry.trimmed().empty();
}

}  // namespace

void ConnectionDirectories::bind(std::string network_ini_path) {
    network_ini_path_ = std::move(network_ini_path);
    const auto module = host::Module::load(linkbook);
    if (!module) return report_unusable(log_, host_call::load, module.error(), linkbook);

    auto* get_network_type = find_entry<decltype(GETNETWORKTYPE)>(log_, *module, "GETNETWORKTYPE");
    // The readers are looked up last, so a failure up to here leaves both null and turns the
    // checks off.
    if (!get_network_type || !find_network_type(get_network_type)) return;
    read_incoming_ = find_entry<Reader>(log_, *module, "TLXDIRI");
    read_outgoing_ = find_entry<Reader>(log_, *module, "TLXDIRO");
}

bool ConnectionDirectories::find_network_type(decltype(GETNETWORKTYPE)* get_network_type) {
    if (const auto file = host::file_info(network_ini_path_); !file) {
        if (host::is_missing(file.error())) {
            log_.ISSUE_VERIFY_MESSAGE(Ovk::NetworkIniMissing, {network_ini_path_});
        } else {
            report_unusable(log_, host_call::find, file.error(), network_ini_path_);
        }
        return false;
    }
    // The block keeps a pointer into the member string, so network_ini_path_ must not change while
    // the readers are in use.
    block_.network_ini_path = network_ini_path_.c_str();
    const uint16_t result = get_network_type(&block_);
    if (result == LINKBOOK_OK || result == LINKBOOK_TYPE_DEFAULTED) return true;
    log_.ISSUE_VERIFY_MESSAGE(Ovk::NetworkIniUnusable, {network_ini_path_});
    return false;
}

bool ConnectionDirectories::is_missing(Reader* reader, const ConnectionName& entry) {
    // Blank names count as present here; whether a name is required is for the caller to decide.
    if (!reader || !is_given(entry)) return false;
    CONNECTION_DIRECTORY_RECORD record{};
    copy_c_text(record.name, entry.until_nul());
    const uint16_t result = reader(&block_, &record);
    if (result == LINKBOOK_ENTRY_MISSING) return true;
    // The record has no buffers, so an entry with any data is too large for it.
    if (result != LINKBOOK_OK && result != LINKBOOK_BUFFER_TOO_SMALL)
        log_.ISSUE_VERIFY_MESSAGE(Ovk::DirectoryUnreadable);
    return false;
}

void ConnectionDirectories::CHECK_INCOMING_DIRECTORY_ENTRY(const ProfileName& dlc_name, uint8_t adapter,
                                                           const ConnectionName& entry) {
    const std::string number = NUMBER_TO_DECIMAL_TEXT(adapter, 3);
    // has_incoming guards the complaint about a blank name, which would otherwise appear even when
    // the directory could not be bound.
    if (has_incoming() && !is_given(entry)) {
        log_.ISSUE_VERIFY_MESSAGE(Ovk::IncomingEntryNotGiven, {dlc_name.trimmed(), number});
    } else if (is_missing(read_incoming_, entry)) {
        log_.ISSUE_VERIFY_MESSAGE(Ovk::IncomingEntryMissing, {entry.trimmed(), dlc_name.trimmed(), number});
    }
}

void ConnectionDirectories::CHECK_INCOMING_DIRECTORY_ENTRY(const ProfileName& link, const ConnectionName& entry) {
    if (!is_missing(read_incoming_, entry)) return;
    log_.ISSUE_VERIFY_MESSAGE(Ovk::X25IncomingEntryMissing, {entry.trimmed(), link.trimmed()});
}

void ConnectionDirectories::CHECK_OUTGOING_DIRECTORY_ENTRY(const ProfileName& link, const ConnectionName& entry) {
    if (!is_missing(read_outgoing_, entry)) return;
    log_.ISSUE_VERIFY_MESSAGE(Ovk::OutgoingEntryMissing, {entry.trimmed(), link.trimmed()});
}

DIRECTORY_LOOKUP ConnectionDirectories::lookup() {
    // The callback goes out just when a reader exists, because read_outgoing_entry calls it
    // without a test. The result points to this object, which must outlive it.
    return {read_outgoing_ ? read_outgoing_entry : nullptr, this};
}

uint16_t ConnectionDirectories::read_outgoing_entry(void* directories, OUTGOING_ENTRY_REQUEST* request) {
    auto& self = *static_cast<ConnectionDirectories*>(directories);
    CONNECTION_DIRECTORY_RECORD record{};
    copy_c_text(record.name, field_text(request->name, sizeof request->name));
    // The reader gets the caller's own buffer and size; both sizes are handed back even when the
    // call fails, so the caller can see how much room was needed.
    record.outgoing = {0, request->size, request->buffer};
    const uint16_t result = self.read_outgoing_(&self.block_, &record);
    request->size_needed = record.outgoing.size_needed;
    request->size = record.outgoing.size;
    return result;
}

}  // namespace tellurin::verify
