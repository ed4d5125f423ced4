/*
 * Settles one host link for all SNA sessions that are not deleted. CONVERT_SNACONNECT only
 * collects values in state.sna_connect while the file is read; FINISH_SNACONNECT_LINK then loads
 * the sessions, checks that they agree on a link, and takes the focal point's link, adapts the
 * shared one or finds one for the values. The result stands in state.session_link, and sessions
 * that had another link are marked has_moved for the step that writes the sessions.
 */
#include "groups/conversion.h"
#include "groups/value_words.h"
#include "migrate/installed_configuration.h"
#include "migrate/links.h"
#include "migrate/sessions.h"

namespace tellurin::migration {
namespace {

constexpr std::string_view connect_keyword = "SNAConnect";
constexpr std::string_view session_keyword = "SNASession";

bool needs_host_link(const SESSION_NODE& session) {
    return session.is_sna() && !session.deleted;
}

/// Whether it changed any session.
bool ASSIGN_SESSION_LINK(MIGRATION_STATE& state, const std::string& link) {
    bool assigned = false;
    for (SESSION_NODE& session : state.known.sessions) {
        // A session that already has the link stays unmarked, so no move is written for it.
        if (!needs_host_link(session) || names_match(session.host_link, link)) continue;
        session.host_link = link;
        session.has_moved = true;
        assigned = true;
    }
    // Set even when no session changed, because the SNA sessions written later take their link
    // name from here.
    state.session_link = link;
    return assigned;
}

// The first link found becomes the shared one unless the state already holds one, and each later
// link must match it: A, A, B fails at B. With no link found the result is still true, and
// state.session_link stays as it was.
bool find_shared_link(MIGRATION_STATE& state) {
    for (const SESSION_NODE& session : state.known.sessions) {
        if (!needs_host_link(session) || session.host_link.empty()) continue;
        if (state.session_link.empty()) state.session_link = session.host_link;
        if (!names_match(state.session_link, session.host_link)) return state.findings.fail(Msg::SeveralHostLinks);
    }
    return true;
}

bool refuse(Findings& findings, std::string_view subkeyword, std::string_view takes) {
    return findings.fail(Msg::InvalidValue, keyword_inserts(connect_keyword, "", subkeyword, takes));
}

/// Whether the value is a text of the class and the length, which a refusal says.
bool takes_text(Findings& findings, std::string_view subkeyword, std::string_view value, CharClass characters,
                int32_t shortest, int32_t longest) {
    // One rule serves both the check and the wording of the refusal, so the two cannot drift
    // apart.
    const Conversion conversion{ValueType::Text, characters, shortest, longest};
    return CONVERT_KEYWORD_VALUE(value, conversion) ||
           refuse(findings, subkeyword, concat("; it takes ", conversion_in_words(conversion)));
}

/// Puts the values that are given, and that the DLC has a use for, in the place of the address's own.
bool APPLY_SNACONNECT_VALUES(Findings& findings, const SnaConnect& given, LinkAddress& address) {
    // The DLC comes first because it decides which other values count. The address may be partly
    // changed when the result is false, so callers must not use it then.
    if (!given.dlc_type.empty()) {
        address.dlc = dlc_of_type(sna_connect_dlcs, given.dlc_type);
        if (address.dlc.empty()) return refuse(findings, "DLC_TYPE", dlc_types_in_words(sna_connect_dlcs));
    }
    const auto addressing = addressing_of(address.dlc);
    // Such a DLC returns from here in every case, so ADAPT_NUM and DEST_ADDR are neither applied
    // nor checked for it.
    if (addressing == Addressing::X25Entry) {
        if (given.x25_entry.empty()) return true;
        address.x25_entry = given.x25_entry;
        return takes_text(findings, "X25_DIR", given.x25_entry, CharClass::NameCharacters, 1, longest_x25_entry);
    }
    if (!given.adapter.empty()) {
        if (given.adapter != "0" && given.adapter != "1") return refuse(findings, "ADAPT_NUM", "; it takes 0 or 1");
        address.adapter = adapter_number(given.adapter);
    }
    // DEST_ADDR is used for a LAN address only; with another DLC it is passed over unchecked.
    if (addressing != Addressing::LanAddress || given.destination.empty()) return true;
    address.destination = given.destination;
    return takes_text(findings, "DEST_ADDR", given.destination, CharClass::Hex, lan_address_length, lan_address_length);
}

/// What is not known of a link cannot differ.
bool still_fits(const LinkAddress& link, const LinkAddress& wanted) {
    if (link.dlc.empty()) return true;
    if (!names_match(link.dlc, wanted.dlc)) return false;
    const auto addressing = addressing_of(link.dlc);
    if (addressing == Addressing::X25Entry)
        return link.x25_entry.empty() || names_match(link.x25_entry, wanted.x25_entry);
    if (!link.adapter) return true;
    // For SDLC the adapter alone decides. For the rest, a link without a known destination fits
    // even if the adapters differ; once it is known, both must agree.
    if (names_match(link.dlc, "SDLC")) return link.adapter == wanted.adapter;
    return link.destination.empty() ||
           (link.adapter == wanted.adapter && SAME_LAN_ADDRESS(link.destination, wanted.destination));
}

/// The link that the sessions have when the values fit it, or else one that is like it but for those values.
std::optional<std::string> adapt_link(MIGRATION_STATE& state, const SnaConnect& given) {
    const LINK_NODE* link = state.known.links.find_defined(state.session_link);
    if (!link) {
        state.findings.fail(Msg::LinkNotDefined, {state.session_link, session_keyword, ""});
        return std::nullopt;
    }
    // The request starts as the link's own address, so values that were not given stay as they
    // are. The old link is named as the source to copy from.
    LINK_REQUEST request{.address = link->address, .to_host = true, .copy_source = link->name};
    if (!APPLY_SNACONNECT_VALUES(state.findings, given, request.address)) return std::nullopt;
    // With no values given, the wanted address is still the link's own, and the sessions keep
    // their link.
    if (still_fits(link->address, request.address)) return state.session_link;
    return FIND_OR_DEFINE_LINK(state, request);
}

std::optional<std::string> link_of_values(MIGRATION_STATE& state, const SnaConnect& given) {
    // The starting point when the sessions share no link: without any values this asks for a host
    // link over SDLC on adapter 0.
    LinkAddress address{.dlc = "SDLC", .adapter = 0};
    if (!APPLY_SNACONNECT_VALUES(state.findings, given, address)) return std::nullopt;
    const auto addressing = addressing_of(address.dlc);
    // The default address has neither an X.25 entry nor a destination, so a DLC that needs one
    // cannot do without the value.
    if (addressing == Addressing::X25Entry && address.x25_entry.empty()) {
        state.findings.fail(Msg::DlcTypeNeedsValue, {"X25DIR", given.dlc_type});
    } else if (addressing == Addressing::LanAddress && address.destination.empty()) {
        state.findings.fail(Msg::DlcTypeNeedsValue, {"DEST_ADDR", given.dlc_type});
    } else {
        return FIND_OR_DEFINE_LINK(state, {.address = address, .to_host = true});
    }
    return std::nullopt;
}

}  // namespace

void CONVERT_SNACONNECT(MIGRATION_STATE& state, SectionWalk walk) {
    // Created by the first line that is kept, so groups without one leave state.sna_connect unset.
    // Several groups fill the same values, and the later line wins.
    const auto values = [&state]() -> SnaConnect& {
        return state.sna_connect ? *state.sna_connect : state.sna_connect.emplace();
    };
    while (const auto line = walk.next(BareDelete::Refused)) {
        if (line->name == "DLC_TYPE") {
            values().dlc_type = line->value;
        } else if (line->name == "ADAPT_NUM") {
            values().adapter = line->value;
        } else if (line->name == "DEST_ADDR") {
            values().destination = line->value;
        } else if (line->name == "X25_DIR") {
            values().x25_entry = line->value;
        } else if (line->name == "DELETE") {
            // The value of DELETE is not looked at; its presence is enough.
            values().deleting = true;
        } else if (!line->value.empty()) {
            // SectionWalk::next also hands out an empty NAME, which is passed over here; a NAME
            // with a value is reported like any unknown subkeyword.
            walk.report_unknown(*line, StepResult::Warning);
        }
    }
}

bool FINISH_SNACONNECT_LINK(MIGRATION_STATE& state) {
    // One DELETE in any of the groups sets aside the values of all of them.
    const bool is_ignored = state.sna_connect && state.sna_connect->deleting;
    if (is_ignored) {
        state.findings.warn(Msg::ConnectionNotDeleted);
        // The sessions still need the link that all of them share.
        if (state.sna_sessions.empty()) return true;
    }
    const bool has_values = state.sna_connect && !is_ignored;
    // Without values this is an empty set, and APPLY_SNACONNECT_VALUES then leaves an address
    // unchanged.
    const SnaConnect given = has_values ? *state.sna_connect : SnaConnect{};
    if (!LOAD_EXISTING_SESSIONS(state) || !find_shared_link(state)) return false;

    // The focal point's link goes before both the shared link and the given values, and the
    // warning appears only if a session really changes over.
    if (const std::string link = state.known.focal_point_link(); !link.empty()) {
        if (ASSIGN_SESSION_LINK(state, link)) state.findings.warn(Msg::FocalPointLinkTaken, {link, session_keyword});
        // Given values are still checked, and a link is found or defined for them, although the
        // sessions do not use it. A failure there fails the whole step.
        return !has_values || link_of_values(state, given);
    }
    const auto link = state.session_link.empty() ? link_of_values(state, given) : adapt_link(state, given);
    // After a failure no session is touched.
    if (link) ASSIGN_SESSION_LINK(state, *link);
    return link.has_value();
}

}  // namespace tellurin::migration
