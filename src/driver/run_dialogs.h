// The two occasions on which an unattended run turns to a person. Without a terminal neither waits.
#pragma once

#include <cstdint>
#include <string_view>

namespace tellurin {

bool RESPONSE_FILE_PRESENT(std::string_view path);

/// Asks for the diskette until the file is there. False when the user gives up.
[[nodiscard]] bool PROMPT_FOR_DISKETTE(std::string_view path);

/// `log_directory` is where the run log has been filed.
void SHOW_FAILURE_BOX(uint16_t final_code, std::string_view log_directory);

}  // namespace tellurin
