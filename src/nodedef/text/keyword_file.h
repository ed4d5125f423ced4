// Loading the keyword control file (docs/formats/keyword-file.md).
#pragma once

#include <memory>

#include "base/result.h"
#include "cfgutil/control_info.h"
#include "formats/keyword_table.h"

namespace tellurin::ndf {

/// What a node-definitions file is spelt with.
struct Vocabulary {
    KEYWORD_TABLE keywords;
    DELIMITER_SET delimiters;
};

constexpr uint16_t keyword_file_has_errors = 61;

/// No word of a keyword file is longer.
constexpr size_t longest_keyword = 31;

/// Nothing, after a message about the first fault, when the text does not define every token properly.
std::optional<Vocabulary> LOAD_KEYWORD_TABLE(std::string_view text, const CONTROL_INFO& control);

struct LoadFailure {
    uint16_t code;
};

/// Opens and loads the file for a job that cannot go on without it; null names the usual one.
Result<std::shared_ptr<const Vocabulary>, LoadFailure> load_vocabulary(const char* keyword_file, CONTROL_INFO& control);

}  // namespace tellurin::ndf
