// Finding and opening the data files that the configuration libraries need.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "cfgutil/control_info.h"
#include "host/environment.h"
#include "host/files.h"

namespace tellurin {

/// The current directory is searched only when DPATH names it.
inline host::Result<std::string> search_dpath(std::string_view name) {
    return host::search_path(host::variable("DPATH").value_or(""), name);
}

struct CloseInput {
    void operator()(BUFFERED_FILE* file) const { CLOSE_FILE(file, nullptr); }
};

using InputFile = std::unique_ptr<BUFFERED_FILE, CloseInput>;

/// Opens LUPROF.DAT by its full name; null after saying why not.
inline InputFile open_dlc_file(const std::string& name, const CONTROL_INFO& control) {
    BUFFERED_FILE* file = nullptr;
    const uint16_t result = OPEN_FILE(name.c_str(), &file, "rts", FILE_BUFFER_LENGTH, nullptr);
    if (result != 0) control.error(Apn::DlcFileNotOpened, {result});
    return InputFile(file);
}

}  // namespace tellurin
