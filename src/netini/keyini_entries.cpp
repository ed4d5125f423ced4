#include <tellurin/keyini.h>

#include <algorithm>
#include <memory>

#include "base/entry.h"
#include "base/text.h"
#include "host/country.h"
#include "host/files.h"
#include "netini/isdn_sections.h"
#include "netini/parameters.h"
#include "netini/profile_text.h"

using namespace tellurin;
using namespace tellurin::netini;

namespace {

/// NETGETTITLESTRINGS sees the sections whose names fit in this, each with its NUL.
constexpr size_t title_section_room = 512;

PROT_HANDLE handle_of(PROT_PROFILE profile) {
    return reinterpret_cast<PROT_HANDLE>(new PROT_PROFILE(std::move(profile)));
}

/// Null for the code of a failed open.
PROT_PROFILE* profile_of(PROT_HANDLE handle) {
    return handle < PROT_FIRST_HANDLE ? nullptr : reinterpret_cast<PROT_PROFILE*>(handle);
}

std::string names_of(const auto& list) {
    std::string names;
    for (const auto& item : list) names += concat(item.name, '\0');
    return names;
}

/// A value or a list of names, less the NUL that ends it.
std::optional<std::string> query(PROT_HANDLE handle, const char* section, const char* keyword) {
    const PROT_PROFILE* profile = profile_of(handle);
    if (!profile) return std::nullopt;
    if (!section) return names_of(profile->sections());
    if (!keyword) {
        const PROT_SECTION* found = profile->find(section);
        return found ? std::optional(names_of(found->keywords)) : std::nullopt;
    }
    const std::string* value = profile->find(section, keyword);
    return value ? std::optional(*value) : std::nullopt;
}

/// As much of the text and its NUL as fits; the count of bytes copied.
size_t copy_out(const std::string& text, char* buffer, size_t size) {
    const size_t count = buffer ? std::min(text.size() + 1, size) : 0;
    std::copy_n(text.c_str(), count, buffer);
    return count;
}

/// All of the text and its NUL, or nothing; its length, or 0.
size_t copy_whole(const std::string& text, char* buffer, size_t size) {
    return text.size() < size && copy_out(text, buffer, size) != 0 ? text.size() : 0;
}

}  // namespace

PROT_HANDLE PROTOPENPROFILE(uint32_t, const char* file_name) {
    return guarded_entry<PROT_HANDLE>(PROT_NO_STORAGE, [&]() -> PROT_HANDLE {
        if (!file_name) return handle_of({});
        auto profile = PROT_PROFILE::open(file_name);
        return profile ? handle_of(*std::move(profile)) : profile.error().code;
    });
}

uint16_t PROTCLOSEPROFILE(PROT_HANDLE handle, uint16_t write) {
    return guarded_entry<uint16_t>(PROT_NO_WORK_AREA, [&]() -> uint16_t {
        const std::unique_ptr<PROT_PROFILE> profile(profile_of(handle));
        if (!profile || !write) return PROT_DONE;
        const auto written = profile->WRITE_PROFILE_FILE();
        return written ? uint16_t{PROT_DONE} : written.error().code;
    });
}

uint16_t PROTQUERYPROFILESIZE(PROT_HANDLE handle, const char* section, const char* keyword, uint32_t* size) {
    return guarded_entry<uint16_t>(0, [&] {
        const auto text = query(handle, section, keyword);
        if (size) *size = text ? text->size() + 1 : 0;
        return text.has_value();
    });
}

uint16_t PROTQUERYPROFILEPTR(PROT_HANDLE handle, const char* section, const char* keyword, const char** value) {
    return guarded_entry<uint16_t>(0, [&] {
        const PROT_PROFILE* profile = profile_of(handle);
        const std::string* found = profile && section && keyword ? profile->find(section, keyword) : nullptr;
        if (value) *value = found ? found->c_str() : nullptr;
        return found != nullptr;
    });
}

