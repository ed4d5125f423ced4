#pragma once

#include <tellurin/respdrv.h>

#include <cstdint>

#include "response/step_result.h"

namespace tellurin {

/// How a run ended. A run keeps the highest code that it has seen.
enum class RunCode : uint16_t {
    Done = RUX_DONE,
    Warnings = RUX_WARNINGS,
    Errors = RUX_ERRORS,
    Stopped = RUX_STOPPED,
    StoppedChanging = RUX_STOPPED_CHANGING,
};

constexpr RunCode to_run_code(StepResult result) {
    switch (result) {
    case StepResult::Ok: return RunCode::Done;
    case StepResult::Warning: return RunCode::Warnings;
    case StepResult::Error: return RunCode::Errors;
    case StepResult::Stop: break;
    }
    return RunCode::Stopped;
}

/// Whether a final code, which may be one of the installer's own, stands for a run whose work must not be filed.
constexpr bool counts_as_failed(uint16_t final_code) {
    return final_code >= RUX_STOPPED && final_code != RUX_RESTART && final_code != RUX_RESTART_WITH_WARNINGS;
}

/// The values of TLUPDATETYPE.
enum class UpdateType : uint16_t {
    FilesOnly = 0,
    Install = 1,
    Upgrade = 2,
    Change = 3,
    ConfigureOnly = 4,
    Reinstall = 5,
    Remove = 6,
};

constexpr uint16_t install_type_of(UpdateType type) {
    switch (type) {
    case UpdateType::Install: return RUX_INSTALL_NEW;
    case UpdateType::Upgrade: return RUX_INSTALL_UPGRADE;
    case UpdateType::Change: return RUX_INSTALL_CHANGE;
    case UpdateType::Reinstall: return RUX_INSTALL_AGAIN;
    case UpdateType::Remove: return RUX_INSTALL_REMOVE;
    case UpdateType::FilesOnly:
    case UpdateType::ConfigureOnly: break;
    }
    return RUX_INSTALL_NOTHING;
}

/// Whether the run puts the product on a drive, and so needs none to be there.
constexpr bool installs_product(UpdateType type) {
    return type == UpdateType::Install || type == UpdateType::Upgrade;
}

}  // namespace tellurin
