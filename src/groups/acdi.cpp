/*
 * Maps the subkeywords of the port and workstation groups to the fields of their records, in two
 * constant tables. Plain values go through a codec alone, while modem strings go through
 * store_string and spelling_of, which encode and decode them with the special characters held in
 * the same Port. Those characters must be in place before a modem string is parsed or recorded,
 * and the country's answer rules before the answer delay type is parsed. Some rows also depend on
 * each other: the type of a call failure decides whether its response applies.
 */
#include "groups/acdi.h"

#include <utility>

#include "base/text.h"

namespace tellurin::acdi {
namespace {

using R = Port;
using Item = ACDI_PORT_ITEM;
using Modem = ACDI_MODEM_ITEM;
using CallFailure = Modem::CallFailure;

/// What a modem string may hold, with its special characters as they are given.
template <size_t N>
constexpr Codec modem_text = text(CharClass::Ascii, 1, N);

template <size_t N>
ValueResult<> store_string(std::string_view text, const R& port, ModemString<N>& field) {
    // The text is checked as it was written, before encoding. A refusal returns from here, so the
    // field keeps its old string.
    const ConvertedValue value = TRY(CONVERT_KEYWORD_VALUE(text, modem_text<N>.rules().conversion));
    field.assign(ENCODE_MODEM_STRING(value.text, port.special));
    return {};
}

/// Nothing for a string that the special characters in force cannot spell.
template <size_t N>
ValueText spelling_of(const ModemString<N>& field, const R& port) {
    std::string text = CONVERT_MODEM_STRING(field.view(), port.special);
    // Decodes the field, stores the result in a fresh field of the same capacity and compares the
    // two. Only a text that would bring back exactly the stored string is recorded; one that is
    // refused or encodes differently gives nothing.
    ModemString<N> read_back{};
    if (!store_string(text, port, read_back) || read_back.view() != field.view()) return std::nullopt;
    return text;
}

template <auto Member>
constexpr Field<R> modem_string(std::string_view subkeyword) {
    using String = std::remove_reference_t<decltype(std::declval<Modem&>().*Member)>;
    // Member is a template argument, so the lambdas need no capture. The length limit comes from
    // the type of the member and follows any change of its capacity.
    return {subkeyword, [](std::string_view text, R& port) { return store_string(text, port, port.modem.*Member); },
            [](const R& port) { return spelling_of(port.modem.*Member, port); }, modem_text<String::capacity>};
}

/// BLANK stands for no initialization at all.
ValueResult<> parse_device_init(std::string_view text, R& port) {
    ModemCommand& field = port.modem.device_init;
    // The word is tested first, in either case, so an initialization string that is spelled just
    // like it cannot be given.
    if (!equals_ignoring_case(text, blank_word)) return store_string(text, port, field);
    field.assign("");
    field.text.chars[0] = '\0';
    return {};
}

ValueText format_device_init(const R& port) {
    const ModemCommand& field = port.modem.device_init;
    // Length 0 is the mark that parse_device_init leaves for the word. It is tested before
    // spelling_of, whose round trip accepts texts of one character or more.
    return field.length == 0 ? ValueText(blank_word) : spelling_of(field, port);
}

/// Both kinds of delay are given and recorded as 2; the country's rules say which one that means.
Codec answer_delay_type(const R& port) {
    using enum AnswerDelayType;
    // The codec depends on the port, so it is built anew for each parse instead of standing in the
    // table. The value 1 is stored as Immediate, and 2 as Plain or Restricted according to this
    // flag.
    const bool is_plain = port.item.country.answer_rules & MODEM_RECORD::PlainAnswerDelay;
    return coded(1, {Immediate, is_plain ? Plain : Restricted});
}

ValueResult<> parse_answer_delay_type(std::string_view text, R& port) {
    return answer_delay_type(port).parse(text, writable_bytes_of(port.modem.auto_answer_delay_type));
}

ValueText format_answer_delay_type(const R& port) {
    // Does not use the codec of answer_delay_type, which knows just one of the two delays: a type
    // stored under another country's rules would then have no text. A value outside the three
    // gives nothing.
    switch (port.modem.auto_answer_delay_type) {
    case AnswerDelayType::Immediate: return "1";
    case AnswerDelayType::Plain:
    case AnswerDelayType::Restricted: return "2";
    }
    return std::nullopt;
}

// Types run from 1 to this one; 0 marks an entry that is not in use.
constexpr uint8_t last_failure_type = 3;

template <size_t Index>
bool is_failure_in_use(const R& port) {
    return port.modem.call_failures[Index].type != 0;
}

template <size_t Index>
constexpr Field<R> failure_type(std::string_view subkeyword) {
    // Two places say whether an entry is in use: its type and its bit in call_failures_in_use.
    // Setting CALL_FAILURE_TYPE3 to 2 sets bit 2, mask 4; setting it to 0 clears the bit and
    // empties the response, so no response outlives its type.
    const auto keep_in_step = [](R& port) {
        set_flag(port.modem.call_failures_in_use, 1u << Index, is_failure_in_use<Index>(port));
        if (!is_failure_in_use<Index>(port)) port.modem.call_failures[Index].resp.assign("");
    };
    // number() records whatever a field holds, so a stored type above the range has to be held
    // back by this condition.
    const auto is_known = [](const R& port) { return port.modem.call_failures[Index].type <= last_failure_type; };
    return {subkeyword,
            at<&R::modem, &Modem::call_failures, Index, &CallFailure::type>,
            number(0, last_failure_type),
            {.then = keep_in_step, .recorded_if = is_known, .applies_if = is_failure_in_use<Index>}};
}

template <size_t Index>
constexpr Field<R> failure_response(std::string_view subkeyword) {
    // The response depends on the type of the same entry, so the type has to be set first. The
    // table lists each type ahead of its response for this reason.
    return {
        subkeyword,
        [](std::string_view text, R& port) { return store_string(text, port, port.modem.call_failures[Index].resp); },
        [](const R& port) { return spelling_of(port.modem.call_failures[Index].resp, port); },
        modem_text<ModemResponse::capacity>,
        {.applies_if = is_failure_in_use<Index>}};
}

// clang-format off
constexpr Field<R> port_rows[] = {
    {"NAME",                   at<&R::item, &Item::name>,                                 port_name},
    {"COMMENT",                at<&R::item, &Item::comment>,                              comment()},
    {"COUNTRY_CODE",           at<&R::item, &Item::country, &MODEM_RECORD::country_code>, number(1, 999)},
    {"DCE",                    at<&R::item, &Item::dce>,                                  choice(1, dce_without_modem)},
    {"LINE_INTERFACE",         at<&R::item, &Item::line_interface>,                       choice(1, 2)},
    {"DSR_ASSERTED",           at<&R::item, &Item::dsr_asserted>,                         yes_no_word()},
    {"AUTO_ANSWER_DELAY_TYPE", parse_answer_delay_type, format_answer_delay_type,              in_words("1 or 2")},
    {"AUTO_ANSWER_DELAY",      at<&R::modem, &Modem::auto_answer_delay>,                  number(0, 255)},
    {"DEVICE_CARRIER_TIMEOUT", at<&R::modem, &Modem::device_carrier_timeout>,             number(1, 255)},
    {"DEVICE_INIT",            parse_device_init, format_device_init,
                               modem_text<ModemCommand::capacity>.or_word(blank_word)},
    modem_string<&Modem::dialing_prefix>("DIALING_PREFIX"),
    modem_string<&Modem::dialing_suffix>("DIALING_SUFFIX"),
    modem_string<&Modem::auto_answer_resp>("AUTO_ANSWER_RESP"),
    modem_string<&Modem::hangup>("HANGUP"),
    modem_string<&Modem::voice_to_data_originate>("VOICE_TO_DATA_ORIGINATE"),
    modem_string<&Modem::voice_to_data_answer>("VOICE_TO_DATA_ANSWER"),
    modem_string<&Modem::cmd_success_resp>("CMD_SUCCESS_RESP"),
    modem_string<&Modem::cmd_failure_resp>("CMD_FAILURE_RESP"),
    modem_string<&Modem::incoming_resp>("INCOMING_RESP"),
    modem_string<&Modem::valid_connect_resp>("VALID_CONNECT_RESP"),
    failure_type<0>("CALL_FAILURE_TYPE1"), failure_response<0>("CALL_FAILURE_RESP1"),
    failure_type<1>("CALL_FAILURE_TYPE2"), failure_response<1>("CALL_FAILURE_RESP2"),
    failure_type<2>("CALL_FAILURE_TYPE3"), failure_response<2>("CALL_FAILURE_RESP3"),
    failure_type<3>("CALL_FAILURE_TYPE4"), failure_response<3>("CALL_FAILURE_RESP4"),
    failure_type<4>("CALL_FAILURE_TYPE5"), failure_response<4>("CALL_FAILURE_RESP5"),
    failure_type<5>("CALL_FAILURE_TYPE6"), failure_response<5>("CALL_FAILURE_RESP6"),
    failure_type<6>("CALL_FAILURE_TYPE7"), failure_response<6>("CALL_FAILURE_RESP7"),
    failure_type<7>("CALL_FAILURE_TYPE8"), failure_response<7>("CALL_FAILURE_RESP8"),
};

using W = WORKSTATION_ITEM;
// A stored NUL has no text: the codec cuts at the first NUL and finds nothing left to record.
constexpr Codec one_character = text(CharClass::Any, 1, 1);

// The NetBIOS name is padded with blanks and needs no closing NUL, so it may use all 16
// characters; the padding is left out when it is recorded.
constexpr Field<W> workstation_rows[] = {
    {"NETBIOS_NAME", at<&W::netbios_name>, text(CharClass::Printable, 1, 16).trimmed()},
    {"PAUSE_CHAR",   at<&W::pause_char>,   one_character},
    {"CONTROL_CHAR", at<&W::control_char>, one_character},
    {"ESCAPE_CHAR",  at<&W::escape_char>,  one_character},
    {"CR_CHAR",      at<&W::cr_char>,      one_character},
};
// clang-format on

}  // namespace

// The order of the rows matters. Counted from 0, row 6 is AUTO_ANSWER_DELAY_TYPE, the one that
// first_modem_slot names, so a row added or removed before it has to change that constant too.
constinit const Fields<Port> port_fields = port_rows;
constinit const Fields<WORKSTATION_ITEM> workstation_fields = workstation_rows;

}  // namespace tellurin::acdi
