/*
 * Finds the link that fits the values of an old group, or has one defined. Both ways in turn the
 * DLC_TYPE digit into a DLC name first, then check the values that this DLC uses, and end in
 * FIND_OR_DEFINE_LINK unless the present link will do. With a present link, gaps are filled from
 * it; without one, the group must supply them. A bad value is reported as an error and yields no
 * name, whereas a link that is not defined stops the migration.
 */
#include "migrate/gateway_links.h"

#include "groups/keywords.h"
#include "migrate/links.h"

namespace tellurin::migration {
namespace {

/// The last two DLC types do not reach a host.
constexpr size_t host_dlc_types = 3;

// Returns false, so that a check can end in it. The message names the group by its kind and, for a
// GWW, by its LU.
bool refuse(Findings& findings, const GatewayConnection& connection, Msg message, std::string_view subkeyword,
            std::string_view takes = {}) {
    return findings.fail(message,
                         keyword_inserts(connection.to_host ? "GWH" : "GWW", connection.lu_name, subkeyword, takes));
}

constexpr std::string_view takes_adapter = "; it takes 0 or 1";

/// The given values, with the name of their DLC.
std::optional<LinkAddress> address_of(Findings& findings, const GatewayConnection& connection) {
    const std::span<const std::string_view> all_dlcs = gateway_dlcs;
    const auto dlcs = connection.to_host ? all_dlcs.first(host_dlc_types) : all_dlcs;
    LinkAddress address = connection.given;
    // An empty name stands for a missing digit as well as for one outside the list; the test below
    // tells them apart for the message. DLC_TYPE is thus needed even where a link exists, and is
    // not taken over from it.
    address.dlc = dlc_of_type(dlcs, connection.given.dlc);
    if (!address.dlc.empty()) return address;
    if (connection.given.dlc.empty()) {
        refuse(findings, connection, Msg::ValueMissing, "DLC_TYPE");
    } else {
        refuse(findings, connection, Msg::InvalidValue, "DLC_TYPE", dlc_types_in_words(dlcs));
    }
    return std::nullopt;
}

/// Checks what the group gives itself; what it leaves to an existing link is taken as it is.
bool check_given_values(Findings& findings, const GatewayConnection& connection, Addressing addressing) {
    const LinkAddress& given = connection.given;
    if (addressing == Addressing::X25Entry) {
        return given.x25_entry.size() <= longest_x25_entry ||
               refuse(findings, connection, Msg::InvalidValue, "X25_DIR",
                      concat("; it takes up to ", longest_x25_entry, " characters"));
    }
    // An empty address passes here, since check_complete decides whether one is needed.
    const bool has_length = given.destination.empty() || given.destination.size() == lan_address_length;
    return addressing == Addressing::Adapter || has_length ||
           refuse(findings, connection, Msg::InvalidValue, "DEST_ADDR",
                  concat("; it takes ", lan_address_length, " characters"));
}

bool check_complete(Findings& findings, const GatewayConnection& connection, const LinkAddress& address) {
    // A missing adapter is not refused: for a new link it has become 0 by now, and otherwise the
    // present link may have supplied it.
    const auto addressing = addressing_of(address.dlc);
    if (addressing == Addressing::X25Entry && address.x25_entry.empty()) {
        return refuse(findings, connection, Msg::ValueMissing, "X25_DIR");
    }
    if (addressing == Addressing::LanAddress && address.destination.empty()) {
        return refuse(findings, connection, Msg::ValueMissing, "DEST_ADDR");
    }
    return true;
}

/// `wanted` has the link's own values where the group gives none.
bool SAME_GATEWAY_LINK(const LinkAddress& wanted, const LinkAddress& link) {
    // A link whose DLC is unknown cannot be compared and is taken to fit, so the definition keeps
    // it.
    if (link.dlc.empty()) return true;
    if (!names_match(wanted.dlc, link.dlc)) return false;
    const auto addressing = addressing_of(wanted.dlc);
    if (addressing == Addressing::X25Entry)
        return wanted.x25_entry.empty() || names_match(wanted.x25_entry, link.x25_entry);
    // A link without a known adapter does not fit, even when the group gives no adapter either.
    if (!link.adapter || link.adapter != wanted.adapter) return false;
    return addressing == Addressing::Adapter || wanted.destination.empty() ||
           SAME_LAN_ADDRESS(wanted.destination, link.destination);
}

}  // namespace

std::optional<std::string> GATEWAY_LINK_REQUEST(MIGRATION_STATE& state, const GatewayConnection& connection,
                                                const LINK_NODE& link) {
    auto wanted = address_of(state.findings, connection);
    if (!wanted) return std::nullopt;
    const Addressing addressing = *addressing_of(wanted->dlc);
    // A missing adapter counts as 0 here and passes; its value is to come from the link.
    if (addressing != Addressing::X25Entry && wanted->adapter.value_or(0) < 0) {
        refuse(state.findings, connection, Msg::InvalidValue, "ADAPTER", takes_adapter);
        return std::nullopt;
    }
    // Has to come before the completion, or the link's own values would be checked as if the group
    // had given them.
    if (!check_given_values(state.findings, connection, addressing)) return std::nullopt;

    // If the group gives adapter 1 and the link has adapter 0 with a destination, the result is
    // adapter 1 with that destination. It differs from the link, so another one is sought or
    // defined.
    wanted->complete_from(link.address);
    if (SAME_GATEWAY_LINK(*wanted, link.address)) return link.name;
    if (!check_complete(state.findings, connection, *wanted)) return std::nullopt;
    // The copy source supplies what the address does not cover. This call may add a link to the
    // list, after which `link` must not be used.
    return FIND_OR_DEFINE_LINK(state, {.address = *wanted, .to_host = connection.to_host, .copy_source = link.name});
}

std::optional<std::string> NEW_GATEWAY_LINK(MIGRATION_STATE& state, const GatewayConnection& connection) {
    auto wanted = address_of(state.findings, connection);
    if (!wanted) return std::nullopt;
    const Addressing addressing = *addressing_of(wanted->dlc);
    // With no link to take it from, a missing adapter means 0. An X.25 link gets the 0 too, but it
    // is not checked.
    wanted->adapter = wanted->adapter.value_or(0);
    if (addressing != Addressing::X25Entry && wanted->adapter != 0 && wanted->adapter != 1) {
        refuse(state.findings, connection, Msg::InvalidValue, "ADAPTER", takes_adapter);
        return std::nullopt;
    }
    if (!check_complete(state.findings, connection, *wanted)) return std::nullopt;
    if (!check_given_values(state.findings, connection, addressing)) return std::nullopt;
    return FIND_OR_DEFINE_LINK(state,
                               {.address = *wanted, .to_host = connection.to_host, .permanent = connection.permanent});
}

const LINK_NODE* require_link(MIGRATION_STATE& state, std::string_view link, KeywordId keyword,
                              std::string_view owner) {
    // A deleted link counts as missing. The pointer is good until a link is added to the list.
    const LINK_NODE* node = state.known.links.find_defined(link);
    if (!node) state.findings.stop(Msg::LinkNotDefined, {link, keyword_name(keyword), owner});
    return node;
}

}  // namespace tellurin::migration
