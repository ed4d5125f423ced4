/*
 * Applies keyboard groups to a configuration and compares the stored definitions, byte for byte,
 * with those in the shipped defaults file. A definition can come from a country code, from its own
 * name, from the keyboard that the environment variables describe, or from a copy out of this or
 * another configuration file. Tests that need a second file build it as the current configuration,
 * save it elsewhere and start over. The last tests cover groups that must leave the configuration
 * as it was, and what a recording shows of a keyboard.
 */
#include "formats/keyboard_items.h"
#include "host/environment.h"
#include "support/group_bench.h"

namespace tellurin::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class Keyboards : public GroupBench {
protected:
    static std::string at(std::string_view lines) { return group("AT_KEYBOARD", lines); }
    static std::string enhanced(std::string_view lines) { return group("ENHANCED_KEYBOARD", lines); }

    /// The definition has its own name, and otherwise the bytes of that shipped one.
    void expect_copy(ItemType type, std::string_view name, std::string_view shipped) const {
        // The name is part of the stored bytes, so it is written into the expected copy first; any
        // other difference fails the comparison.
        ByteBuffer expected = CfgFile::open_data_file("OVKCFG.DAT")->READ_CFG_ITEM(type, shipped).value();
        store(expected, offsetof(KEYBOARD_DEFINITION, name), ProfileName::padded(name));
        EXPECT_TRUE(open().READ_CFG_ITEM(type, name).value() == expected) << name << " is not " << shipped;
    }

    /// Makes the configuration as it is now a keyboard file, and starts a new one.
    void save_as(std::string_view path) {
        // The contents must be copied out before the start over, which gives up the current
        // configuration.
        put(path, contents(names.file(".CFG")));
        start_over();
    }
};

// Code 29 is tried for the enhanced keyboard only, as it is out of range for the other kind.
// Fifteen codes lie within the range but have no definition, and each costs one message while the
// rest are stored. The name given as "long" is found again in capitals.
TEST_F(Keyboards, EveryCountryHasItsDefinitionOrIsRefused) {
    std::string text;
    for (int code = 1; code <= 29; ++code) {
        const std::string lines = concat("NAME=K", code, "; COUNTRY=", code);
        text += enhanced(lines) + (code <= 28 ? at(lines) : "");
    }
    EXPECT_EQ(apply(text + enhanced("NAME=long; COUNTRY=122")), Messages(3 + 12, Msg::InvalidValue));
    expect_copy(ItemType::AtKeyboard, "K8", "OVKCATFR");
    expect_copy(ItemType::EnhancedKeyboard, "K26", "OVKCENUO");
    expect_copy(ItemType::EnhancedKeyboard, "LONG", "OVKCEJUS");
}

// The two kinds choose separately: UK168 gives the AT keyboard a UK definition and the enhanced
// one a general one, while HU208 does the reverse.
TEST_F(Keyboards, WithoutACountryTheNameOrTheAttachedKeyboardChooses) {
    const std::string_view cases[][4] = {
        {"UK168", "AB41", "OVKCATUK", "OVKCENU0"}, {"HU208", "AB41", "OVKCATUS", "OVKCENHU"},
        {"JP", "AB41", "OVKCAKJS", "OVKCEKJS"},    {"TW", "AB41", "OVKCAKTW", "OVKCEKTW"},
        {"KR", "AB86", "OVKCAKKR", "OVKCEJUS"},
    };
    for (const auto& [keyboard, hardware, at_name, enhanced_name] : cases) {
        host::set_variable("TELLURIN_KEYBOARD", keyboard);
        host::set_variable("TELLURIN_KEYBOARD_ID", hardware);
        ASSERT_EQ(apply(at(concat("NAME=", keyboard)) + enhanced(concat("NAME=", keyboard))), Messages{});
        expect_copy(ItemType::AtKeyboard, keyboard, at_name);
        expect_copy(ItemType::EnhancedKeyboard, keyboard, enhanced_name);
    }
    // The variables still describe the last keyboard of the loop, so this shows that a name equal
    // to a shipped one wins over them.
    ASSERT_EQ(apply(at("NAME=ovkcatgr")), Messages{});
    expect_copy(ItemType::AtKeyboard, "OVKCATGR", "OVKCATGR");
}

