/*
 * Keeps the last error code and the texts for its message in shared data, and later turns a code
 * into a message. save_inserts and set_error are called where a failure happens; display_error
 * combines the caller's code with whatever inserts are saved at that time. Since there is one set
 * of inserts, a later save replaces the earlier one.
 */
#include "envmgr/errors.h"

#include <algorithm>

#include "base/dbcs.h"
#include "envmgr/shared_data.h"
#include "messages/ovkbind.h"
#include "probe/probe.h"

namespace tellurin::envmgr {
namespace {

struct ErrorMessage {
    Code code;
    Ovk message;
};

// Codes that share HostCallFailed get their inserts from display_error itself. A code without a
// row here has no message.
constexpr ErrorMessage error_messages[] = {
    {TLK_BAD_REQUEST, Ovk::HostCallFailed},
    {TLK_BAD_STATUS_FILTER, Ovk::HostCallFailed},
    {TLK_SETTINGS_MISSING, Ovk::SettingsFileMissing},
    {TLK_KEYWORD_MISSING, Ovk::SettingMissing},
    {TLK_CONFIG_UNREADABLE, Ovk::ActiveConfigUnreadable},
    {TLK_CONFIG_MISSING, Ovk::ActiveConfigMissing},
    {TLK_NAME_TOO_LONG, Ovk::ConfigNameTooLong},
    {TLK_CONFIG_UNVERIFIED, Ovk::ActiveConfigUnverified},
    {TLK_OTHER_CONFIG_ACTIVE, Ovk::OtherConfigActive},
    {TLK_BAD_WORKSTATION_TYPE, Ovk::BadWorkstationType},
    {TLK_BAD_PARAMETER, Ovk::BadKernelParameter},
    {TLK_CONFIG_OF_OTHER_LEVEL, Ovk::ActiveConfigOfOtherLevel},
    {TLK_STOPPING, Ovk::KernelStopping},
    {TLK_KERNEL_BUSY, Ovk::KernelBusy},
    {TLK_SYSTEM_FAILURE, Ovk::HostCallFailed},
};

/// Null, after a trace, when the data cannot be had: the failure at hand is then still returned, only not remembered.
ENVMGR_SHARED_DATA* error_store() {
    const auto data = shared_data();
    return probe::succeeded(data, "attach", ENVMGR_SHARED_DATA::segment_name) ? *data : nullptr;
}

Inserts saved_inserts() {
    std::vector<std::string> texts;
    if (const auto* store = error_store()) {
        // The count comes from shared memory, so it is held to the size of the array before it is
        // used as a limit.
        const size_t count = std::min<size_t>(store->insert_count, std::size(store->inserts));
        for (size_t i = 0; i < count; ++i) texts.emplace_back(store->inserts[i].until_nul());
    }
    return Inserts(std::move(texts));
}

}  // namespace

void save_inserts(const Inserts& inserts) {
    auto* store = error_store();
    if (!store) return;
    const size_t count = std::min(inserts.texts().size(), std::size(store->inserts));
    for (size_t i = 0; i < count; ++i) {
        auto& saved = store->inserts[i];
        // The text is cut to leave room for the closing NUL, and at a whole character, so that a
        // double-byte character is not split.
        saved.assign_nul_padded(whole_characters(inserts.texts()[i], saved.size() - 1));
    }
    // Written after the texts. Entries left over from an earlier, longer set lie beyond the new
    // count and are not read.
    store->insert_count = static_cast<uint16_t>(count);
}

Code set_error(Code code) {
    // When the shared data cannot be had, the code is still returned, so a caller can end with
    // return set_error(code) in either case.
    if (auto* store = error_store()) store->error_code = static_cast<uint16_t>(code);
    return code;
}

bool display_error(uint16_t code) {
    for (const auto& row : error_messages) {
        // Only the low byte is compared, so 0x0105 is looked up as 0x05.
        if (row.code != (code & 0xFF)) continue;
        // These failures save nothing, so what is saved belongs to an earlier one.
        const Inserts inserts = row.message == Ovk::HostCallFailed
                                    ? Inserts{"carry out a request", " to the kernel", concat("result ", row.code)}
                                    : saved_inserts();
        probe::show_message(message_id(row.message), inserts);
        probe::log_message({}, message_id(row.message), inserts);
        return true;
    }
    return false;
}

}  // namespace tellurin::envmgr
