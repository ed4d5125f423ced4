// An open binary profile, and the requests that the run, the writers and the recorder make of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/result.h"
#include "driver/step_result.h"
#include "messages/wib.h"

namespace tellurin {

/// Why a request failed. Nothing has been reported yet.
struct CfgError {
    Msg message;
    uint16_t system_code = 0;
};

template <class T = void>
using CfgResult = Result<T, CfgError>;

enum class WriteMode { Add, Replace };

enum class CfgMode {
    Update,  ///< and lock the whole profile
    Read,
    ReadIgnoringKeyLock,  ///< for recording
};

/// Closed, at the latest, when the object goes.
class CfgFile {
public:
    /// Nothing, after a message, when the file cannot be opened, or is key-locked and `key` does not open it.
    static std::optional<CfgFile> OPEN_CFG_FILE(std::string_view path, CfgMode mode, std::string_view key = {});
    /// `Stop`, after a message, when closing failed.
    [[nodiscard]] StepResult CLOSE_CFG_FILE();

    uint16_t handle() const;
    /// Leaves the profile open for someone else to close.
    uint16_t release();

    /// All blocks of an item, one after the other. The name is empty for an item that has none.
    CfgResult<ByteBuffer> READ_CFG_ITEM(uint8_t type, std::string_view name = {}) const;
    CfgResult<> WRITE_CFG_ITEM(uint8_t type, std::string_view name, WriteMode mode, ByteView blocks);

    /// Reports a failed request as a fault of this file: a host failure with its code, anything else as `message`.
    void report_failure(const CfgError& error, Msg message) const;
};

}  // namespace tellurin
