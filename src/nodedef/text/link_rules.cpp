#include "formats/verbs/link_verbs.h"
#include "nodedef/lookup/searches.h"
#include "nodedef/text/rules.h"

namespace tellurin::ndf {
namespace {

constexpr uint32_t lowest_idlc_address = 16;
constexpr uint32_t highest_idlc_address = 1007;
constexpr uint32_t default_idlc_address = 32;

/// Most significant byte first; any number that is too large comes out as too large.
uint32_t idlc_address(std::string_view bytes) {
    uint32_t number = 0;
    for (const uint8_t byte : text_bytes(bytes)) number = std::min(number << 8 | byte, highest_idlc_address + 1);
    return number;
}

class LinkRules {
public:
    explicit LinkRules(Draft& draft) : draft_(draft), link_(draft.verb<LOGICAL_LINK_VERB>()) {}

    void apply() {
        draft_.require(Token::LinkName);
        if (link_.adjacent_node_type != AdjacentNodeType::NetworkNode) {
            refuse_preferred_server(Token::AdjacentNodeType, Token::NetworkNode);
        }
        draft_.require(Token::DlcName);
        check_adapter();
        check_address();
        check_lan_destination();
        check_control_point_sessions();
        check_activation();
        if (!link_.solicit_sscp_session) draft_.ignore(Token::PuName, Token::SolicitSscpSession, Token::No);
        check_outgoing_entry();
        check_idlc_values();
    }

private:
    bool over(const SnaName& dlc_name) const { return link_.dlc_name == dlc_name; }
    bool over_lan() const { return over(dlc::token_ring) || over(dlc::pc_network) || over(dlc::kolvanet); }
    bool lacks_lan_address() const { return over_lan() && link_.destination_address_length == 0; }
    std::string_view dlc_name() const { return link_.dlc_name.until_nul(); }
    void ignore_for_dlc(Token parameter) { draft_.ignore(parameter, Token::DlcName, dlc_name()); }

    void refuse_preferred_server(Token setting, Token needed) {
        if (!link_.preferred_nn_server) return;
        draft_.warning(Apn::ValueNeedsSetting, Token::PreferredNnServer, Token::Yes, setting, needed, Token::No);
        link_.preferred_nn_server = false;
    }

    void check_adapter() {
        if (over(dlc::x25)) {
            ignore_for_dlc(Token::AdapterNumber);
            if (!draft_.has(Token::X25DirEntryName)) {
                draft_.error(Apn::ParameterNeededWith, Token::X25DirEntryName, Token::DlcName, dlc_name());
            }
            return;
        }
        if (!draft_.has(Token::AdapterNumber)) {
            draft_.error(Apn::ParameterNeededUnless, Token::AdapterNumber, Token::DlcName, dlc::x25.view());
        }
        ignore_for_dlc(Token::X25DirEntryName);
    }

    void check_address() {
        if (over(dlc::twinax) || over(dlc::x25)) ignore_for_dlc(Token::DestinationAddress);
        if (!over(dlc::idlc)) return;

        const bool given = draft_.has(Token::DestinationAddress);
        const uint32_t address = given ? idlc_address(draft_.text(Token::DestinationAddress)) : default_idlc_address;
        if (address < lowest_idlc_address || address > highest_idlc_address) {
            draft_.error(Apn::IdlcAddressOutOfRange, link_.link_name.trimmed());
        }
        link_.destination_address = {static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address)};
        link_.destination_address_length = 2;
    }

    void check_lan_destination() {
        if (!draft_.has(Token::AdjacentNodeId)) {
            if (lacks_lan_address() && !is_given(link_.fq_adjacent_cp_name)) {
                draft_.error(Apn::ParameterNeededWith, Token::DestinationAddress, Token::DlcName, dlc_name());
            }
        } else if (over_lan() && !lacks_lan_address()) {
            draft_.error(Apn::ParametersExclusive, Token::DestinationAddress, Token::AdjacentNodeId);
        }
    }

    void check_control_point_sessions() {
        draft_.require(Token::CpCpSessionSupport);
        if (link_.cp_cp_session_support && link_.adjacent_node_type == AdjacentNodeType::Type1) {
            draft_.warning(Apn::ValueConflictsWithSetting, Token::CpCpSessionSupport, Token::Yes,
                           Token::AdjacentNodeType, Token::Adjacent1, Token::No);
            link_.cp_cp_session_support = false;
        }
        if (!link_.cp_cp_session_support) {
            refuse_preferred_server(Token::CpCpSessionSupport, Token::Yes);
        } else if (!draft_.has(Token::LimitedResource)) {
            link_.limited_resource = LimitedResource::No;
        }
    }

    void check_activation() {
        draft_.require(Token::ActivateAtStartup);
        if (link_.activate_at_startup && lacks_lan_address()) {
            draft_.error(Apn::ValueNeedsAddress, Token::ActivateAtStartup, Token::Yes, Token::AdjacentNodeId);
        }
        if (link_.link_station_role == LinkStationRole::Role1 && lacks_lan_address()) {
            draft_.error(Apn::ValueNeedsAddress, Token::LinkStationRole, Token::Role1, Token::DestinationAddress);
        }
        // The role is kept; it is the running node that ignores it.
        if (link_.link_station_role != LinkStationRole::NotSet && over(dlc::sdlc)) {
            draft_.warning(Apn::ParameterIgnored, Token::LinkStationRole, Token::DlcName, dlc_name());
        }
    }

    void check_outgoing_entry() {
        const auto first_usable = nodedef::first_multi_line_adapter(link_.dlc_name);
        if (!first_usable || link_.adapter_number < *first_usable) return ignore_for_dlc(Token::OutgoingDirEntryName);
        Text<16>& name = link_.outgoing_dir_entry_name;
        if (is_given(name)) name.assign(concat(name.trimmed(), '\0'));
    }

    /// Comes last, since the verb may move.
    void check_idlc_values() {
        if (!over(dlc::idlc)) {
            if (!draft_.has(Token::IdlcValues)) return;
            draft_.error(Apn::ParametersConflict, Token::IdlcValues, Token::DlcName, dlc_name());
        } else if (link_.extension_length == 0) {
            link_.extension_length = sizeof(LINK_IDLC_EXTENSION);
            draft_.extend(sizeof(LINK_IDLC_EXTENSION));
        }
    }

    Draft& draft_;
    LOGICAL_LINK_VERB& link_;
};

}  // namespace

void logical_link_rules(Draft& draft) {
    LinkRules(draft).apply();
}

}  // namespace tellurin::ndf
