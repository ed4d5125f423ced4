/*
 * Loads node definitions into lists that the NODEDEF libraries allocate, and writes them back as
 * text. Opening either reads the files or, when the text file is missing and the mode allows it,
 * builds defaults in memory. Both ways leave the lists with the object's owning pointer, even
 * after a failure, so an object that is given up frees them. Closing is the step that puts changes
 * on disk.
 */
#include "config/ndf_file.h"

#include <tellurin/nodedef.h>
#include <tellurin/nodedef2.h>

#include "base/drive_path.h"
#include "host/files.h"
#include "response/reporter.h"

namespace tellurin {
namespace {

constexpr uint16_t no_display = 0;

Msg message_for_read(uint16_t result) {
    // The numbers of the steps at which NODEDEF2 gives up.
    enum : uint16_t { BadTextName = 20, BadSecurityName = 24, TextNotOpened = 30, TextHasErrors = 60 };
    switch (result) {
    case NODEDEF2_NO_TEXT_FILE:
    case TextNotOpened: return Msg::FileNotOpened;
    case BadTextName:
    case BadSecurityName: return Msg::FileNotFound;
    case TextHasErrors: return Msg::NodeDefinitionsInvalid;
    default: return Msg::ConfigFileNotRead;
    }
}

/// A file that cannot be examined is not missing: starting from the defaults would overwrite it.
bool is_missing(std::string_view path) {
    // Any error other than a missing file counts as present, so the read is tried and reports the
    // trouble.
    const auto info = host::file_info(path);
    return !info && host::is_missing(info.error());
}

}  // namespace

void NdfFile::Free::operator()(CONTROL_INFO* control) const {
    FREE_NODE_CONFIGURATION(true, control);
}

Result<NdfFile, NdfFailure> NdfFile::OPEN_NDF_FILE(std::string_view path, NdfMode mode) {
    // A verified file is not looked for beforehand: if it is absent, the read fails and reports
    // it.
    const bool is_absent = mode != NdfMode::Verified && is_missing(path);
    if (is_absent && mode == NdfMode::TextIfPresent) return NdfFailure::Absent;
    NdfFile file(path);
    if (is_absent ? file.build_defaults() : file.read(mode)) return file;
    return NdfFailure::Reported;
}

bool NdfFile::read(NdfMode mode) {
    constexpr uint16_t option = 1;
    CONTROL_INFO* control = nullptr;
    const uint16_t result =
        READ_NODE_CONFIGURATION(path_.c_str(), nullptr, no_display, mode != NdfMode::Verified, option, &control);
    // Taken over before the result is checked, so lists from a read that failed halfway are freed
    // too. A null pointer is harmless, as `unique_ptr` does not call its deleter for one.
    control_.reset(control);
    if (result != NODEDEF2_OK) REPORT_MESSAGE(message_for_read(result), {file_name_of(path_)});
    return result == NODEDEF2_OK;
}

bool NdfFile::build_defaults() {
    CONTROL_INFO* control = nullptr;
    if (INITIALIZE_CONTROL_INFO(&control, no_display, VERB_SEGMENT_LIMIT) == NODEDEF_OK) control_.reset(control);
    // `control_` is null when the first call failed, which keeps the second from running. Nothing
    // is written here.
    if (control_ && BUILD_DEFAULT_FILE_VERBS(control) == NODEDEF2_OK) return true;
    REPORT_MESSAGE(Msg::ConfigFileNotRead, {file_name_of(path_)});
    return false;
}

StepResult NdfFile::CLOSE_NDF_FILE() {
    // The security file is not attempted once the text file has failed.
    const bool written = WRITE_ASCII_FILE(path_.c_str(), nullptr, false, control_.get()) == NODEDEF2_OK &&
                         WRITE_SECURITY_FILE(path_.c_str(), control_.get()) == NODEDEF2_OK;
    // The lists go whether or not the writing worked, so `control()` must not be used after this.
    control_.reset();
    if (written) return StepResult::Ok;
    REPORT_MESSAGE(Msg::ConfigFileNotWritten, {file_name_of(path_)});
    return StepResult::Stop;
}

}  // namespace tellurin
