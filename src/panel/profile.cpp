#include "panel/profile.h"

#include "host/files.h"
#include "panel/dialog.h"
#include "panel/services.h"

namespace tellurin::panel {
namespace {

constexpr Code file_failure = DWL_TRUNCATED;

Member profile_file(Dialog& dialog, std::string_view application) {
    return dialog.members.read(member_path(dialog, "PRO", application));
}

/// Makes the pool `kept` and, over that, the file's variables.
Code fill_pool(Dialog& dialog, const Member& file, std::vector<NamedValue> kept) {
    if (file.failed_with(MemberError::Unreadable)) return file_failure;
    const auto records = decode_pool_file(file.value_or(""));
    if (!records) return DWL_SEVERE;
    kept.insert(kept.end(), records->begin(), records->end());
    return dialog.variables.replace_profile(kept) ? DWL_DONE : DWL_SEVERE;
}

}  // namespace

Code READ_PROFILE_POOL(Dialog& dialog, std::string_view application) {
    return fill_pool(dialog, profile_file(dialog, application), {});
}

Code WRITE_PROFILE_POOL(Dialog& dialog, std::string_view application) {
    const auto& pool = dialog.variables.profile();
    if (pool.empty()) return DWL_DONE;
    // What was typed into a non-display field may be among the values.
    const std::string path = member_path(dialog, "PRO", application);
    return host::write_file(path, encode_pool_file(pool), host::Privacy::OwnerOnly) ? DWL_DONE : file_failure;
}

Code service::PROWRT(Dialog& dialog, const Arguments& arguments) {
    return WRITE_PROFILE_POOL(dialog, arguments[0].empty() ? dialog.application : arguments[0]);
}

Code service::PROREAD(Dialog& dialog, const Arguments& arguments) {
    bool writes_first = false;
    bool merges = false;
    std::string application;
    for (const auto word : arguments.words) {
        if (word == "-W") {
            writes_first = true;
        } else if (word == "-M") {
            merges = true;
        } else if (application.empty()) {
            application = word;
        }
    }
    if (application.empty()) {
        application = dialog.application;
    } else if (profile_file(dialog, application).failed_with(MemberError::Missing)) {
        return DWL_NOT_FOUND;
    }
    if (const Code written = writes_first ? WRITE_PROFILE_POOL(dialog, dialog.application) : DWL_DONE) return written;
    if (merges) return fill_pool(dialog, profile_file(dialog, application), dialog.variables.profile());

    const Code read = READ_PROFILE_POOL(dialog, application);
    if (read == DWL_DONE) dialog.application = application;
    return read;
}

}  // namespace tellurin::panel
