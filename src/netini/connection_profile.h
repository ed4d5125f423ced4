// The connection profile: a system profile with one application for each part of a directory entry, keyed by the
// entry's name. The results are codes of linkbook.h.
#pragma once

#include <tellurin/linkbook.h>

#include <string_view>

#include "host/ini_file.h"

namespace tellurin::netini {

class ConnectionProfile {
public:
    explicit ConnectionProfile(host::IniFile file) : file_(std::move(file)) {}

    /// `size` is the buffer's capacity, and becomes the size of the part when there is one.
    uint16_t read_part(uint16_t kind, std::string_view name, void* buffer, uint32_t& size) const;
    uint16_t read_incoming(CONNECTION_DIRECTORY_RECORD& record) const;
    uint16_t read_outgoing(CONNECTION_DIRECTORY_RECORD& record) const;
    uint16_t list(uint16_t kind, char* buffer, uint32_t& size) const;

    // Each of these saves all of its change or none of it.
    uint16_t write_part(uint16_t kind, std::string_view name, const void* data, uint32_t size);
    uint16_t write_incoming(const CONNECTION_DIRECTORY_RECORD& record);
    uint16_t erase(uint16_t kind, std::string_view name);

private:
    uint16_t read_sized(uint16_t kind, std::string_view name, void* buffer, uint16_t& size,
                        uint16_t& size_needed) const;
    void set_part(uint16_t kind, std::string_view name, const void* data, uint32_t size);
    uint16_t save() const;

    host::IniFile file_;
};

std::string_view name_of(const CONNECTION_DIRECTORY_RECORD& record);

}  // namespace tellurin::netini
