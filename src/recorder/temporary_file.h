#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/exit_list.h"
#include "host/file.h"

namespace tellurin {

/// The file beside the target that takes a recording first. It is held open throughout, which keeps other recorders
/// from choosing its name, and goes away with the object or the process unless it is kept.
class RecordTempFile {
public:
    RecordTempFile() = default;
    ~RecordTempFile() { ignore_failure(DISCARD_RECORD_TEMP_FILE()); }

    host::Result<> CREATE_RECORD_TEMP_FILE(std::string_view target);
    host::Result<> DISCARD_RECORD_TEMP_FILE();
    /// Closes the file and leaves it where it is.
    void keep();

    /// After a failed creation, the last one tried.
    const std::string& name() const { return name_; }
    host::FileHandle file() const { return file_; }

private:
    std::string name_;
    host::File file_;
    std::optional<host::ExitRoutine> on_exit_;
};

}  // namespace tellurin
