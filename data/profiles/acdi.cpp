// What a new asynchronous port, and each kind of modem, start from.
#include "groups/acdi.h"

#include "default_values.h"
#include "shipped_profiles.h"

namespace tellurin {
namespace {

/// It has no country: a port's group must name one.
ACDI_PORT_ITEM port() {
    const ACDI_PORT_ITEM fixed{.modem_class = ModemClass::CommandDriven, .modem_name = ProfileName::blank()};
    return with_defaults(acdi::port_fields, acdi::Port{.item = fixed},
                         {{"DCE", "1"}, {"LINE_INTERFACE", "1"}, {"DSR_ASSERTED", "Y"}})
        .item;
}

constexpr SpecialCharacters notation{.pause = '~', .control = '^', .escape = '/', .cr = '|'};

using Values = std::initializer_list<DefaultValue>;

const Values for_every_modem = {
    {"AUTO_ANSWER_DELAY_TYPE", "1"},
    {"AUTO_ANSWER_DELAY", "0"},
    {"DEVICE_CARRIER_TIMEOUT", "45"},
    {"DEVICE_INIT", "BLANK"},
};

const Values at_commands = {
    {"DIALING_PREFIX", "ATDT"},        {"DIALING_SUFFIX", "|"},          {"AUTO_ANSWER_RESP", "ATA|"},
    {"HANGUP", "~~+++~~ATH0|"},        {"VOICE_TO_DATA_ANSWER", "ATA|"}, {"VOICE_TO_DATA_ORIGINATE", "ATX1D|"},
    {"CMD_SUCCESS_RESP", "OK"},        {"CMD_FAILURE_RESP", "ERROR"},    {"INCOMING_RESP", "RING"},
    {"VALID_CONNECT_RESP", "CONNECT"},
};

const Values v25bis_commands = {
    {"DIALING_PREFIX", "CRN"},   {"DIALING_SUFFIX", "|^J"}, {"AUTO_ANSWER_RESP", "CIC|^J"}, {"CMD_SUCCESS_RESP", "VAL"},
    {"CMD_FAILURE_RESP", "INV"}, {"INCOMING_RESP", "INC"},  {"VALID_CONNECT_RESP", "CNX"},
};

/// No default has a call failure: a recording could not say that a port has had it removed.
void add_modem(ShippedProfiles& profiles, std::string_view name, std::string_view description, Values commands,
               Values own) {
    acdi::Port draft{.special = notation};
    draft.modem.name.assign(name);
    draft.modem.comment.assign(description);
    for (ACDI_MODEM_ITEM::CallFailure& failure : draft.modem.call_failures) failure.resp.assign("");
    for (const Values values : {for_every_modem, commands, own})
        draft = with_defaults(acdi::port_fields, draft, values);
    profiles.defaults.put_item(draft.modem, name);
}

}  // namespace

void add_acdi(ShippedProfiles& profiles) {
    profiles.defaults.put_item(port());
    add_modem(profiles, "M1", "AT commands, tone dialling", at_commands, {{"DEVICE_INIT", "ATE0Q0V1S0=0|"}});
    add_modem(profiles, "M2", "AT commands, pulse dialling", at_commands,
              {{"DEVICE_INIT", "ATE0Q0V1S0=0|"}, {"DIALING_PREFIX", "ATDP"}});
    add_modem(profiles, "M3", "AT commands, with dial tone and busy detection", at_commands,
              {{"DEVICE_INIT", "ATE0Q0V1X4S0=0|"}});
    add_modem(profiles, "M4", "AT commands, from the factory settings", at_commands,
              {{"DEVICE_INIT", "AT&F&C1&D2E0S0=0|"}, {"DEVICE_CARRIER_TIMEOUT", "60"}});
    add_modem(profiles, "M5", "V.25 bis commands", v25bis_commands, {});
    add_modem(profiles, "M6", "Dialled by hand", {}, {{"DEVICE_CARRIER_TIMEOUT", "120"}});
    add_modem(profiles, "M7", "AT commands, as the modem has been set up", at_commands, {{"DEVICE_INIT", "ATZ|"}});
}

}  // namespace tellurin
