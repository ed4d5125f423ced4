// NETWORK.INI: where it is, its current network type, and that type's connection profile. Each routine stores what it
// finds in the block and returns a code of linkbook.h.
#pragma once

#include <tellurin/linkbook.h>

namespace tellurin::netini {

void find_network_ini(NETWORK_CONFIG_BLOCK& block);

/// A profile that defines at least one network type, or a code.
PROT_HANDLE open_network_ini(const char* path);

uint16_t read_network_type(NETWORK_CONFIG_BLOCK& block);
uint16_t write_network_type(NETWORK_CONFIG_BLOCK& block);
uint16_t find_connection_profile(NETWORK_CONFIG_BLOCK& block);

}  // namespace tellurin::netini
