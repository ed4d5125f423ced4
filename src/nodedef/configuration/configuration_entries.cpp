// The entries that work on a whole configuration.
#include <tellurin/nodedef2.h>

#include "base/entry.h"
#include "nodedef/checks/checks.h"
#include "nodedef/configuration/open_configuration.h"
#include "nodedef/stored/verb_files.h"

using namespace tellurin;
using namespace tellurin::nodedef;

namespace {

constexpr uint16_t bad_name = 20;

/// What a caller lends a control info for the time of one call.
class Loan {
public:
    Loan(CONTROL_INFO& control, void* profile_header, const DIRECTORY_LOOKUP* lookup = nullptr) : control_(control) {
        control.profile_header = static_cast<PROFILE_HEADER*>(profile_header);
        control.directory_lookup = lookup;
    }
    Loan(const Loan&) = delete;
    Loan& operator=(const Loan&) = delete;
    ~Loan() {
        control_.profile_header = nullptr;
        control_.directory_lookup = nullptr;
    }

private:
    CONTROL_INFO& control_;
};

/// Runs `job` on the caller's control info, or on a new one that the caller gets only when the job succeeds.
template <class Job>
uint16_t with_control_info(CONTROL_INFO*& info, uint16_t display_flags, Job job) {
    if (info) return job(*info);
    OpenConfiguration created = open_configuration(display_flags);
    if (!created) return NODEDEF_NO_MEMORY;
    const uint16_t result = job(*created);
    if (result == NODEDEF2_OK) info = created.release();
    return result;
}

std::optional<std::string> text_file_name(const char* name) {
    if (!name) return std::nullopt;
    return make_file_name(name, {FileKind::Ndf, FileKind::Cfg, FileKind::Cf2}, FileKind::Ndf);
}

uint16_t verify_with_profile(const char* name, uint16_t* information_seen, uint16_t* warning_seen, uint16_t option,
                             CONTROL_INFO& control) {
    const auto profile = name ? make_file_name(name, {FileKind::Ndf, FileKind::Cfg}, FileKind::Cfg) : std::nullopt;
    if (!profile) {
        control.clear();
        return bad_name;
    }
    const uint16_t result = READ_LANCIA4_FILE(profile->c_str(), &control);
    return result != NODEDEF_OK ? result : VERIFY_BINARY_FILE(information_seen, warning_seen, option, &control);
}

uint8_t features_of(const CONTROL_INFO& control) {
    const bool has_gateway =
        !control.verbs<GATEWAY_HOST_VERB>().empty() || !control.verbs<GATEWAY_WORKSTATION_VERB>().empty();
    return (has_gateway ? NODE_HAS_GATEWAY : 0) | (control.verbs<LUA_VERB>().empty() ? 0 : NODE_HAS_LUA);
}

}  // namespace

uint16_t READ_NODE_CONFIGURATION(const char* name, const char* keyword_file, uint16_t display_flags, uint16_t read_text,
                                 uint16_t option, CONTROL_INFO** info) {
    if (!info) return NODEDEF2_FAILED;
    return guarded_entry<uint16_t>(NODEDEF2_FAILED, [&] {
        LOG_MESSAGES_TO_DAT_FILE(option == 0);
        const std::optional<std::string> file_name = text_file_name(name);
        if (!file_name) return bad_name;
        return with_control_info(*info, display_flags, [&](CONTROL_INFO& control) {
            return read_text ? READ_ASCII_FILE(file_name->c_str(), keyword_file, &control)
                             : read_binary_file(*file_name, IfMissing::Warning, control);
        });
    });
}

uint16_t VERIFY_NODE_CONFIGURATION(const char* name, const char* keyword_file, const char* log_file,
                                   const DIRECTORY_LOOKUP* lookup, uint16_t display_flags, uint16_t read_text,
                                   uint16_t option, uint16_t* information_seen, uint16_t* warning_seen,
                                   uint8_t* features, CONTROL_INFO** info, void* profile_header) {
    if (features) *features = 0;
    if (!info) return NODEDEF2_FAILED;
    return guarded_entry<uint16_t>(NODEDEF2_FAILED, [&] {
        const MessageLog log(log_file);
        LOG_MESSAGES_TO_DAT_FILE(option == 0);
        const bool must_read = *info == nullptr;
        const uint16_t result = with_control_info(*info, display_flags, [&](CONTROL_INFO& control) {
            const Loan loan(control, profile_header, lookup);
            CONTROL_INFO* given = &control;
            const uint16_t read =
                must_read ? READ_NODE_CONFIGURATION(name, keyword_file, display_flags, read_text, option, &given) : 0;
            return read != NODEDEF2_OK ? read
                                       : verify_with_profile(name, information_seen, warning_seen, option, control);
        });
        if (*info && (*info)->warning_seen && warning_seen) *warning_seen = 1;
        if (result == NODEDEF2_OK && features) *features = features_of(**info);
        return result;
    });
}

uint16_t UPDATE_NODE_CONFIGURATION(const char* name, const char* log_file, uint16_t dynamic_update,
                                   const char* password, CONTROL_INFO* info, void* profile_header) {
    if (!info) return NODEDEF2_FAILED;
    return guarded_entry<uint16_t>(NODEDEF2_FAILED, [&] {
        const MessageLog log(log_file);
        const std::optional<std::string> file_name = text_file_name(name);
        if (!file_name) return bad_name;
        const Loan loan(*info, profile_header);
        return WRITE_BINARY_FILE(file_name->c_str(), dynamic_update, password, info);
    });
}

uint16_t FREE_NODE_CONFIGURATION(uint16_t created, CONTROL_INFO* info) {
    if (info && created) CloseConfiguration()(info);
    if (info && !created) FREE_ALL_VERB_STORAGE(info);
    return NODEDEF2_OK;
}

uint16_t VERIFY_BINARY_FILE(uint16_t* information_seen, uint16_t* warning_seen, uint16_t, CONTROL_INFO* info) {
    if (!info) return NODEDEF2_FAILED;
    return guarded_entry<uint16_t>(NODEDEF2_FAILED, [&] {
        const Verdict verdict = verify_configuration(*info);
        if (information_seen) *information_seen = verdict.information_seen;
        if (warning_seen) *warning_seen = verdict.warning_seen;
        return verdict.result;
    });
}
