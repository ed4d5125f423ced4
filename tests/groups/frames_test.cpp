// What all profile groups have in common, tried on the data links.
#include <tellurin/nodedef.h>

#include "config/ndf_file.h"
#include "groups/sdlc_dlc.h"
#include "host/files.h"
#include "recorder/record_recorder.h"
#include "support/group_bench.h"
#include "writers/record_writer.h"

namespace tellurin::testing {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

using Frames = GroupBench;

// A refused group costs one message and holds up nothing else: the WORKSTATION group behind the
// two refused ones is still stored. The recordings then ask for the refused groups by name, so a
// definition that had been stored after all would show up there.
TEST_F(Frames, ALevelRefusesItsGroupsAndTheOthersAreApplied) {
    start_over(WorkstationLevel::Client);
    EXPECT_EQ(apply(group("LOCAL_LU", "NAME=A") + group("SDLC_DLC", "NAME=0") + group("WORKSTATION", "LOAD_ACDI=Y")),
              Messages(2, Msg::NotForClient));
    EXPECT_EQ(stored<SERVICE_LOAD_ITEM>().load_acdi, 1);
    EXPECT_THAT(record("SDLC_DLC LOCAL_LU"), Not(::testing::ContainsRegex("SDLC_DLC|LOCAL_LU")));

    start_over(WorkstationLevel::Standalone);
    EXPECT_EQ(apply(group("LUA_POOL", "NAME=A") + group("CLIENT_SERVER_CONNECTION")),
              Messages(2, Msg::NotForStandalone));
    // Groups refused for their level must not even bring the node definition file into being.
    EXPECT_FALSE(host::exists(names.file(".NDF")));
    EXPECT_THAT(record("LUA_POOL CLIENT_SERVER_CONNECTION"), Not(::testing::ContainsRegex("LUA_POOL|CLIENT_SERVER")));
}

// The calls build on one another, because the results and the stored definitions of one call are
// still there for the next. Reordering them changes what they prove.
TEST_F(Frames, TheChangePhaseVerifiesAndKeepsItsWorstResult) {
    start_over(WorkstationLevel::Standalone);
    EXPECT_EQ(apply_and_verify(group("WORKSTATION", "COMMENT=Front desk")), StepResult::Ok) << log;
    EXPECT_EQ(open().read_header()->comment.trimmed(), "Front desk");

    // The verify warns of data links without a node.
    EXPECT_EQ(apply_and_verify(group("SDLC_DLC", "NAME=0") + group("TWINAX_DLC")), StepResult::Warning) << log;
    expect_replay("WORKSTATION SDLC_DLC TWINAX_DLC");

    // A data link without a NAME is an error. The empty text after it has nothing wrong in it and
    // still gives Error, because the earlier result is kept. A level that is not set then raises
    // the result to Stop.
    EXPECT_EQ(apply_and_verify(group("SDLC_DLC")), StepResult::Error) << log;
    EXPECT_EQ(apply_and_verify(""), StepResult::Error) << log;
    names.level = {};
    EXPECT_EQ(apply_and_verify(""), StepResult::Stop);
}

// Puts another shipped file in the place of the defaults, one that has no entry for this group.
// The group sets two subkeywords but must give a single message.
TEST_F(Frames, AMissingDefaultIsReportedOnce) {
    put(names.directory + "OVKCFG.DAT", host::read_data_file("OVKCFGT.DAT").value());
    expect_refusals({{group("SDLC_DLC", "NAME=0; LINE_TYPE=1"), {Msg::NoDefaultEntry}}});
}

TEST_F(Frames, AGroupKeepsToItsOwnKindAndItsLimit) {
    // The predicate narrows the group to records without the Isdn flag. Records that fail it stay
    // in the same file, so writer and recorder both have to tell them apart.
    static constexpr RecordGroup<SDLC_DLC_RECORD> without_isdn{
        sdlc_dlc::fields, uint8_t{0}, [](const SDLC_DLC_RECORD& record) { return !(record.flags & record.Isdn); }};
    ASSERT_EQ(apply(group("SDLC_DLC", "NAME=0") + group("SDLC_DLC", "NAME=2")), Messages{});
    CfgFile config = open();
    const CfgFile defaults = CfgFile::open_data_file("OVKCFG.DAT").value();
    KeywordErrors errors;
    WriterMemory memory;
    // One change serves all the cases, so what a case stores is seen by those after it.
    ProfileChange change{config, &defaults, names, errors, memory};

    const struct {
        const char *name, *copy;
        bool deleting;
        Messages messages;
    } cases[] = {
        {"2", "", false, {Msg::NameInvalid}},
        {"2", "0", false, {Msg::NameInvalid}},
        {"0", "2", false, {Msg::NameInvalid}},
        {"2", "", true, {Msg::NothingToDelete}},
        {"1", "", false, {}},
        {"5", "", false, {Msg::TooManyDefinitions}},
        {"1", "0", false, {}},
    };
    // The order matters. Records 0 and 2 exist at the start, and 2 is of the other kind: it can be
    // neither changed, copied from nor deleted here. Storing 1 makes three records, so 5 would be
    // a fourth and is refused, which shows that record 2 counts towards the limit. Writing 1 again
    // is allowed at the limit, since it replaces a record.
    for (const auto& [name, copy, deleting, messages] : cases) {
        RESPONSE_SECTION section{KeywordId::SdlcDlc, deleting, copy};
        section.set(name_slot, name);
        RecordWriter(change, section, without_isdn, {.most_records = 3}).apply();
        EXPECT_EQ(take_log().messages, messages) << name << " from " << copy;
    }

    RecordingOutput output;
    ProfileRecording recording{config, output};
    // Record 2 is still in the file, but the predicate keeps it out of the recording.
    EXPECT_EQ(record_group(recording, {KeywordId::SdlcDlc}, without_isdn), RecordResult::Done);
    EXPECT_EQ(output.text(), "SDLC_DLC = (\r\n     NAME = 0\r\n)\r\n\r\nSDLC_DLC = (\r\n     NAME = 1\r\n)\r\n\r\n");
}

// A model without a name, or with an empty one, chooses every definition; a name chooses one.
// Listed subkeywords limit what is recorded, and DELETE and COPY come out first wherever the model
// has them. The name 256 must not wrap to 0 in a byte, as definition 0 exists. Signs and leading
// zeros are accepted up to three characters: +1 and 001 mean 1, but 0001 and +001 find nothing.
TEST_F(Frames, AModelChoosesDefinitionsAndSubkeywords) {
    ASSERT_EQ(apply(group("SDLC_DLC", "NAME=0") + group("SDLC_DLC", "NAME=1; NRZI=N")), Messages{});
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"NRZI=", "NAME = 0\n     NRZI = 1\n)\n\nSDLC_DLC = (\n     NAME = 1\n     NRZI = 0\n)\n\n"},
        {"NAME=", "NAME = 0\n)\n\nSDLC_DLC = (\n     NAME = 1\n)\n\n"},
        {"NAME=1", "*    ISDN_INCOMING_DIR has no value to record.\n)\n\n"},
        {"NAME=1; ISDN=; DELETE; COPY=0", "(\n     DELETE\n     COPY = 0\n     NAME = 1\n     ISDN = 0\n)\n\n"},
        {"NAME=7", "* There is no SDLC_DLC with the name 7.\n"},
        {"NAME=256", "* There is no SDLC_DLC with the name 256.\n"},
        {"NAME=+1; NRZI=", "(\n     NAME = 1\n     NRZI = 0\n)\n\n"},
        {"NAME=001; NRZI=", "(\n     NAME = 1\n     NRZI = 0\n)\n\n"},
        {"NAME=0001", "* There is no SDLC_DLC with the name 0001.\n"},
        {"NAME=+001", "* There is no SDLC_DLC with the name +001.\n"},
    };
    for (const auto& [lines, end] : cases)
        EXPECT_THAT(record_model(group("SDLC_DLC", lines)), EndsWith(std::string(end)));
}

