#include "groups/conversion.h"

#include <set>
#include <utility>

#include "base/text.h"
#include "groups/session_codecs.h"
#include "groups/value_words.h"
#include "support/logging_sandbox.h"

namespace tellurin::testing {
namespace {

using enum CharClass;
using Values = LoggingSandbox;
using Texts = std::vector<std::string_view>;

TEST_F(Values, EachClassAcceptsItsOwn) {
    const struct {
        ValueClass value_class;
        Texts accepted;
        Texts refused;
    } cases[] = {
        {SnaName, {"", "#A1@$"}, {"1A", "a", "A B", "A*"}},
        {with_wildcard(upper(SnaName)), {"a*", "*1"}, {"1*"}},
        {SnaCharacters, {"1A"}, {"A_"}},
        {ObjectName, {"A_1"}, {"_A", "1A"}},
        {QualifiedCharacters, {"1a.B"}, {"A%"}},
        {HexPattern, {"C?a*", "*"}, {"*C", "G"}},
        {Decimal, {"+12", "-1", "007"}, {"12a", "+", " 1", "1-"}},
        {DecimalPattern, {"1?*"}, {"1A", "1**"}},
        {NameCharacters, {"1 a%"}, {"A.B"}},
        {Name, {"a 1"}, {"1a"}},
        {Letters, {"a B"}, {"A1"}},
        {NumberedName, {"a b.01", "ABCDEFGH.08"}, {"A.09", "A.00", "A.1", "A", " .01", "ABCDEFGHI.01"}},
        {LooseQualifiedName, {"net.CP"}, {"NET.cp", "NET"}},
        {SnaNameOrStar, {"*", "A"}, {"A*"}},
        {ServiceTpName, {"x'3F'", "X'07',AB1"}, {"X'40'", "X'0E'", "X'07',", "X'07',ABCD", "X'07',a", "X'7'"}},
        {PlainOrQualifiedName, {"A", "A.B"}, {"A.", ".B", "A.B.C", "A.1", "ABCDEFGHI"}},
        {QualifiedName, {"A.B"}, {"A"}},
        {Printable, {"a/b*"}, {"a b", "a,b", "a//b", "a/*", "(", "\xE4"}},
        {LetterAndHex, {"Z0f"}, {"10", "AZ"}},
        {Ascii, {"a (b)"}, {"a\tb"}},
        {AliasOrQualifiedName, {"1-alias", "NET.LU"}, {"long-alias", "1.B", "net.lu"}},
    };
    for (const auto& [value_class, accepted, refused] : cases) {
        for (const auto text : accepted) EXPECT_TRUE(SCAN_VALUE_CLASS(text, value_class)) << text;
        for (const auto text : refused) {
            EXPECT_TRUE(SCAN_VALUE_CLASS(text, value_class).failed_with(Msg::InvalidCharacters)) << text;
        }
    }
}

/// "text|number|second", or the message's number.
std::string outcome(std::string_view text, const Conversion& conversion) {
    const auto value = CONVERT_KEYWORD_VALUE(text, conversion);
    return value ? concat(value->text, '|', value->number, '|', value->second) : concat(value.error());
}

TEST_F(Values, AreConvertedOrRefusedByType) {
    using T = ValueType;
    const struct {
        Conversion conversion;
        std::vector<std::pair<std::string, std::string_view>> outcomes;
    } cases[] = {
        {{T::ClassOnly, Path},
         {{"C:\\A\\..\\B.C", "C:\\A\\..\\B.C|0|0"},
          {"A\\", "247"},
          {"C:", "247"},
          {"1:A", "243"},
          {"A B", "247"},
          {"A\\\\B", "247"},
          {"c:com1", "244"},
          {std::string(260, 'A'), "237"}}},
        {{T::ClassOnly, FileName}, {{"ABCDEFGHI", "237"}, {"A.B", "247"}, {"nul", "244"}}},
        {{T::NumberText, Decimal, 1, 7}, {{"007", "7|7|0"}, {"+7", "7|7|0"}, {"8", "238"}}},
        {{T::Text, upper(NameCharacters), 1, 8}, {{"a b", "A B|0|0"}, {"123456789", "237"}, {"", "237"}}},
        {{T::Text, AliasOrQualifiedName, 1, 17}, {{"NET.LU", "NET.LU|0|0"}, {"net.lu", "239"}, {"alias", "alias|0|0"}}},
        {{T::HexBytes, Hex, 1, 255}, {{"41", "A|0|0"}, {"5", "P|0|0"}, {"100", "238"}, {"", "236"}}},
        {{T::Short, Decimal, 1, 999},
         {{"+12", "|12|0"},
          {"0", "238"},
          {"65537", "238"},
          {"4294967297", "238"},
          {"18446744073709551617", "238"},
          {"12a", "239"},
          {"", "236"}}},
        {{T::Short, Decimal}, {{"-5", "|-5|0"}, {"32768", "238"}}},
        {{T::Long, Decimal, -1, 16000000}, {{"16000000", "|16000000|0"}, {"-2", "238"}}},
        {{T::YesNo, Any, 1, 2}, {{"y", "|1|0"}, {"0", "|2|0"}, {"YES", "236"}}},
        {{T::NumberPair, Decimal, 0, 255},
         {{"3,255", "|3|255"}, {"7,3", "242"}, {"37", "241"}, {"3,", "236"}, {"3,256", "238"}}},
        {{T::YesNoPair, Any, 1, 0}, {{"n,Y", "|0|1"}, {"Y,N", "236"}, {"N, Y", "236"}}},
        {{T::NodeId},
         {{"41424344", "ABCD|0|0"},
          {"14142",
           "\x05\xD1"
           "AB|0|0"},
          {"123456", "237"},
          {"1234G", "236"}}},
        {{T::Delay}, {{"-1", "|-1|0"}, {"2", "|113|0"}, {"6", "236"}}},
        {{T::Security}, {{"6", "|192|0"}, {"-2", "236"}}},
        {{T::YesNoOrDefault}, {{"-1", "|-1|0"}, {"Y", "|1|0"}, {"2", "236"}}},
        {{T::StationRole}, {{"3", "|3|0"}, {"2", "236"}}},
        {{T::DelayPair}, {{"1,3", "|76|145"}, {"3,1", "236"}, {"-1,1", "236"}}},
        {{T::ServiceTpName}, {{"x'30',a1", "0a1 |0|0"}, {"X'30'", "0   |0|0"}, {"X'30',", "236"}, {"X'0F'", "236"}}},
        {{T::Text, Any, 1, 8, Countries::DoubleByte}, {{"far too long", "246"}}},
        {{T::Text, Any, 1, 8, Countries::All, Direction::ToText}, {{"A", "9013"}}},
        {{static_cast<T>(13)}, {{"A", "9014"}}},
    };
    for (const auto& [conversion, outcomes] : cases) {
        for (const auto& [text, expected] : outcomes) EXPECT_EQ(outcome(text, conversion), expected) << text;
    }
}

/// What the refusals and the reference say of each; a class or a type without words would leave them silent.
TEST_F(Values, EachClassAndEachTypeHasWords) {
    for (int number = 0; number <= static_cast<int>(AliasOrQualifiedName); ++number) {
        if (number == 14) continue;  // it checks nothing, as class 0 does, and has no name of its own
        const auto characters = static_cast<CharClass>(number);
        EXPECT_NE(conversion_in_words({ValueType::ClassOnly, characters}), "") << number;
        EXPECT_NE(conversion_in_words({ValueType::Text, characters, 1, 8}), "") << number;
    }
    for (const ValueType type :
         {ValueType::NumberText, ValueType::HexBytes, ValueType::Long, ValueType::Short, ValueType::YesNo,
          ValueType::NumberPair, ValueType::YesNoPair, ValueType::NodeId, ValueType::Delay, ValueType::Security,
          ValueType::YesNoOrDefault, ValueType::StationRole, ValueType::DelayPair, ValueType::SecurityPair,
          ValueType::ServiceTpName}) {
        EXPECT_NE(conversion_in_words({type, Decimal, 1, 9}), "") << to_number(type);
    }
    EXPECT_EQ(conversion_in_words({ValueType::Text, upper(Hex), 2, 2}), "two hexadecimal digits");
    EXPECT_EQ(conversion_in_words({ValueType::Text, QualifiedName, 3, 17}),
              "a network name, a period and a name in capital letters, such as NETA.LU1");
    EXPECT_EQ(conversion_in_words({ValueType::HexBytes, Hex, 1, 255}), "a hexadecimal number from 01 to FF");
}

/// The pages that words such as "37, 273 or 65280 to 65534, and in a country with double-byte characters also 930"
/// name, in a single-byte country and in a double-byte one.
std::pair<std::set<int32_t>, std::set<int32_t>> pages_named(std::string_view words) {
    std::set<int32_t> pages[2];
    const size_t double_byte_part = words.find("double-byte");
    std::optional<int32_t> from;
    for (size_t at = words.find_first_of("0123456789"); at != npos; at = words.find_first_of("0123456789", at)) {
        const size_t end = std::min(words.find_first_not_of("0123456789", at), words.size());
        const auto page = static_cast<int32_t>(*parse_decimal(words.substr(at, end - at)));
        for (int32_t named = from.value_or(page); named <= page; ++named) pages[at > double_byte_part].insert(named);
        from = words.substr(end).starts_with(" to ") ? std::optional(page) : std::nullopt;
        at = end;
    }
    pages[1].insert(pages[0].begin(), pages[0].end());
    return {pages[0], pages[1]};
}

TEST_F(Values, TheWordsOfTheCodePagesNameThePagesThatTheirChecksTake) {
    using namespace host_session;
    const std::pair<ValueResult<> (*)(const ConvertedValue&), std::string_view> checks[] = {
        {is_host_code_page, host_code_pages_in_words},
        {is_host_code_page_but<931>, host_code_pages_but_931_in_words},
        {is_host_code_page_but<939>, host_code_pages_but_939_in_words},
        {is_pc_code_page, pc_code_pages_in_words},
    };
    for (const auto& [check, words] : checks) {
        const auto [single_byte, double_byte] = pages_named(words);
        for (const bool is_double_byte : {false, true}) {
            use_double_byte(is_double_byte);
            const std::set<int32_t>& named = is_double_byte ? double_byte : single_byte;
            for (int32_t page = 0; page <= last_code_page; ++page) {
                ASSERT_EQ(static_cast<bool>(check({.number = page})), named.contains(page)) << words << ": " << page;
            }
        }
    }
}

TEST_F(Values, ATrailByteIsNoSeparatorAndNoLetter) {
    use_double_byte();
    EXPECT_EQ(outcome("a\x83\\\x83"
                      "a\x83^",
                      {ValueType::Text, upper(Path), 1, 12}),
              "A\x83\\\x83"
              "a\x83^|0|0");
    EXPECT_EQ(outcome("1", {ValueType::YesNo, Any, 1, 0, Countries::SingleByte}), "245");
}

}  // namespace
}  // namespace tellurin::testing
