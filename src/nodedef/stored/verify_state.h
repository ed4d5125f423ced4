// The verify state of a node configuration, kept in the header of its profile: in the copy that the control info has
// been lent, if there is one, else on file. The flags and the answer are those of <tellurin/nodedef2.h>.
#pragma once

#include <string_view>

#include "cfgutil/control_info.h"
#include "nodedef/file_names.h"

namespace tellurin::nodedef {

uint16_t set_verify_state(std::string_view name, uint16_t flags, CONTROL_INFO& control);

struct VerifyState {
    /// All that can safely be said of a configuration whose header is not to be had.
    static VerifyState unknown(uint16_t code);

    uint16_t answer;
    uint16_t code;  ///< why the answer is incomplete; 0 when it is not
};

VerifyState query_verify_state(std::string_view name, const CONTROL_INFO& control);

/// Notes the present state of the text or the security file: before it is read, and after it has been written.
void note_source(std::string_view name, FileKind kind, CONTROL_INFO& control);

/// Whether somebody has changed one of the two since it was noted.
bool sources_have_changed(std::string_view name, const CONTROL_INFO& control);

/// Takes the binary file's stamp out of the header, so that the file is not current until it is written again.
void outdate_binary_file(std::string_view name, CONTROL_INFO& control);

}  // namespace tellurin::nodedef
