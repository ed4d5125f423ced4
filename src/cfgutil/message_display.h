// How CFGKIT shows and logs a message.
#pragma once

#include <string>
#include <string_view>

#include "base/message_catalog.h"
#include "host/clock.h"
#include "host/country.h"

namespace tellurin::cfgkit {

/// Nothing, after a line on standard output, when MSGHOARD.PML or that text of it cannot be had.
std::optional<std::string> load_text(uint16_t number);

/// `heading` and `text` in lines of at most 77 bytes, the later ones indented by `indent` blanks.
std::string wrapped(std::string_view heading, size_t indent, std::string_view text);

MessageId apn_id(uint16_t number, uint16_t type);

/// Writes the message to standard output if its type and the flags say so. A `text` stands in for the numbered one.
void show(uint16_t number, uint16_t type, uint16_t display_flags, const char* text, const Inserts& inserts);

std::string time_text(const host::DateTime& time, const host::Country& country);
std::string date_text(const host::DateTime& time, const host::Country& country);

}  // namespace tellurin::cfgkit
