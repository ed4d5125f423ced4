#pragma once

#include <tellurin/respdrv.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "callers/installer/drive_survey.h"
#include "host/error.h"

namespace tellurin::installer {

/// One run of RESPDRV and the installer's share of the work. Only one may exist per root at a time.
class Installation {
public:
    /// `response_file` is a drive path.
    Installation(std::string_view response_file, bool window);
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;
    ~Installation();

    /// Makes the root ready and fills the parameter block.
    host::Result<> prepare(std::optional<uint16_t> workstation);

    /// Returns the final run code.
    uint16_t run();

    /// After the run: its log, and the directory of the configuration that it filed.
    std::string run_log() const;
    std::optional<std::string> filed_in() const;
    std::string_view configuration_name() const { return configuration_name_; }
    /// Empty before the run when no drive holds the product yet.
    std::string_view product_directory() const { return product_directory_; }

private:
    uint16_t choose_workstation() const;
    void take_key();
    bool leaves_product_configured() const;
    void close_profile();
    void finish_installing();

    char response_file_[RUX_BUFFER_SIZE] = {};
    char source_path_[RUX_BUFFER_SIZE] = {};
    char product_directory_[RUX_BUFFER_SIZE] = {};
    char configuration_name_[RUX_BUFFER_SIZE] = {};
    char target_directory_[RUX_BUFFER_SIZE] = {};
    char migrated_file_[RUX_BUFFER_SIZE] = {};
    std::string options_;
    DriveSurvey drives_;
    RUX_PARAMETERS block_{};
    bool has_result_ = false;  ///< the run has left a profile for the clean-up to file
};

}  // namespace tellurin::installer
