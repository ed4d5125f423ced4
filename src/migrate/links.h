// The old groups describe a connection by its DLC and address. The current ones name a logical link.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "migrate/migration_state.h"

namespace tellurin::migration {

/// What tells two links of one DLC apart.
enum class Addressing { Adapter, X25Entry, LanAddress };

/// Nothing for a DLC that the previous level does not know.
std::optional<Addressing> addressing_of(std::string_view dlc);

/// The DLC names that DLC_TYPE stands for, from 1 on. SNACONNECT and the gateway disagree about 4 and 5.
constexpr std::string_view sna_connect_dlcs[] = {"SDLC", "QOXTRNET", "X25DLC", "QOXPCNET", "KOLVANET"};
constexpr std::string_view gateway_dlcs[] = {"SDLC", "QOXTRNET", "X25DLC", "KOLVANET", "QOXPCNET"};

/// Empty for a digit that is not in the table.
std::string dlc_of_type(std::span<const std::string_view> dlcs, std::string_view digit);
/// What a refusal of a DLC_TYPE that is not in the table adds to its message.
std::string dlc_types_in_words(std::span<const std::string_view> dlcs);

/// The number that the text starts with. An empty text and -1 give no adapter.
std::optional<int64_t> adapter_number(std::string_view text);

/// Without its service access point.
constexpr size_t lan_address_length = 12;
constexpr size_t longest_x25_entry = 8;

/// An address without a service access point has the default one.
bool SAME_LAN_ADDRESS(std::string_view first, std::string_view second);

struct LINK_REQUEST {
    LinkAddress address;
    bool to_host = false;          ///< the link must solicit an SSCP session
    std::string copy_source = {};  ///< the link that a new one starts from
    bool permanent = false;        ///< a new link that is no copy is not a limited resource
};

/// The name of a link with that address; one is defined when there is none. Nothing after a message.
std::optional<std::string> FIND_OR_DEFINE_LINK(MIGRATION_STATE& state, const LINK_REQUEST& request);

}  // namespace tellurin::migration