uint32_t PROTQUERYPROFILESTRING(PROT_HANDLE handle, const char* section, const char* keyword, const char* default_value,
                                char* buffer, uint32_t buffer_size) {
    return guarded_entry<uint32_t>(0, [&] {
        const auto found = query(handle, section, keyword);
        const std::string text = found.value_or(std::string(c_text(default_value)));
        const size_t copied = copy_out(text, buffer, static_cast<uint16_t>(buffer_size));
        const bool is_value = found ? section && keyword : default_value != nullptr;
        return is_value ? copied : std::min(copied, text.size());
    });
}

uint16_t PROTWRITEPROFILESTRING(PROT_HANDLE handle, const char* section, const char* keyword, const char* value) {
    return guarded_entry<uint16_t>(0, [&] {
        PROT_PROFILE* profile = profile_of(handle);
        if (!profile || !section) return false;
        if (!keyword) {
            profile->erase(section);
        } else if (!value) {
            profile->erase(section, keyword);
        } else {
            if (!can_be_read_back(section, keyword, value)) return false;
            profile->set(section, keyword, value);
        }
        return true;
    });
}

uint16_t PROTCOUNTPARAMETER(const char* value) {
    return guarded_entry<uint16_t>(0, [&] { return count_parameters(c_text(value)); });
}

uint32_t PROTQUERYPARAMETER(const char* value, uint16_t index, char* buffer, uint32_t buffer_size) {
    return guarded_entry<uint32_t>(0, [&]() -> size_t {
        const auto parameter = SPLIT_PARAMETER(c_text(value), index);
        if (!parameter) return 0;
        DBCS_INIT();
        std::string text(parameter->size(), ' ');
        DBCS_MEMCPY(text, *parameter);
        return copy_whole(text, buffer, buffer_size);
    });
}

uint32_t PROTWRITEPARAMETER(const char* value, const char* parameter, uint16_t index, char* buffer,
                            uint32_t buffer_size) {
    return guarded_entry<uint32_t>(0, [&] {
        const std::string_view old = c_text(value);
        return copy_whole(parameter ? with_parameter(old, index, parameter) : without_parameter(old, index), buffer,
                          buffer_size);
    });
}

PROT_HANDLE NETOPENPROFILE(uint32_t, const char* file_name) {
    return guarded_entry<PROT_HANDLE>(PROT_NO_STORAGE, [&]() -> PROT_HANDLE {
        DBCS_INIT();
        const auto text = host::read_file(c_text(file_name));
        return text ? handle_of(read_isdn_sections(*text)) : host::code_of(text);
    });
}

uint16_t NETCLOSEPROFILE(PROT_HANDLE handle, uint16_t) {
    return PROTCLOSEPROFILE(handle, 0);
}

uint16_t NETQUERYPROFILESIZE(PROT_HANDLE handle, const char* section, const char* keyword, uint32_t* size) {
    return PROTQUERYPROFILESIZE(handle, section, keyword, size);
}

uint16_t NETQUERYPROFILEPTR(PROT_HANDLE handle, const char* section, const char* keyword, const char** value) {
    return PROTQUERYPROFILEPTR(handle, section, keyword, value);
}

uint32_t NETQUERYPROFILESTRING(PROT_HANDLE handle, const char* section, const char* keyword, const char* default_value,
                               char* buffer, uint32_t buffer_size) {
    return PROTQUERYPROFILESTRING(handle, section, keyword, default_value, buffer, buffer_size);
}

void NETGETTITLESTRINGS(PROT_HANDLE handle, const char* keyword, char* buffer, uint32_t buffer_size) {
    const PROT_PROFILE* profile = profile_of(handle);
    if (!profile || !buffer) return;
    size_t names_size = 0;
    for (const PROT_SECTION& section : profile->sections()) {
        names_size += section.name.size() + 1;
        if (names_size > title_section_room) return;
        const uint32_t copied =
            PROTQUERYPROFILESTRING(handle, section.name.c_str(), keyword, nullptr, buffer, buffer_size);
        buffer += copied;
        buffer_size -= copied;
    }
}