// The old definition is once shorter and once longer. COPY wins over the other subkeywords: the
// result is the US definition rather than that of country 8, and DELETE has no effect. A
// definition may also be copied onto itself. The final DELETE clears the name so that the next
// pass can add it again.
TEST_F(Keyboards, ACopyReplacesADefinitionOfAnyLength) {
    for (const size_t blocks : {1, 12}) {
        const ByteBuffer other(blocks * profile_block_size, 0xEE);
        ASSERT_TRUE(open().WRITE_CFG_ITEM(ItemType::AtKeyboard, "OLD", WriteMode::Add, other));
        EXPECT_EQ(apply(at("NAME=OLD; COPY=OVKCATUS; COUNTRY=8; DELETE")), Messages{Msg::CountryIgnored});
        expect_copy(ItemType::AtKeyboard, "OLD", "OVKCATUS");
        ASSERT_EQ(apply(at("NAME=OLD; COPY=OLD") + at("NAME=OLD; DELETE")), Messages{});
    }
}

TEST_F(Keyboards, AreCopiedFromAKeyboardFile) {
    ASSERT_EQ(apply(at("NAME=PARIS; COUNTRY=8")), Messages{});
    save_as(R"(C:\KEYS.V2\SITE.CFG)");
    host::set_variable("DPATH", R"(C:\TLLIB;C:\KEYS.V2)");
    // The extension is replaced from the first dot of the file name, so SITE.OLD.1 leads to
    // SITE.CFG, while the dot in the directory is left alone. A bare name is looked for along
    // DPATH, here in its second directory.
    ASSERT_EQ(apply(at(R"(NAME=A; COPY=paris; SOURCE_CFG=C:\KEYS.V2\SITE.OLD.1)") +
                    at("NAME=PARIS; COPY=PARIS; SOURCE_CFG=site")),
              Messages{});
    for (const auto name : {"A", "PARIS"}) expect_copy(ItemType::AtKeyboard, name, "OVKCATFR");
}

TEST_F(Keyboards, ARefusedGroupChangesNothing) {
    auto services = stored<SERVICE_LOAD_ITEM>();
    services.lock_flags = SERVICE_LOAD_ITEM::Locked;
    replace("", services);
    save_as(R"(C:\TLLIB\LOCKED.CFG)");
    // The first group is silent because that definition is already there. The enhanced DELETE
    // finds nothing, as OVKCATUS exists only as an AT keyboard, and the locked source file cannot
    // be copied from without its key.
    expect_refusals({
        {at("NAME=OVKCATUS"), {}},
        {at("NAME=OVKCATUS; COUNTRY=8"), {Msg::CountryIgnored}},
        {at("COUNTRY=29"), {Msg::NameMissing, Msg::OutOfRange}},
        {enhanced("NAME=A; COUNTRY=50"), {Msg::OutOfRange}},
        {enhanced("NAME=OVKCATUS; DELETE"), {Msg::NothingToDelete}},
        {at("NAME=A.B; COPY=C.D"), {Msg::NameInvalid, Msg::CopySourceInvalid}},
        {at("NAME=OVKCATUS; COPY=NONE"), {Msg::CopySourceMissing}},
        {at("NAME=A; SOURCE_CFG=LOCKED"), {Msg::KeyboardCopyMissing}},
        {at("NAME=A; COPY=OVKCATUS; SOURCE_CFG=LOCKED"), {Msg::KeyNeeded}},
        {at("NAME=A; COPY=OVKCATUS; SOURCE_CFG=" + std::string(256, 'F')), {Msg::WrongLength}},
    });
    EXPECT_GE(apply_and_verify(at("NAME=A; COPY=OVKCATUS; SOURCE_CFG=NONE")), StepResult::Error);
    EXPECT_THAT(log, HasSubstr("NONE.CFG"));
}

TEST_F(Keyboards, AreRecordedByName) {
    ASSERT_EQ(apply(at("NAME=MINE")), Messages{});
    EXPECT_THAT(recorded("AT_KEYBOARD"),
                ElementsAre(RecordedGroup{{"NAME", "MINE"}}, RecordedGroup{{"NAME", "OVKCATUS"}}));
    // A recorded name keeps its padding to eight characters. In a model the name must match in
    // case, so "mine" does not find MINE, although applying a group turns names into capitals.
    EXPECT_THAT(record_model(at("NAME=MINE; COPY=MINE; SOURCE_CFG=SITE")),
                HasSubstr("COPY = MINE\n     NAME = MINE    \n     SOURCE_CFG = SITE\n)"));
    EXPECT_THAT(record_model(at("NAME=mine")), HasSubstr("no AT_KEYBOARD with the name mine"));
}

}  // namespace
}  // namespace tellurin::testing
