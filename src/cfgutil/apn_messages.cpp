#include "cfgutil/apn_messages.h"

#include <vector>

namespace tellurin {

void display_message(MessageType type, Apn message, const Inserts& inserts, uint16_t display_flags, Logging logging,
                     const char* text) {
    std::vector<const char*> values;
    for (const std::string& value : inserts.texts()) values.push_back(value.c_str());
    DISPLAY_MESSAGE(text, to_number(message), logging == Logging::On ? &logging : nullptr, to_number(type),
                    display_flags, static_cast<uint16_t>(values.size()), values.data());
}

std::string hoard_text(Hoard text, const Inserts& inserts) {
    char buffer[MESSAGE_TEXT_LIMIT] = "";
    GET_TEXT_STRING(nullptr, to_number(text), 0, buffer, sizeof buffer);
    return inserts.applied_to(buffer);
}

}  // namespace tellurin
