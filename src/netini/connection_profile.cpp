#include "netini/connection_profile.h"

#include <algorithm>

#include "base/text.h"

namespace tellurin::netini {
namespace {

constexpr uint16_t incoming_parts[] = {LINKBOOK_INCOMING_PART_1, LINKBOOK_INCOMING_PART_2};

/// With its NUL, the value that makes an incoming entry exist.
constexpr char incoming_mark[] = "x";

std::string_view application_of(uint16_t kind) {
    switch (kind) {
    case LINKBOOK_INCOMING_PART_1: return "ICD_MM";
    case LINKBOOK_INCOMING_PART_2: return "ICD_MNM";
    case LINKBOOK_INCOMING_FLAG: return "ICD_FLAG";
    case LINKBOOK_CALL_DATA: return "TLCALL";
    case LINKBOOK_ANSWER_DATA: return "TLANSWER";
    case LINKBOOK_CALL_START: return "CALLSTART";
    case LINKBOOK_ANSWER_START: return "ANSWERSTART";
    default: return "OCD";
    }
}

std::vector<uint16_t> parts_deleted_with(uint16_t kind) {
    switch (kind) {
    case LINKBOOK_INCOMING:
        return {LINKBOOK_INCOMING_FLAG, LINKBOOK_INCOMING_PART_1, LINKBOOK_INCOMING_PART_2, LINKBOOK_ANSWER_DATA,
                LINKBOOK_ANSWER_START};
    case LINKBOOK_CALL_START:
    case LINKBOOK_ANSWER_START: return {kind};
    default: return {LINKBOOK_OUTGOING, LINKBOOK_CALL_DATA, LINKBOOK_CALL_START};
    }
}

uint16_t hand_over(std::string_view data, void* buffer, uint32_t capacity) {
    if (data.size() > capacity) return LINKBOOK_BUFFER_TOO_SMALL;
    if (!buffer && !data.empty()) return LINKBOOK_READ_FAILED;
    std::copy(data.begin(), data.end(), static_cast<char*>(buffer));
    return LINKBOOK_OK;
}

}  // namespace

std::string_view name_of(const CONNECTION_DIRECTORY_RECORD& record) {
    const std::string_view field(record.name, sizeof record.name);
    return field.substr(0, field.find('\0'));
}

uint16_t ConnectionProfile::read_part(uint16_t kind, std::string_view name, void* buffer, uint32_t& size) const {
    const auto data = file_.get(application_of(kind), name);
    if (!data) return LINKBOOK_ENTRY_MISSING;
    return hand_over(*data, buffer, std::exchange(size, data->size()));
}

uint16_t ConnectionProfile::read_sized(uint16_t kind, std::string_view name, void* buffer, uint16_t& size,
                                       uint16_t& size_needed) const {
    uint32_t part_size = size;
    const uint16_t result = read_part(kind, name, buffer, part_size);
    size = result == LINKBOOK_OK ? part_size : 0;
    size_needed = result == LINKBOOK_BUFFER_TOO_SMALL ? std::min<uint32_t>(part_size, UINT16_MAX) : 0;
    return result;
}

uint16_t ConnectionProfile::read_incoming(CONNECTION_DIRECTORY_RECORD& record) const {
    if (!file_.get(application_of(LINKBOOK_INCOMING_FLAG), name_of(record))) return LINKBOOK_ENTRY_MISSING;
    auto& parts = record.incoming;
    uint16_t worst = LINKBOOK_OK;
    for (size_t i = 0; i < std::size(incoming_parts); ++i) {
        const uint16_t result =
            read_sized(incoming_parts[i], name_of(record), parts.buffer[i], parts.size[i], parts.size_needed[i]);
        if (result != LINKBOOK_ENTRY_MISSING) worst = std::max(worst, result);
    }
    return worst;
}

uint16_t ConnectionProfile::read_outgoing(CONNECTION_DIRECTORY_RECORD& record) const {
    auto& part = record.outgoing;
    return read_sized(LINKBOOK_OUTGOING, name_of(record), part.buffer, part.size, part.size_needed);
}

uint16_t ConnectionProfile::list(uint16_t kind, char* buffer, uint32_t& size) const {
    std::string names;
    const auto application = application_of(kind == LINKBOOK_INCOMING ? LINKBOOK_INCOMING_FLAG : LINKBOOK_OUTGOING);
    for (const std::string& name : file_.keys(application)) names += concat(name, '\0');
    names += '\0';

    if (names.find_first_not_of('\0') == names.npos) {
        size = 0;
        return LINKBOOK_OK;
    }
    const uint16_t result = hand_over(names, buffer, size);
    if (result == LINKBOOK_BUFFER_TOO_SMALL) size = names.size();
    return result;
}

uint16_t ConnectionProfile::write_part(uint16_t kind, std::string_view name, const void* data, uint32_t size) {
    set_part(kind, name, data, size);
    return save();
}

uint16_t ConnectionProfile::write_incoming(const CONNECTION_DIRECTORY_RECORD& record) {
    set_part(LINKBOOK_INCOMING_FLAG, name_of(record), incoming_mark, sizeof incoming_mark);
    const auto& parts = record.incoming;
    for (size_t i = 0; i < std::size(incoming_parts); ++i) {
        set_part(incoming_parts[i], name_of(record), parts.size[i] != 0 ? parts.buffer[i] : nullptr, parts.size[i]);
    }
    return save();
}

uint16_t ConnectionProfile::erase(uint16_t kind, std::string_view name) {
    for (const uint16_t part : parts_deleted_with(kind)) file_.erase(application_of(part), name);
    return save();
}

void ConnectionProfile::set_part(uint16_t kind, std::string_view name, const void* data, uint32_t size) {
    if (data) {
        file_.set(application_of(kind), name, {static_cast<const char*>(data), size});
    } else {
        file_.erase(application_of(kind), name);
    }
}

uint16_t ConnectionProfile::save() const {
    return file_.save() ? LINKBOOK_OK : LINKBOOK_WRITE_FAILED;
}

}  // namespace tellurin::netini
