/*
 * Checks the codecs that turn a setting's text into the bytes of a field and back, then the table
 * rows that tie such codecs to the members of a record. Each parse writes into a field of known
 * content, so a test sees what was written and what was left alone. `use_double_byte` changes the
 * behaviour for the rest of a test.
 */
#include "base/fields.h"
#include "base/text.h"
#include "groups/field.h"
#include "support/logging_sandbox.h"

namespace tellurin::testing {
namespace {

using Codecs = LoggingSandbox;

// `suits` takes a field's length in bytes. The largest value, 1000, needs four digits, and the
// numbers below are stored in one, two or four bytes.
static_assert(!decimal_text(1, 1000).suits(3) && !connection_name().suits(15) && !number(0, 1).suits(3));

ByteBuffer bytes(std::string_view digits) {
    return parse_hex_bytes(digits).value();
}

TEST_F(Codecs, StoreAValueAndRecordItAgain) {
    const struct {
        Codec codec;
        std::string_view given, stored, recorded;
    } cases[] = {
        {number(0, 255), "+0255", "FF", "255"},
        {number(-1, 255), "-1", "FFFF", "-1"},
        {number(-1, 255), "255", "FF00", "255"},
        {number(37, 65534), "65534", "FEFF", "65534"},
        {number(-1, 16000000), "-1", "FFFFFFFF", "-1"},
        {coded(1, {1, 3, 2, 4}), "2", "0300", "2"},
        {coded(1, {1, 0}).in_bit(0x0200), "2", "AAA8", "2"},
        {yes_no().in_bit(0x01), "y", "AB", "1"},
        {yes_no_word(), "N", "0200", "0"},
        {yes_no_or_default(), "-1", "FF", "-1"},
        {station_role_or_default(), "-1", "FF", "-1"},
        {delay_or_default(), "5", "FF00", "5"},
        {security_or_default(), "-1", "FFFF", "-1"},
        {number_range(0, 255), "03,200", "03C8", "3,200"},
        {flag_range(), "N,Y", "0001", "0,1"},
        {delay_range(), "1,3", "4C91", "1,3"},
        {security_range(), "0,6", "01C0", "0,6"},
        {text(upper(CharClass::SnaName), 1, 3), "ab", "414220", "AB "},
        {text(CharClass::Any, 1, 2).terminated(), "a", "610000", "a"},
        {text(CharClass::Any, 1, 2).or_word("BLANK"), "blank", "2020", "BLANK"},
        {decimal_text(0, 999), "+007", "372020", "7  "},
        {comment(), "a bc", "612062", "a b"},
        {comment(), "a", "612020", "a"},
        {hex_byte(1, 255), "0a", "0A", "0A"},
        {node_id(), "1234f", "05D1234F", "05D1234F"},
    };
    for (const auto& [codec, given, stored, recorded] : cases) {
        // The filling of 0xAA exposes bits that a codec should leave alone. `in_bit(0x0200)` with
        // the code 0 turns the little-endian 0xAAAA into 0xA8AA, stored as AA A8; `in_bit(0x01)`
        // turns AA into AB.
        ByteBuffer field(stored.size() / 2, 0xAA);
        EXPECT_TRUE(codec.parse(given, field)) << given;
        EXPECT_EQ(hex_bytes(field), stored) << given;
        EXPECT_EQ(codec.format(field), recorded) << given;
    }
}

TEST_F(Codecs, RecordOnlyWhatAFieldCanMean) {
    // Holds stored bytes that parsing would not produce. A number out of range is still recorded,
    // while a choice that matches nothing gives no value.
    const struct {
        Codec codec;
        std::string_view stored;
        ValueText recorded;
    } cases[] = {
        {number(1, 2), "0900", "9"},
        {choice(1, 2), "0900", {}},
        {yes_no(), "0200", {}},
        {yes_no_word(), "0000", {}},
        {flag(), "02", "1"},
        {delay_range(), "4C01", "1,5"},
        {security_range(), "0707", "0,6"},
        {text(CharClass::Any, 1, 3), "610062", "a"},
        {text(CharClass::Any, 1, 3), "202020", {}},
        {node_id(), "00000000", {}},
    };
    for (const auto& [codec, stored, recorded] : cases) EXPECT_EQ(codec.format(bytes(stored)), recorded) << stored;
}

TEST_F(Codecs, NeverLeaveHalfACharacterOrHalfAValue) {
    use_double_byte();
    ByteBuffer field = bytes("AAAA");
    // The 1 is valid but the 10 is not, so neither half may be written.
    EXPECT_TRUE(number_range(0, 9).parse("1,10", field).failed_with(Msg::OutOfRange));
    EXPECT_TRUE(hex_byte(1, 255).parse("007C", ByteSpan(field).first(1)).failed_with(Msg::WrongLength));
    EXPECT_EQ(hex_bytes(field), "AAAA");
    // The double-byte character would need a third byte, so it is dropped whole and a blank fills
    // its place.
    EXPECT_TRUE(comment().parse("a\x83\x41", field));
    EXPECT_EQ(hex_bytes(field), "6120");
    EXPECT_EQ(comment().format(bytes("6183")), "a");
}

struct Sample {
    uint8_t limit;
    Bytes<3> levels;
    Le16 twice;
};

// `TRY` returns on a bad value before the fill, so the other levels change only after a successful
// parse.
ValueResult<> parse_all(std::string_view text, Sample& sample) {
    TRY(number(0, 9).parse(text, writable_bytes_of(sample.levels[0])));
    sample.levels.fill(sample.levels[0]);
    return {};
}

// LIMIT derives `twice` after each parse. LAST builds its codec from the record, so `limit` is its
// upper bound, and it is recorded just when that exceeds 5.
constexpr Field<Sample> sample_fields[] = {
    {"LIMIT", at<&Sample::limit>, number(1, 9), {.then = [](Sample& s) { s.twice = 2 * s.limit; }}},
    {"ALL", parse_all, [](const Sample&) { return ValueText(); }, number(0, 9), {double_byte_countries}},
    {"LAST",
     at<&Sample::levels, 2>,
     [](const Sample& s) { return number(1, s.limit); },
     {.recorded_if = [](const Sample& s) { return s.limit > 5; }}},
};

TEST_F(Codecs, ARowMayDependOnItsRecordAndItsCountry) {
    const auto& [limit, all, last] = sample_fields;
    Sample sample{};
    EXPECT_TRUE(all.parse("1", sample).failed_with(Msg::DoubleByteOnly));
    use_double_byte();
    // The order matters: ALL overwrites the level that LAST sets, and LAST needs the limit 4 in
    // place. The bytes are then the limit 04, the levels 01 01 04, and `twice` as 08 00.
    EXPECT_TRUE(all.parse("1", sample) && limit.parse("4", sample) && last.parse("4", sample));
    EXPECT_TRUE(last.parse("5", sample).failed_with(Msg::OutOfRange));
    EXPECT_EQ(hex_bytes(bytes_of(sample)), "040101040800");
    EXPECT_EQ(last.format(sample), "4");
    EXPECT_FALSE(last.is_recorded(sample));
}

}  // namespace
}  // namespace tellurin::testing