// Each text would be read back as something else: a line break starts a new line, 0x1A ends the
// file, a lone bracket opens a group and a leading blank is trimmed. Such a value is replaced by a
// remark, and the next subkeyword must follow directly.
TEST_F(Frames, StoredTextCannotAddLinesToARecording) {
    auto item = stored<WORKSTATION_ITEM>();
    for (const auto text : {"x\n)\nUSEREXIT = EVIL", "x\rEVIL", "EVIL\x1A", "(", "\t(\t", " EVIL"}) {
        item.comment.assign(text);
        replace("", item);
        EXPECT_THAT(record("WORKSTATION"), HasSubstr("(\n*    COMMENT has no value to record.\n*    TRANS")) << text;
    }
}

// A line holds 80 characters. With 60 letters the sum is 5 + 60 + 15 = 80 and fits; with 61 it
// breaks at the last blank that helps, and that blank moves to the next line. A word too long for
// any line is cut: 3 + 77 characters fill one line and the other 3 letters go to the next. A line
// break inside the name becomes a blank.
TEST_F(Frames, LongCommentsAreWrapped) {
    const auto comment = [](const std::string& name) {
        RecordingOutput output;
        output.WRITE_MESSAGE_COMMENT(Msg::NothingConfiguredComment, {name});
        return output.text();
    };
    const auto x = [](size_t count) { return std::string(count, 'x'); };
    EXPECT_EQ(comment(x(60)), concat("* No ", x(60), " is configured.\r\n"));
    EXPECT_EQ(comment(x(61)), concat("* No ", x(61), " is\r\n*  configured.\r\n"));
    EXPECT_EQ(comment(x(80) + "\nA"), concat("* No\r\n*  ", x(77), "\r\n* xxx A is configured.\r\n"));
}

