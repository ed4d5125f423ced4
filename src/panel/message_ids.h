// The runtime's own messages. The texts are in data/panels.
#pragma once

#include <string_view>

namespace tellurin::panel::message {

using Id = std::string_view;

// Names the identifiers under which the runtime looks up its own messages. Each has the form that
// parse_identifier in messages.cpp reads: four letters for the message file, DWLM or DWLD, and
// four digits that begin a line in it. No severity is given here, since it comes from the line
// that is found.
constexpr Id not_found = "DWLM0000";
constexpr Id entry_required = "DWLM0001";
constexpr Id must_be_filled = "DWLM0002";
constexpr Id out_of_range = "DWLM0003";
constexpr Id not_in_list = "DWLM0004";
constexpr Id free_text = "DWLM0022";
constexpr Id choice_required = "DWLM0116";
constexpr Id configuration_not_opened = "DWLM0118";
constexpr Id configuration_damaged = "DWLM0119";
constexpr Id configuration_too_large = "DWLM0121";
// Takes the place of not_found in report_missing while the dialog has not started.
constexpr Id message_file_missing = "DWLM0130";

// GET_MESSAGE_TEXT looks up free_text instead when an identifier begins with this one.
constexpr Id free_text_alias = "DWLD0022";
constexpr Id no_help = "DWLD0075";
constexpr Id invalid_choice = "DWLD0076";
constexpr Id unknown_type = "DWLD0077";
constexpr Id profile_not_read = "DWLD0085";
constexpr Id no_storage_for_program = "DWLD0089";
constexpr Id value_not_stored = "DWLD0093";
constexpr Id too_many_levels = "DWLD0100";
constexpr Id bad_application_id = "DWLD0104";
constexpr Id string_not_stored = "DWLD0108";
constexpr Id program_not_found = "DWLD0113";
constexpr Id path_in_panel_name = "DWLD0114";
constexpr Id no_storage_for_panel = "DWLD0117";
constexpr Id selection_not_stored = "DWLD0122";
constexpr Id return_not_stored = "DWLD0124";
constexpr Id selection_failed = "DWLD0125";
constexpr Id area_not_defined = "DWLD0127";
constexpr Id path_not_found = "DWLD0129";
constexpr Id host_file_not_named = "DWLD0130";
constexpr Id input_failed = "DWLD0131";
constexpr Id programs_not_served = "DWLD0135";
constexpr Id number_required = "DWLD0136";
constexpr Id profile_not_written = "DWLD0140";
constexpr Id no_terminal = "DWLD0141";

}  // namespace tellurin::panel::message
