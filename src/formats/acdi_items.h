// Asynchronous ports and their modems.
#pragma once

#include <cstddef>
#include <string_view>

#include "formats/profile_contents.h"
#include "formats/record_header.h"

namespace tellurin {

/// A country's rules for modems. The modem data file is a run of these.
struct MODEM_RECORD {
    static constexpr std::string_view file_name = "OVKACDI.DAT";

    enum AnswerRule : uint8_t { PlainAnswerDelay = 0x40 };

    Le16 country_code;
    Reserved<74> rules;
    uint8_t answer_rules;
    Reserved<3> further_rules;
};
static_assert(sizeof(MODEM_RECORD) == 80 && offsetof(MODEM_RECORD, answer_rules) == 76);

enum class ModemClass : uint16_t { CommandDriven = 1, Manual = 2, NoModem = 3 };

/// The DCE of a port that has no modem; 1 to 8 are kinds of modem.
constexpr uint16_t dce_without_modem = 9;

/// Named by its port.
struct ACDI_PORT_ITEM {
    static constexpr ItemType type = ItemType::AcdiPort;
    static constexpr ProfileName default_name = ProfileName::blank();
    static constexpr std::string_view port_names[] = {"COM1", "COM2", "COM3"};
    /// No port: an item of this name exists exactly when USE_ACDI_API is yes.
    static constexpr ProfileName api_marker_name = ProfileName::padded("COM0");

    RecordHeader header;
    ProfileName name;
    ProfileComment comment;
    LittleEndian<ModemClass> modem_class;
    Le16 dce;
    Le16 line_interface;
    YesNoWord dsr_asserted;
    ProfileName modem_name;  ///< the port's own name; blank without a modem
    Reserved<332> unused;
    MODEM_RECORD country;
};
static_assert(sizeof(ACDI_PORT_ITEM) == 512 && offsetof(ACDI_PORT_ITEM, modem_name) == 92 &&
              offsetof(ACDI_PORT_ITEM, country) == 432);

/// What is sent to a modem or expected from it, with its control characters in place.
template <size_t N>
struct ModemString {
    static constexpr size_t capacity = N;

    uint8_t length;
    Text<N> text;

    constexpr std::string_view view() const { return text.view().substr(0, length); }
    constexpr void assign(std::string_view value) {
        length = static_cast<uint8_t>(value.substr(0, N).size());
        text.assign(value);
    }
};
using ModemCommand = ModemString<255>;
using ModemResponse = ModemString<24>;

/// AUTO_ANSWER_DELAY_TYPE 2 is stored as `Plain` or `Restricted`, by the country's answer rules.
enum class AnswerDelayType : uint16_t { Immediate = 1, Plain = 2, Restricted = 3 };

/// Named by its port; the defaults are "M1" to "M7". Five blocks.
struct ACDI_MODEM_ITEM {
    static constexpr ItemType type = ItemType::AcdiModem;
    static constexpr ProfileName default_name = ProfileName::padded("M1");

    struct CallFailure {
        uint8_t type;  ///< 0 when the entry is not in use
        ModemResponse resp;
    };

    RecordHeader header;
    ProfileName name;
    ProfileComment comment;
    LittleEndian<ModemClass> modem_class;
    Le16 dce;
    LittleEndian<AnswerDelayType> auto_answer_delay_type;
    Le16 auto_answer_delay;
    Le16 device_carrier_timeout;
    ModemCommand device_init;
    Reserved<162> reserved;
    ModemCommand dialing_prefix;
    ModemCommand dialing_suffix;
    ModemCommand auto_answer_resp;
    ModemCommand hangup;
    ModemCommand voice_to_data_originate;
    ModemCommand voice_to_data_answer;
    ModemResponse valid_connect_resp;
    ModemResponse cmd_success_resp;
    ModemResponse cmd_failure_resp;
    ModemResponse incoming_resp;
    uint8_t call_failures_in_use;  ///< bit n stands for `call_failures[n]`
    CallFailure call_failures[8];
    Reserved<203> unused;
};
static_assert(sizeof(ACDI_MODEM_ITEM) == 2560 && offsetof(ACDI_MODEM_ITEM, dialing_prefix) == 512 &&
              offsetof(ACDI_MODEM_ITEM, call_failures) == 2149);

}  // namespace tellurin
