/*
 * Drives the file-level calls on the test host's disk: keyword tables are loaded, configurations
 * written and read back, and default records built. The fixture lays out the data directory, and
 * its write() and read() work on one configuration name that stands for an .NDF text and a .SEC
 * password file. The verbs live in the fixture's control, which parse() or read() fills. Return
 * codes and message numbers are judged together, so messages have to be taken between calls whose
 * reports are to be told apart.
 */
#include <tellurin/nodedef2.h>

#include <map>
#include <set>

#include "formats/connection_records.h"
#include "formats/verbs.h"
#include "ndf_text/text_fixture.h"

namespace tellurin::testing {
namespace {

using ::testing::HasSubstr;

class Files : public NdfText {
protected:
    Files() {
        put(R"(C:\DATA\LUPROF.DAT)", "");
        put(R"(C:\DATA\VERBKEYS.CTL)", shipped_keywords());
        host::set_variable("DPATH", R"(C:\DATA)");
    }

    // Leaves its messages pending for the test to take. A name such as "OWN" stands for
    // C:\OWN.CTL, and null for the shipped keywords.
    uint16_t write(const char* keyword_file = nullptr) { return WRITE_ASCII_FILE(name, keyword_file, 0, &control); }

    /// There is no profile to keep the verify state in, which a read complains of and survives.
    static constexpr int profile_not_opened = 419;
    // Unlike write(), moves the pending messages into the member of that name and drops every 419,
    // so tests compare what the files themselves bring about.
    uint16_t read() {
        const uint16_t result = READ_ASCII_FILE(name, nullptr, &control);
        messages = take_messages();
        std::erase(messages, profile_not_opened);
        return result;
    }

    /// A zeroed record of the opcode, as BUILD_DEFAULT_VERB leaves it.
    struct Built {
        static constexpr uint16_t spare = 0x1234;  ///< the word between the lengths, which is not touched
        VERB_HEADER header;
        // 400 bytes exceed the longest fixed length tried, 382, and leave a zero tail that shows a
        // write past the record. The array must stay right behind the header, since
        // BUILD_DEFAULT_VERB gets only the header's address.
        std::array<uint8_t, 400> body;
    };
    static Built built(uint16_t opcode, uint16_t fixed_length, uint16_t sub_record_length) {
        Built record{};
        record.header.spare = Built::spare;
        // The opcode decides which defaults are stored, so it has to be in the body before the
        // call.
        store(record.body, 0, Le16(opcode));
        BUILD_DEFAULT_VERB(&record.header, fixed_length, sub_record_length);
        return record;
    }

    Numbers messages;

