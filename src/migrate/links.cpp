/*
 * Turns a DLC and an address into the name of a logical link. FIND_OR_DEFINE_LINK() determines how
 * the DLC is addressed, refuses an address without its distinguishing part, and then searches the
 * known links. Only when none fits does it write a new link group. The new link joins the known
 * ones at once, so a later request for the same address can find it.
 */
#include "migrate/links.h"

#include <utility>
#include <vector>

#include "base/text.h"
#include "groups/conversion.h"
#include "groups/keywords.h"
#include "groups/value_words.h"

namespace tellurin::migration {
namespace {

// Serves both the lookup and the list of choices in the message, so a new entry changes both. The
// second value decides which address fields are required, compared and written.
constexpr std::pair<std::string_view, Addressing> known_dlcs[] = {
    {"SDLC", Addressing::Adapter},        {"TWINAX", Addressing::Adapter},      {"X25DLC", Addressing::X25Entry},
    {"QOXTRNET", Addressing::LanAddress}, {"QOXPCNET", Addressing::LanAddress}, {"KOLVANET", Addressing::LanAddress},
};

/// What a refusal of another DLC adds to its message.
std::string known_dlcs_in_words() {
    std::vector<std::string_view> names;
    for (const auto& [name, addressing] : known_dlcs) names.push_back(name);
    return concat("; it takes ", choices_in_words(names));
}

// Makes the short and the long form comparable: a 12-character address gets "04" appended, and any
// other length stays as it is. SAME_LAN_ADDRESS() does this to both sides, so either one may be
// the short form.
std::string with_access_point(std::string_view address) {
    return concat(address, address.size() == lan_address_length ? "04" : "");
}

/// The values that count for that kind of DLC.
LinkAddress significant_part(const LinkAddress& address, Addressing addressing) {
    if (addressing == Addressing::X25Entry) return {.dlc = address.dlc, .x25_entry = address.x25_entry};
    return {address.dlc, address.adapter, addressing == Addressing::LanAddress ? address.destination : ""};
}

/// The subkeyword without which such a link cannot be told from others; empty when nothing is lacking.
std::string_view lacking_subkeyword(const LinkAddress& address, Addressing addressing) {
    if (addressing == Addressing::X25Entry && address.x25_entry.empty()) return "X25_DIR_ENTRY_NAME";
    if (addressing == Addressing::LanAddress && address.destination.empty()) return "DESTINATION_ADDRESS";
    return {};
}

bool reaches(const LinkAddress& link, const LinkAddress& wanted, Addressing addressing) {
    if (!names_match(link.dlc, wanted.dlc)) return false;
    if (addressing == Addressing::X25Entry) return names_match(link.x25_entry, wanted.x25_entry);
    // An unknown adapter number matches nothing. Without the first test two links that both lack
    // one would compare as equal.
    if (!link.adapter || link.adapter != wanted.adapter) return false;
    return addressing == Addressing::Adapter || SAME_LAN_ADDRESS(link.destination, wanted.destination);
}

// The counters live in the state and go on across calls. If the name for 3 is taken, 4 is tried,
// and the next call starts at 5.
std::string MAKE_LINK_NAME(MIGRATION_STATE& state, bool to_host) {
    constexpr size_t digits = 4;
    unsigned& counter = to_host ? state.next_host_link : state.next_workstation_link;
    for (;;) {
        std::string name = (to_host ? "HOST" : "WKST") + decimal(counter++, digits);
        if (!state.known.links.FIND_LIST_NODE(name)) return name;
    }
}

std::string DEFINE_NEW_LINK(MIGRATION_STATE& state, const LINK_REQUEST& request, const LinkAddress& address) {
    std::string name = MAKE_LINK_NAME(state, request.to_host);
    // May name the subkeywords of every kind of DLC, because those that do not apply have an empty
    // value and are not written.
    GroupLines lines = {
        {"NAME", padded_name(name)},
        {"COPY", padded_name(request.copy_source)},
        {"DLC_NAME", padded_name(address.dlc)},
        {"ADAPTER_NUMBER", address.adapter ? concat(*address.adapter) : ""},
        {"DESTINATION_ADDRESS", address.destination},
        {"X25_DIR_ENTRY_NAME", address.x25_entry},
        {"SOLICIT_SSCP_SESSION", request.to_host ? "1" : ""},
    };
    // A copy takes these three from its source, so they are set only for a link that starts from
    // nothing.
    if (request.copy_source.empty()) {
        lines.push_back({"ACTIVATE_AT_STARTUP", "0"});
        lines.push_back({"CP_CP_SESSION_SUPPORT", "1"});
        lines.push_back({"LIMITED_RESOURCE", concat(request.permanent ? 0 : default_marker)});
    }
    state.out.group(KeywordId::LogicalLink, lines);
    // The list keeps the name without padding, while the file gets it padded.
    state.known.links.MERGE_SECTION_VALUES({.name = name, .address = address, .solicits_sscp = request.to_host});
    return name;
}

void make_host_link(MigWriter& out, LINK_NODE& link) {
    // An unknown setting counts as not soliciting. The short group then adds just this subkeyword
    // to the existing link, and the mark below keeps it from being written twice.
    if (link.solicits_sscp == true) return;
    out.group(KeywordId::LogicalLink, {{"NAME", padded_name(link.name)}, {"SOLICIT_SSCP_SESSION", "1"}});
    link.solicits_sscp = true;
}

}  // namespace

std::optional<Addressing> addressing_of(std::string_view dlc) {
    for (const auto& [name, addressing] : known_dlcs) {
        if (names_match(name, dlc)) return addressing;
    }
    return std::nullopt;
}

// The text must match the number exactly, so "02" finds nothing. The table matters: "4" gives
// QOXPCNET for SNACONNECT and KOLVANET for the gateway.
std::string dlc_of_type(std::span<const std::string_view> dlcs, std::string_view digit) {
    for (size_t i = 0; i < dlcs.size(); ++i) {
        if (digit == concat(i + 1)) return std::string(dlcs[i]);
    }
    return {};
}

std::string dlc_types_in_words(std::span<const std::string_view> dlcs) {
    return concat("; it takes ", numbers_in_words(1, std::ssize(dlcs)));
}

std::optional<int64_t> adapter_number(std::string_view text) {
    const int64_t number = text.empty() ? default_marker : leading_decimal(text);
    return number == default_marker ? std::nullopt : std::optional(number);
}

bool SAME_LAN_ADDRESS(std::string_view first, std::string_view second) {
    return names_match(with_access_point(first), with_access_point(second));
}

std::optional<std::string> FIND_OR_DEFINE_LINK(MIGRATION_STATE& state, const LINK_REQUEST& request) {
    const std::string_view keyword = keyword_name(KeywordId::LogicalLink);
    const auto addressing = addressing_of(request.address.dlc);
    if (!addressing) {
        state.findings.fail(Msg::InvalidValue,
                            keyword_inserts(keyword, request.copy_source, "DLC_NAME", known_dlcs_in_words()));
        return std::nullopt;
    }
    // Comes before the search, which would otherwise compare empty address parts with each other.
    if (const auto lacking = lacking_subkeyword(request.address, *addressing); !lacking.empty()) {
        state.findings.stop(Msg::ValueMissing, keyword_inserts(keyword, request.copy_source, lacking));
        return std::nullopt;
    }

    // The first link that fits wins, and deleted ones are passed over. It is taken by reference,
    // because a request to the host may have to change the link.
    for (LINK_NODE& link : state.known.links) {
        if (link.deleted || !reaches(link.address, request.address, *addressing)) continue;
        if (request.to_host) make_host_link(state.out, link);
        return link.name;
    }
    return DEFINE_NEW_LINK(state, request, significant_part(request.address, *addressing));
}

}  // namespace tellurin::migration