TEST_F(Frames, AKeyLockedProfileNeedsItsKeyExceptForRecording) {
    auto item = stored<SERVICE_LOAD_ITEM>();
    item.lock_flags = SERVICE_LOAD_ITEM::Locked;
    item.second_lock_value = load_padded<Bytes<8>>(text_bytes("SESAME  "));
    // The profile holds the key masked, so the padded text is masked in place before it is stored.
    MASK2(item.second_lock_value.data(), 8);
    replace("", item);

    const std::pair<std::string_view, Messages> cases[] = {
        {"", {Msg::KeyNeeded}}, {"SESAM", {Msg::WrongKey}}, {"SESAME  X", {Msg::WrongKey}}, {"sesame", {}}};
    // The given key is compared at full length, without regard to case and with blanks filled in.
    // One letter too few fails, and so does a ninth character after eight that match.
    for (const auto& [key, messages] : cases) {
        EXPECT_EQ(CfgFile::OPEN_CFG_FILE("DEMO.CFG", CfgMode::Update, key).has_value(), messages.empty()) << key;
        EXPECT_EQ(take_log().messages, messages) << key;
    }
    EXPECT_EQ(recorded("WORKSTATION").size(), 1u);
}

TEST_F(Frames, FailedRequestsBecomeMessages) {
    put("JUNK.CFG", std::string(4096, 'x'));
    // The second open runs only because the first one fails, so the two messages also prove that
    // both were tried.
    EXPECT_FALSE(CfgFile::OPEN_CFG_FILE("NONE.CFG", CfgMode::Read) ||
                 CfgFile::OPEN_CFG_FILE("JUNK.CFG", CfgMode::Read));
    EXPECT_EQ(take_log().messages, (Messages{Msg::FileNotFound, Msg::NotAProfile}));

    CfgFile config = open();
    const SDLC_DLC_RECORD record{};
    EXPECT_TRUE(config.write_entry(record.type, uint8_t{0}, WriteMode::Add, bytes_of(record)));
    // Add refuses a key that is already there instead of replacing the entry.
    EXPECT_EQ(config.write_entry(record.type, uint8_t{0}, WriteMode::Add, bytes_of(record)).error().message,
              Msg::EntryExists);
    EXPECT_EQ(config.read_entry(ItemType::Workstation, "", 1024).error().message, Msg::ProfileRequestFailed);
}

TEST_F(Frames, NodeDefinitionsStartFromTheDefaultsAndAreWrittenOnlyOnRequest) {
    const std::string path = names.file(".NDF");
    const auto open_ndf = [&path](NdfMode mode) { return NdfFile::OPEN_NDF_FILE(path, mode); };
    // Opening with defaults succeeds without a file but writes none, so the next open still finds
    // it absent, and silently. Only the close creates it.
    EXPECT_TRUE(open_ndf(NdfMode::TextOrDefault));
    EXPECT_TRUE(open_ndf(NdfMode::TextIfPresent).failed_with(NdfFailure::Absent));
    EXPECT_EQ(open_ndf(NdfMode::TextOrDefault)->CLOSE_NDF_FILE(), StepResult::Ok);
    EXPECT_TRUE(open_ndf(NdfMode::TextIfPresent));
    EXPECT_EQ(take_log().messages, Messages{});

    put(path, "NONSENSE (;");
    // Defaults stand in for a missing file, not for a broken one. An unreadable file is reported,
    // with a different message for each mode.
    EXPECT_TRUE(open_ndf(NdfMode::TextOrDefault).failed_with(NdfFailure::Reported));
    EXPECT_TRUE(open_ndf(NdfMode::Verified).failed_with(NdfFailure::Reported));
    EXPECT_EQ(take_log().messages, (Messages{Msg::NodeDefinitionsInvalid, Msg::ConfigFileNotRead}));
}

}  // namespace
}  // namespace tellurin::testing
