/*
 * Applies ACDI groups written as text to a profile, then compares the stored items and the groups
 * recorded from them. Modem strings are tested on their own first, because the ports depend on
 * them: the characters set by ACDI_SPECIAL_CHARACTERS decide how a port's strings are read and
 * written. Several tests change the same port step by step, so the order of their `apply` calls
 * matters.
 */
#include "formats/acdi_items.h"
#include "groups/modem_strings.h"
#include "host/files.h"
#include "support/group_bench.h"

namespace tellurin::testing {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using ::testing::Not;
using namespace std::string_view_literals;

TEST(ModemStrings, SpellControlCharacters) {
    constexpr SpecialCharacters special{'~', '^', '/', '|'};
    // A control character is the one after `^` less 0x40: `^M` is 0x4D - 0x40 = 0x0D, and `^^` is
    // 0x1E. Before `~`, `/` or `|` the `^` makes that character literal. Recording prefers the
    // short forms, so `^M` comes back as `|` and `^[` as `/`. A `^` before a small letter, a digit
    // or the end stays as it is.
    const std::string_view cases[][3] = {
        {"AT~^M", "AT\xFF\r", "AT~|"},
        {"^^A^~^/^|/^[", "\036A~/|\x1B\x1B", "^^A^~^/^|//"},
        {"^]^?^@^\\^_^Z", "\x1D\x7F\0\x1C\x1F\x1A"sv, "^]^?^@^\\^_^Z"},
        {"^a^1^", "^a^1^", "^a^1^"},
    };
    for (const auto& [given, stored, recorded] : cases) {
        EXPECT_EQ(ENCODE_MODEM_STRING(given, special), stored);
        EXPECT_EQ(CONVERT_MODEM_STRING(stored, special), recorded);
    }
}

class Acdi : public GroupBench {
protected:
    static std::string port(std::string_view lines) { return group("ACDI_PORT", lines); }
    static std::string redirect(std::string_view lines) { return group("ACDI_REDIRECT", lines); }
    static std::string special(std::string_view lines) { return group("ACDI_SPECIAL_CHARACTERS", lines); }
};

TEST_F(Acdi, APortStoresItsValuesWithTheSpecialCharactersAndReplays) {
    ASSERT_EQ(apply(special("PAUSE_CHAR=|; CR_CHAR=~; CONTROL_CHAR=!") +
                    port("NAME=com2; COUNTRY_CODE=44; AUTO_ANSWER_DELAY_TYPE=2; HANGUP=|+++|ATH~; DEVICE_INIT=Blank;"
                         "CMD_SUCCESS_RESP=!J0; CALL_FAILURE_TYPE1=1; CALL_FAILURE_RESP1=BUSY; CALL_FAILURE_TYPE8=3;"
                         "CALL_FAILURE_RESP8=NO CARRIER") +
                    port("NAME=COM3; COPY=COM2; COUNTRY_CODE=1; AUTO_ANSWER_DELAY_TYPE=2; CALL_FAILURE_TYPE1=0")),
              Messages{});
    const auto modem = stored<ACDI_MODEM_ITEM>("COM2");
    // The literal is split because `\xFF` directly before `ATH` would take the `A` as another hex
    // digit.
    EXPECT_EQ(modem.hangup.view(),
              "\xFF+++\xFF"
              "ATH\r");
    EXPECT_EQ(modem.cmd_success_resp.view(), "\n0");
    EXPECT_EQ(hex_bytes(bytes_of(modem.device_init).first(2)), "0000");
    EXPECT_EQ(modem.auto_answer_delay_type, AnswerDelayType::Restricted);
    // Type 1 sets bit 0x01 and type 8 sets bit 0x80. The copy below clears type 1 and keeps 0x80.
    EXPECT_EQ(modem.call_failures_in_use, 0x81);

    const auto copy = stored<ACDI_MODEM_ITEM>("COM3");
    // The same value 2 was given for both ports, but country 1 stores it as another type than
    // country 44.
    EXPECT_EQ(copy.auto_answer_delay_type, AnswerDelayType::Plain);
    EXPECT_EQ(copy.call_failures_in_use, 0x80);
    EXPECT_EQ(stored<ACDI_PORT_ITEM>("COM3").modem_name.view(), "COM3    ");
    expect_replay("ACDI_PORT ACDI_SPECIAL_CHARACTERS");
}

TEST_F(Acdi, EachDeviceTypeBringsItsModem) {
    const std::string_view prefixes[] = {"ATDT", "ATDP", "ATDT", "ATDT", "ATDT", "ATDT", "CRN", ""};
    for (size_t dce = 1; dce <= std::size(prefixes); ++dce) {
        ASSERT_EQ(apply(port(concat("NAME=COM1; COUNTRY_CODE=1; HANGUP=H; DCE=", dce))), Messages{});
        // Names the device type alone, so the dialing prefix must come from that type while the
        // country and HANGUP=H stay from the call before.
        ASSERT_EQ(apply(port(concat("NAME=COM1; DCE=", dce))), Messages{});
        const auto modem = stored<ACDI_MODEM_ITEM>("COM1");
        EXPECT_EQ(modem.dialing_prefix.view(), prefixes[dce - 1]);
        EXPECT_EQ(modem.hangup.view(), "H");
        expect_replay("ACDI_PORT");
    }
    EXPECT_EQ(stored<ACDI_PORT_ITEM>("COM1").modem_class, ModemClass::Manual);

    // With DCE=9 the port has no modem, and a new country code by itself does not bring one back.
    ASSERT_EQ(apply(port("NAME=COM1; DCE=9") + port("NAME=COM1; COUNTRY_CODE=49")), Messages{});
    EXPECT_TRUE(stored<ACDI_PORT_ITEM>("COM1").modem_name.is_blank());
    EXPECT_THAT(record_model(port("NAME=com1; HANGUP=")), AllOf(HasSubstr("no modem"), Not(HasSubstr("HANGUP"))));
    EXPECT_THAT(record_model(port("NAME=COM1; DCE=")), HasSubstr("DCE = 9\n)"));

    ASSERT_EQ(apply(port("NAME=COM1; DELETE")), Messages{});
    EXPECT_FALSE(open().read<ACDI_MODEM_ITEM>("COM1"));
}

TEST_F(Acdi, ARefusedGroupChangesNothing) {
    ASSERT_EQ(apply(port("NAME=COM1; COUNTRY_CODE=1") + group("WORKSTATION", "USE_ACDI_API=Y")), Messages{});
    // Each case expects its complete list of messages. A group may earn several: a failure type
    // without its response and a response without its type count separately, as do the two modem
    // values given with DCE=9.
    expect_refusals({
        {port("NAME=COM4; COUNTRY_CODE=1"), {Msg::NameInvalid}},
        {port("NAME=COM0; DELETE"), {Msg::NameInvalid}},
        {port("NAME=COM2; DELETE"), {Msg::NothingToDelete}},
        {port("NAME=COM1; COPY=COM0"), {Msg::NameInvalid}},
        {port("NAME=COM1; COPY=COM3"), {Msg::CopySourceMissing}},
        {port("NAME=COM2"), {Msg::ValueMissing}},
        {port("NAME=COM1; COUNTRY_CODE=999"), {Msg::UnknownModemCountry}},
        {port("NAME=COM1; COUNTRY_CODE=34; DCE=7"), {Msg::ModemNotForCountry}},
        {port("NAME=COM1; DCE=9; AUTO_ANSWER_DELAY_TYPE=1; HANGUP=H"), Messages(2, Msg::PortWithoutModem)},
        {port("NAME=COM1; INCOMING_RESP=" + std::string(25, 'R')), {Msg::WrongLength}},
        {port("NAME=COM1; CALL_FAILURE_TYPE2=1; CALL_FAILURE_RESP3=BUSY"), Messages(2, Msg::CallFailureIncomplete)},
        {redirect("COPY=X; DELETE"), {Msg::CopyNotAllowed}},
        {special("DELETE"), {Msg::DeleteNotAllowed}},
        {special("PAUSE_CHAR=|; ESCAPE_CHAR=ab"), {Msg::WrongLength, Msg::SpecialCharactersEqual}},
    });
    ASSERT_TRUE(host::delete_file("OVKACDI.DAT"));
    expect_refusals({{port("NAME=COM1; COUNTRY_CODE=1"), {Msg::ModemFileNotRead}}});
}

TEST_F(Acdi, AStringIsRecordedOnlyAsItWouldReadBack) {
    // The `&` is stored as plain text and becomes the control character afterwards. Recorded as it
    // stands, `&F` would read back as 0x06, so HANGUP has to be left out.
    ASSERT_EQ(apply(port("NAME=COM1; COUNTRY_CODE=1; HANGUP=AT&F") + special("CONTROL_CHAR=&")), Messages{});
    auto modem = stored<ACDI_MODEM_ITEM>("COM1");
    // The line feed must be recorded as `&J`; written raw, it would start a line that looks like
    // another setting.
    modem.dialing_suffix.assign("\nUSEREXIT = X");
    modem.incoming_resp.assign(std::string(24, 'R'));
    // Claims more than the 24 characters the field takes. Recording has to stop at those 24.
    modem.incoming_resp.length = 255;
    replace("COM1", modem);

    const RecordedGroup values = recorded("ACDI_PORT").at(0);
    EXPECT_FALSE(values.contains("HANGUP"));
    EXPECT_THAT(values, IsSupersetOf(RecordedGroup{{"DIALING_SUFFIX", "&JUSEREXIT = X"},
                                                   {"INCOMING_RESP", std::string(24, 'R')}}));
}

TEST_F(Acdi, TheSettingsAreRecordedOnlyWhenInUse) {
    ASSERT_EQ(apply(group("WORKSTATION", "USE_ACDI_API=Y") + redirect("NETBIOS_NAME=Modems")), Messages{});
    EXPECT_THAT(recorded("ACDI_PORT ACDI_SPECIAL_CHARACTERS"), IsEmpty());
    EXPECT_THAT(record_model(port("NAME=COM0")), HasSubstr("no ACDI_PORT with the name COM0"));
    EXPECT_THAT(recorded("ACDI_REDIRECT"), ElementsAre(RecordedGroup{{"NETBIOS_NAME", "Modems"}}));
    ASSERT_EQ(apply(redirect("DELETE")), Messages{});
    EXPECT_THAT(recorded("ACDI_REDIRECT"), IsEmpty());
}

}  // namespace
}  // namespace tellurin::testing
