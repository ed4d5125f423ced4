// CFGKIT's entries for messages and texts, and what the configuration libraries of a process have in common.
#include <tellurin/cfgkit.h>

#include <atomic>
#include <mutex>

#include "base/drive_path.h"
#include "base/fields.h"
#include "cfgutil/c_arguments.h"
#include "cfgutil/message_display.h"
#include "probe/probe.h"
#include "probe/service.h"

using namespace tellurin;

namespace {

/// A path that any thread may set or read. It needs no destructor, so an exit routine can still use it.
class SharedPath {
public:
    void set(std::string_view path) {
        const std::lock_guard lock(mutex_);
        path_.assign_nul_padded(path);
    }
    // Returns a copy made under the lock, so the caller's string stays whole when another thread
    // sets a new path.
    std::string get() {
        const std::lock_guard lock(mutex_);
        return std::string(path_.until_nul());
    }

private:
    std::recursive_mutex mutex_;
    Text<max_path_length> path_{};
};

// One instance serves all callers in the process. An empty log_file stands for the default log,
// and default_log_used stays set from the first use of that log until RESET_DEF_MSG_LOGGED.
struct ProcessState {
    SharedPath log_file;
    std::atomic<bool> default_log_used = false;
} process;

constexpr uint32_t first_extended_error = 176;
constexpr uint16_t basic_error_record = 0x2200;
constexpr uint16_t extended_error_record = 0x4400;

struct ErrorData {
    Le16 value;
    Reserved<6> reserved;
};

void log_message(const MessageId& id, const char* text, const Inserts& inserts) {
    // The path is read once, so the flag and the log call agree even if another thread changes the
    // name in between. The flag is set before logging and does not depend on its success.
    const std::string log = process.log_file.get();
    if (log.empty()) process.default_log_used = true;
    if (text) {
        probe::log_text(log, id, text);
    } else {
        probe::log_message(log, id, inserts);
    }
}

// Returns the length of the filled text. The result is built in a string of its own because text
// is both source and target, and it is checked before anything is written back, so a text that
// grows too long is left unchanged. No size is passed: the caller's buffer must have room for
// MESSAGE_TEXT_LIMIT bytes and the closing nul.
uint16_t insert_into(char* text, std::initializer_list<const char*> values) {
    return guarded_entry(out_of_memory, [&]() -> size_t {
        const auto count = static_cast<uint16_t>(values.size());
        const std::string result = c_inserts(count, values.begin()).applied_to(c_text(text));
        if (!text || result.size() > MESSAGE_TEXT_LIMIT) return to_number(host::Error::InvalidParameter);
        put_c_text(text, result);
        return result.size();
    });
}

// size counts the whole buffer, not what is left of it. The buffer must already hold a
// nul-terminated string, as the new text goes behind it.
void append_within(char* buffer, size_t size, std::string_view text) {
    const size_t used = std::strlen(buffer);
    if (used < size) copy_c_text({buffer + used, size - used}, text);
}

bool append_hoard_text(char* buffer, size_t size, uint16_t number) {
    const auto text = cfgkit::load_text(number);
    if (text) append_within(buffer, size, *text);
    return text.has_value();
}

}  // namespace

void DISPLAY_MESSAGE(const char* text, uint16_t message, const void* log_switch, uint16_t type, uint16_t display_flags,
                     uint16_t insert_count, const char* const* inserts) {
    guarded_host_entry([&] {
        const Inserts values = c_inserts(insert_count, inserts);
        cfgkit::show(message, type, display_flags, text, values);
        // Logging does not depend on the display flags: a message that show leaves out is still
        // logged when log_switch is not null. Only that pointer's being null or not counts.
        if (log_switch) log_message(cfgkit::apn_id(message, type), text, values);
    });
}

// Returns the caller's own pointer; the process keeps its own copy of the name. An empty name
// brings back the default log.
const char* SET_LOG_FILENAME(const char* file_name) {
    process.log_file.set(c_text(file_name));
    return file_name;
}

uint16_t LOG_MESSAGES_TO_DAT_FILE(uint16_t flag) {
    return flag;
}

uint16_t ARE_DEF_MSG_LOGGED() {
    return process.default_log_used;
}

void RESET_DEF_MSG_LOGGED() {
    process.default_log_used = false;
}

uint16_t INSERT_MESSAGE_ONE_PARM(char* text, const char* first) {
    return insert_into(text, {first});
}

uint16_t INSERT_MESSAGE_TWO_PARMS(char* text, const char* first, const char* second) {
    return insert_into(text, {first, second});
}

uint16_t INSERT_MESSAGE_THREE_PARMS(char* text, const char* first, const char* second, const char* third) {
    return insert_into(text, {first, second, third});
}

uint16_t INSERT_MESSAGE_FOUR_PARMS(char* text, const char* first, const char* second, const char* third,
                                   const char* fourth) {
    return insert_into(text, {first, second, third, fourth});
}

// Appends to what the buffer holds, so a caller who wants the text alone must start with an empty
// string. A second_text of 0 means there is none. If the second text cannot be loaded, the result
// is 1 but the first text stays in the buffer.
uint16_t GET_TEXT_STRING(const void*, uint16_t text, uint16_t second_text, char* buffer, uint16_t size) {
    if (!buffer) return 1;
    return guarded_entry<uint16_t>(1, [&] {
        if (!append_hoard_text(buffer, size, text)) return 1;
        return second_text == 0 || append_hoard_text(buffer, size, second_text) ? 0 : 1;
    });
}

uint16_t GET_TEXT_STRING_LINE(const void* anchor, uint16_t text, uint16_t second_text, char* buffer, uint16_t size) {
    // Two bytes are held back for the line end: with a size of 80, the texts are given 78 and the
    // line end is then added within the full 80. The line end is added after a failed load as
    // well.
    const auto room = static_cast<uint16_t>(size > crlf.size() ? size - crlf.size() : 0);
    const uint16_t result = GET_TEXT_STRING(anchor, text, second_text, buffer, room);
    if (buffer) append_within(buffer, size, crlf);
    return result;
}

uint16_t GET_DATE_TIME(char* time, char* date, uint16_t* host_result) {
    const uint16_t result = guarded_host_entry([&] {
        // The clock is read once, so time and date belong to the same moment even around midnight.
        // Either buffer may be null.
        const host::DateTime now = host::local_time();
        const host::Country country = host::country();
        if (time) put_c_text(time, cfgkit::time_text(now, country));
        if (date) put_c_text(date, cfgkit::date_text(now, country));
    });
    put_if_wanted(host_result, result);
    // The return value only tells success from failure; the host's own code goes to host_result.
    return result == 0 ? 0 : DATE_TIME_NO_COUNTRY;
}

uint16_t LOG_DOS_ERROR(uint32_t error, uint16_t value, const char* module) {
    return guarded_entry(out_of_memory, [&] {
        // The name is a field of eight characters filled up with blanks: a longer module name is
        // cut, and a null one leaves it blank.
        Text<8> name = Text<8>::blank();
        for (size_t i = 0; module && i < name.size() && module[i] != '\0'; ++i) name.chars[i] = module[i];
        const ErrorData data{value};
        // Error 175 still gets the basic record, 176 the extended one.
        const uint16_t type = error < first_extended_error ? basic_error_record : extended_error_record;
        return service::OVKSVSI({name.trimmed(), type, error, bytes_of(data)});
    });
}