    static constexpr const char* name = R"(C:\CONF\NODE)";
    static constexpr const char* text_file = R"(C:\CONF\NODE.NDF)";
    static constexpr const char* security_file = R"(C:\CONF\NODE.SEC)";
};

TEST_F(Files, FaultsOfTheKeywordFile) {
    // A word with number 0 sets the delimiters: seven signs that replace ( ) , ; / * ' in that
    // order. Six signs give 473, a letter or digit as the seventh 474, and a repeated '[' 475.
    // 65537 would pass for 1 if cut to 16 bits. "END 999" hides the full table behind it, which
    // leaves words undefined.
    const std::pair<std::string, int> cases[] = {
        {std::string(32, 'A') + " 1", 472},
        {"[],;/* 0", 473},
        {"[],;/*a 0", 474},
        {"[],;/*\\ 0", 474},
        {"[],;/*# 0", 474},
        {"[],;/*@ 0", 474},
        {"[],;/*. 0", 474},
        {"[],;/*9 0", 474},
        {"[],;/*[ 0", 475},
        {"A(B 1", 476},
        {"[],;/*' 0 A(B 1 A[B 2", 476},
        {"X'A 1", 476},
        {"1A 1", 477},
        {"A 234", 478},
        {"A 65537", 478},
        {"A 1 B 1", 479},
        {"Word 1 // a comment\nWORD 2", 481},
        {"END 999 " + shipped_keywords(), 482},
        {"A // 1\n" + shipped_keywords(), 482},
    };
    for (const auto& [text, message] : cases) {
        put(R"(C:\OWN.CTL)", text);
        EXPECT_EQ(LOAD_KEYWORDS(&control, "OWN"), 61) << text;
        EXPECT_EQ(take_messages(), Numbers{message}) << text;
    }
    EXPECT_EQ(LOAD_KEYWORDS(&control, "MISSING"), 31);
    EXPECT_EQ(LOAD_KEYWORDS(&control, nullptr), 0);
}

TEST_F(Files, NoDamageToTheKeywordFileCrashesOrChangesAWordUnseen) {
    const std::string whole = shipped_keywords();
    const auto spelling = [](const ndf::Vocabulary& loaded) {
        std::string words;
        for (size_t token = 1; token <= last_token; ++token) words += concat(loaded.keywords.word(Token(token)), ' ');
        return words;
    };
    const std::string words = spelling(vocabulary);
    for (size_t at = 0; at < whole.size(); at += 7) {
        const auto cut = ndf::LOAD_KEYWORD_TABLE(std::string_view(whole).substr(0, at), control);
        if (cut) {
            EXPECT_EQ(spelling(*cut), words) << at;
        }
        EXPECT_EQ(take_messages().size(), cut ? 0u : 1u) << at;

        std::string changed = whole;
        // Steps of 7 taken modulo 8 give 0, 7, 6, 5 and so on, so eight steps use all eight bytes,
        // NUL and 0xFF among them. The blank after \xFF also keeps the 9 from being read as part
        // of the hex escape.
        changed[at] = "(\0\xFF 9'A\n"[at % 8];
        const auto loaded = ndf::LOAD_KEYWORD_TABLE(changed, control);
        EXPECT_EQ(take_messages().size(), loaded ? 0u : 1u) << at;
    }
}

TEST_F(Files, TheKeywordFileChoosesWordsAndDelimiters) {
    std::string keywords = "[]|!%+\" 0 " + shipped_keywords();
    // The nine characters replaced are the line break and LOCAL_CP. The blank behind them stays
    // and still parts the new word from its number.
    keywords.replace(keywords.find("\nLOCAL_CP "), 9, "\nknoten");
    put(R"(C:\OWN.CTL)", keywords);
    put(text_file, "");
    // parse() goes by the fixture's vocabulary while write() loads OWN.CTL itself, so both have to
    // get the same table.
    vocabulary = ndf::LOAD_KEYWORD_TABLE(keywords, control).value();

    // The parentheses in cp_alias[(a)] are plain characters now. The five digits of node_id come
    // out as 05D12345, with 05D put in front.
    ASSERT_TRUE(parse("%+ note +% Knoten fq_cp_name[n.a] cp_alias[(a)] node_id[x\"12345\"]! %% note"));
    ASSERT_EQ(write("OWN"), 0);
    EXPECT_THAT(contents(text_file), ::testing::StartsWith("  KNOTEN  FQ_CP_NAME[N.A "));
    EXPECT_THAT(contents(text_file), HasSubstr("CP_ALIAS[(a)     ]"));
    EXPECT_THAT(contents(text_file), HasSubstr("NODE_ID[X\"05D12345\"]"));
    EXPECT_THAT(contents(text_file), ::testing::EndsWith("!\r\n\r\n\x1A"));
}

TEST_F(Files, AFailedWriteLeavesTheOldFile) {
    const std::map<std::string, std::string> old = {{"NODE.NDF", "old"}};
    put(text_file, "old");
    put(R"(C:\BAD.CTL)", "A 1");
    ASSERT_TRUE(parse("local_lu lu_name(a);"));
    EXPECT_EQ(write("BAD"), 61);
    EXPECT_EQ(take_messages(), (Numbers{482, 433, 453}));

    // Written as it stands, this text would close COMMENT early and read back as an extra
    // ATTACH_MANAGER, with the rest commented out.
    control.describe(first<LOCAL_LU_VERB>(), "x); ATTACH_MANAGER; //");
    EXPECT_EQ(write(), 50);
    EXPECT_EQ(take_messages(), Numbers{469});
    EXPECT_THAT(log, HasSubstr("LOCAL_LU has a value of COMMENT"));
    EXPECT_EQ(snapshot(R"(C:\CONF)"), old);

    ASSERT_TRUE(parse("attach_manager;"));
    const std::map<std::string, std::string> rewritten = {{"NODE.NDF", print() + ctrl_z}};
    uint16_t result = 0;
    // Each round puts the old text back and writes again with one failing operation. The snapshot
    // covers the whole directory, so a leftover partial file would show as well.
    sweep_faults(
        host::Fault::FailOnce, [] { put(text_file, "old"); }, [&] { result = write(); },
        [&] { EXPECT_EQ(snapshot(R"(C:\CONF)"), result == 0 ? rewritten : old) << result; });
    // write() does not take its messages, so those of all rounds have piled up here.
    EXPECT_THAT(take_messages(), ::testing::IsSupersetOf({428, 430})) << "a full disk and a failed close";
}

TEST_F(Files, WhatIsWrittenIsReadBack) {
    put(text_file, sample());
    ASSERT_EQ(read(), 0);
    EXPECT_EQ(messages, (Numbers{406, 434}));
    EXPECT_TRUE(control.warning_seen);
    EXPECT_EQ(contents(security_file).size(), 16u);
    EXPECT_EQ(control.size(COS_VERB::list), 8u);

    first<SIDE_INFO_VERB>().security = {2, Text<8>::padded("USER"), Text<8>::padded("SECRET")};
    const std::vector<std::string> verbs = bodies();
    ASSERT_EQ(write(), 0);
    ASSERT_EQ(WRITE_SECURITY_FILE(name, &control), 0);
    EXPECT_EQ(contents(text_file).find("SECRET"), std::string::npos);
    ASSERT_EQ(read(), 0);
    EXPECT_EQ(messages, Numbers{});
    EXPECT_EQ(control.verbs<SIDE_INFO_SECURITY_VERB>().count(), 1u);
    // Emptied so that the one record found after the next read can only have come from the .SEC
    // file.
    control.clear(SIDE_INFO_SECURITY_VERB::list);
    EXPECT_EQ(bodies(), verbs);

    // Without the text, the password belongs to no side information.
    ASSERT_TRUE(host::delete_file(text_file));
    EXPECT_EQ(read(), NODEDEF2_NO_TEXT_FILE);
    EXPECT_EQ(messages, Numbers{417});
    EXPECT_EQ(control.size(SIDE_INFO_SECURITY_VERB::list), 1u);
    EXPECT_THAT(bodies(), ::testing::IsEmpty());
}

TEST_F(Files, AFileWithAnErrorYieldsNoVerbs) {
    put(text_file, "attach_manager; local_lu;");
    EXPECT_EQ(read(), 60);
    EXPECT_EQ(messages, (Numbers{484, 437}));
    EXPECT_THAT(bodies(), ::testing::IsEmpty());
    EXPECT_FALSE(host::exists(security_file));
}

TEST_F(Files, AFailedReadKeepsNoVerb) {
    put(text_file, sample());
    std::set<int> messages_seen;
    uint16_t result = 0;
    // A successful read creates the security file, so it is deleted before each round; otherwise
    // later rounds would start from a different state than the first.
    sweep_faults(
        host::Fault::FailOnce, [] { (void)host::delete_file(security_file); }, [&] { result = read(); },
        [&] {
            messages_seen.insert(messages.begin(), messages.end());
            if (std::ranges::find(messages, 524) != messages.end()) {
                EXPECT_EQ(result, 60);
            }
            if (result != 0) {
                EXPECT_THAT(bodies(), ::testing::IsEmpty()) << result;
            }
        },
        host::FileOperation::Read);
    // Makes sure that some round did meet 524; otherwise the check for 60 above might never have
    // run.
    EXPECT_TRUE(messages_seen.contains(524));
}

TEST_F(Files, AFileThatLeavesNoRoomForTheSuppliedVerbsYieldsNone) {
    std::string text;
    // One statement is added per round, so the first overflow strikes while the supplied verbs are
    // being added, which gives 73, and not while the text is parsed. The control is new each time
    // because a read uses it up.
    for (int programs = 1; programs < 200; ++programs) {
        text += "tp tp_name(t) filespec(f);";
        put(text_file, text);
        CONTROL_INFO small(0, 1);
        const uint16_t result = READ_ASCII_FILE(name, nullptr, &small);
        Numbers messages = take_messages();
        if (result == 0) continue;
        ASSERT_EQ(result, 73) << "the statements themselves have taken all the room";
        std::erase(messages, profile_not_opened);
        EXPECT_EQ(messages, (Numbers{402, 438}));
        EXPECT_EQ(small.size(TP_VERB::list), 0u);
        return;
    }
    FAIL() << "the storage was never used up";
}

TEST_F(Files, ABusyFileIsNotTakenForAMissingOne) {
    put(text_file, "attach_manager;");
    put(security_file, "passwords");
    for (const auto& [path, code] : {std::pair{text_file, 30}, std::pair{security_file, 34}}) {
        // The holder closes at the end of each pass, so the second pass finds the text file free
        // and reports 34 instead of 30.
        const auto holder = host::File::open(path, {host::Access::Read, host::Sharing::DenyRead});
        EXPECT_EQ(read(), code);
        EXPECT_THAT(bodies(), ::testing::IsEmpty());
        // A read creates a security file that is missing, so taking a busy one for missing would
        // cost the passwords.
        EXPECT_EQ(contents(security_file), "passwords");
    }
}

TEST_F(Files, ANewConfigurationHasTheSuppliedVerbs) {
    ASSERT_EQ(BUILD_DEFAULT_FILE_VERBS(&control), 0);
    std::string modes;
    for (const MODE_VERB& mode : control.verbs<MODE_VERB>()) {
        modes += concat(mode.mode_name.trimmed(), '/', mode.cos_name.trimmed(), '/', mode.receive_pacing_window, ' ');
    }
    EXPECT_EQ(modes,
              "/#CONNECT/3 #BATCH/#BATCH/3 #BATCHSC/#BATCHSC/3 #INTER/#INTER/7 #INTERSC/#INTERSC/7 CPSVCMG/CPSVCMG/1 "
              "SNASVCMG/SNASVCMG/1 ");
    EXPECT_EQ(hex_bytes(fixed_bytes(*control.last(MODE_VERB::list)).subspan(26, 14)), "0001000201000200020001000100");

    const ByteView secure_interactive = fixed_bytes(*control.at(COS_VERB::list, 5));
    // The last two bytes of the text below count eight rows each: 30 bytes of head, eight rows of
    // 8 and eight of 20 make 30 + 64 + 160 = 254. Offset 78 is then the seventh short row and 134
    // the third long one.
    ASSERT_EQ(secure_interactive.size(), 254u);
    EXPECT_EQ(text_of(secure_interactive.subspan(18, 12)), "#INTERSC\x01\x02\x08\x08");
    EXPECT_EQ(hex_bytes(secure_interactive.subspan(78, 8)), "000100DF00007800");
    EXPECT_EQ(hex_bytes(secure_interactive.subspan(134, 20)), "0080008020FF007144FF00FF00FF00FF00005A00");

    EXPECT_THAT(print(), HasSubstr("DEFAULT_MODE_NAME(BLANK)"));
    EXPECT_THAT(print(), HasSubstr("DIRECTORY_FOR_INBOUND_ATTACHES(*)"));
    EXPECT_THAT(print(), ::testing::EndsWith("MAX_HELD_ALERTS(10);\r\n\r\n  ATTACH_MANAGER;\r\n\r\n"));

    CONTROL_INFO full(0, 0);
    EXPECT_EQ(BUILD_DEFAULT_FILE_VERBS(&full), 73);
}

TEST_F(Files, DefaultsStayWithinTheRecord) {
    uint16_t host_result = 0;
    ASSERT_EQ(SET_PATH_NAMES(nullptr, &control, &host_result), 0);
    VERB_HEADER* header = control.allocate(sizeof(LOCAL_CP_VERB));
    auto& node = body_of<LOCAL_CP_VERB>(*header);
    node.control.opcode = Opcode::LocalCp;

    // 48 bytes end before data_file_name, so the path must not be stored although the allocated
    // record has room for it. The full-length call has to come second, because it fills the field.
    BUILD_DEFAULT_VERB(header, 48, 10);
    EXPECT_EQ(std::string_view(header->tag, 8), "DEF_VERB");
    EXPECT_EQ(header->total_length, 58);
    EXPECT_TRUE(node.data_file_name.is_zero());

    BUILD_DEFAULT_VERB(header, sizeof node, 0);
    EXPECT_EQ(node.data_file_name, Text<80>::padded(R"(C:\LUDIRS.DAT)"));
}

TEST_F(Files, EachOpcodeStartsWithItsDefaults) {
    const auto blanks = [](size_t count) { return hex_bytes(text_bytes(std::string(count, ' '))); };
    // Offsets count from the start of the body, opcode included, and two hex digits make a byte.
    // Opcode 82 keeps its length in the record: 3400 is 0x34, or 52, low byte first. For opcode 88
    // the 62 bytes after the opcode stay zero.
    const struct {
        uint16_t opcode, fixed_length;
        size_t offset;
        std::string bytes;
    } defaults[] = {
        {21, 72, 60, "0000FF7F000000000000"},
        {32, 290, 44, "000305D00000"},
        {32, 290, 130, "FF00140000000000800214000000000000000000"},
        {33, 44, 34, "00"},
        {48, 382, 83, "00"},
        {48, 382, 372, "0200020200FFFFFFFFFF"},
        {54, 144, 43, "00"},
        {54, 144, 102, "000000FFFF00" + std::string(36, 'F')},
        {54, 144, 138, "FF00"},
        {55, 66, 52, "FF7F0001"},
        {57, 48, 26, "000100000401FF7FFF7FFF3F0000" + hex_bytes(text_bytes("#CONNECT"))},
        {58, 106, 34, "010A00FFFF7F"},
        {58, 106, 104, "0200"},
        {59, 27, 26, "FF"},
        {69, 72, 35, "00"},
        {82, 52, 2, "3400"},
        {82, 52, 10, "01C0"},
        {92, 136, 119, "01"},
        {100, 46, 26, "00" + blanks(17)},
        {103, 44, 26, "00" + blanks(17)},
        {105, 46, 44, "01"},
        {114, 54, 34, "0101"},
        {114, 54, 51, "0000"},
        {88, 64, 2, std::string(124, '0')},
    };
    for (const auto& [opcode, fixed_length, offset, bytes] : defaults) {
        const Built record = built(opcode, fixed_length, 0);
        EXPECT_EQ(hex_bytes(ByteView(record.body).subspan(offset, bytes.size() / 2)), bytes)
            << opcode << " at " << offset;
        EXPECT_TRUE(std::ranges::all_of(ByteView(record.body).subspan(fixed_length), [](uint8_t byte) {
            return byte == 0;
        })) << opcode;
    }
}

TEST_F(Files, DataVerbsAreTaggedAsSuch) {
    // 109 and 116 lie right next to the data opcodes 110 and 115 and catch a comparison that is
    // off by one.
    for (const auto& [opcode, tag] :
         {std::pair{109, "DEF_VERB"}, {110, "DEF_DATA"}, {115, "DEF_DATA"}, {116, "DEF_VERB"}}) {
        const Built record = built(static_cast<uint16_t>(opcode), 18, 10);
        EXPECT_EQ(std::string_view(record.header.tag, 8), tag) << opcode;
        EXPECT_TRUE(record.header.fixed_length == 18 && record.header.total_length == 28) << opcode;
        EXPECT_EQ(record.header.spare, Built::spare) << opcode;
    }
}

TEST_F(Files, AdaptersThatNameAConnectionNetworkGetOne) {
    ASSERT_TRUE(
        parse("local_cp fq_cp_name(neta.a) cp_alias(a); connection_network connection_network_name(neta.own) "
              "adapter_info(dlc_name(qoxtrnet) adapter_number(9));"));
    auto* profile = control.add<DLC_PROFILE_RECORD>();
    profile->dlc_name = dlc::token_ring;
    profile->module_name = lan_module_name;
    uint8_t number = 0;
    // The adapters get numbers 0 to 4. ONE and one are the same network, so 0 and 3 share an
    // entry; the empty name makes none; NETA.OWN already exists from the text, and adapter 4 is
    // not added to it.
    for (const char* network : {"ONE", "TWO", "", "one", "OWN"}) {
        auto* adapter = control.add<ADAPTER_RECORD>();
        adapter->dlc_name = dlc::token_ring;
        adapter->adapter_number = number++;
        adapter->connection_network_name.assign(network);
    }

    ASSERT_EQ(BUILD_DEFAULT_CONN_NETS(&control), 0);
    std::string networks;
    for (const auto& verb : control.verbs<CONNECTION_NETWORK_VERB>()) {
        networks += verb.name.trimmed();
        const ConnectionNetwork network = value_of<ConnectionNetwork>(verb).value();
        for (const ADAPTER_ENTRY& entry : network.adapters) {
            networks += concat(' ', entry.adapter_number, ' ');
        }
    }
    EXPECT_EQ(networks, "NETA.OWN 9 NETA.ONE 0  3 NETA.TWO 1 ");
}

}  // namespace
}  // namespace tellurin::testing
