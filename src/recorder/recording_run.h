#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "recorder/recording_output.h"

namespace tellurin {

/// The arguments of RECORD.
struct RecordOrder {
    std::string_view configuration;
    std::string_view target;
    std::optional<std::string_view> model_file = {};
    std::optional<std::string_view> keywords = {};  ///< not looked at when there is a model file
    uint16_t call_type = 0;
};

/// The target is replaced whole, and only by a complete recording.
RecordResult record_configuration(const RecordOrder& order);

}  // namespace tellurin
