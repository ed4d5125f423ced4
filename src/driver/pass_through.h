// What a response file asks of the run besides configuring: copies, variables, start-up lines and user exits.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "config/run_code.h"
#include "groups/response_records.h"

namespace tellurin {

/// Carries out the COPY lines, relative to `start_directory`, and puts the unknown keywords into the environment.
/// Afterwards `work_directory` is current, even when there is no line.
RunCode PROCESS_LINE_RECORDS(std::span<const RESPONSE_LINE> lines, std::string_view work_directory,
                             std::string_view start_directory);

/// Runs the program that `keyword` names and logs its result. False when it could not start or ended with 8 or more.
[[nodiscard]] bool RUN_USER_EXIT(std::string_view command, KeywordId keyword);

/// Takes over the settings of TLUSERX.RSP, but for those that steer the run: each of these draws a warning.
RunCode MERGE_USER_SETTINGS(RESPONSE_SETTINGS& main, const RESPONSE_SETTINGS& user);

/// The CONFIGSYSLINE values, each followed by a NUL.
std::string JOIN_CONFIGSYS_LINES(std::initializer_list<std::span<const RESPONSE_LINE>> chains);

}  // namespace tellurin
