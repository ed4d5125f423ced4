#include <tellurin/linkbook.h>

#include "base/text.h"
#include "host/environment.h"
#include "host/files.h"
#include "support/sandbox.h"

namespace tellurin::testing {
namespace {

using namespace std::string_literals;

constexpr const char* network_ini = R"(C:\TLLIB\NETWORK.INI)";
constexpr const char* connections = R"(C:\TLLIB\A.INI)";

class LinkBook : public Sandbox {
protected:
    LinkBook() { put(network_ini, "[NETWORKDEFS]\nA = 1, 2, A.INI\nB = 1, 2, B.INI\n"); }

    std::string listed(uint16_t kind) {
        char names[40];
        uint32_t size = 0;
        const uint16_t result = TLXLIST(&block_, kind, nullptr, &size);
        if (result != LINKBOOK_BUFFER_TOO_SMALL) return concat(result, '/', size);
        EXPECT_EQ(TLXLIST(&block_, kind, names, &size), LINKBOOK_OK);
        return {names, size};
    }

    NETWORK_CONFIG_BLOCK block_{};
};

TEST_F(LinkBook, NetworkIniIsOnTheProductDrive) {
    const std::pair<const char*, char> cases[] = {{R"(D:\BIN;e:\tllib;F:\X)", 'E'},
                                                  {R"(D:\TLLIB\SUB;G:\TLLIB)", 'G'},
                                                  {R"(D:\TLLIBX)", 'C'},
                                                  {R"(:\TLLIB;)", 'C'}};
    for (const auto& [path, drive] : cases) {
        host::set_variable("PATH", path);
        EXPECT_EQ(GETNETINIPATH(&block_), LINKBOOK_OK);
        EXPECT_EQ(block_.network_ini_path, concat(drive, R"(:\TLLIB\NETWORK.INI)"));
    }
}

TEST_F(LinkBook, TheFirstNetworkTypeBecomesCurrentUntilAnotherIsSet) {
    EXPECT_EQ(SETNETWORKTYPE(&block_), LINKBOOK_UNKNOWN_TYPE);
    EXPECT_EQ(GETNETWORKTYPE(&block_), LINKBOOK_TYPE_DEFAULTED);
    EXPECT_EQ(GETNETWORKTYPE(&block_), LINKBOOK_OK);
    EXPECT_STREQ(block_.network_type, "A");

    block_.network_type = "B";
    EXPECT_EQ(SETNETWORKTYPE(&block_), PROT_DONE);
    NETWORK_CONFIG_BLOCK fresh{};
    EXPECT_EQ(GETCXMINIPATH(&fresh), LINKBOOK_OK);
    EXPECT_STREQ(fresh.connection_profile_path, R"(C:\TLLIB\B.INI)");

    ASSERT_TRUE(host::set_read_only(network_ini, true));
    EXPECT_EQ(SETNETWORKTYPE(&block_), PROT_CREATE_FAILED);
}

TEST_F(LinkBook, OnlyAPlainFileNameNamesTheConnectionProfile) {
    const std::pair<std::string, uint16_t> cases[] = {
        {"[NETWORKDEFS]\nA=1 2 12345678.INI", LINKBOOK_OK},
        {"[NETWORKDEFS]\nA=1 2 123456789.INI", LINKBOOK_BAD_PROFILE_NAME},
        {"[NETWORKDEFS]\nA=1 2", LINKBOOK_BAD_PROFILE_NAME},
        {"[NETWORKDEFS]\nA=1 2 ..", LINKBOOK_BAD_PROFILE_NAME},
        {"[NETWORKDEFS]\nA=1 2 X\\Y", LINKBOOK_BAD_PROFILE_NAME},
        {"[NETWORKDEFS]\nA=1 2 X/Y", LINKBOOK_BAD_PROFILE_NAME},
        {"[NETWORKDEFS]\nA=1 2 D:Y", LINKBOOK_BAD_PROFILE_NAME},
        {"[NETWORKDEFS]\nA=1 2 Y\n[CXM]\nNetworkType=B", LINKBOOK_UNKNOWN_TYPE},
        {"[NETWORKDEFS]\nA=1 2 Y\n[CXM]\nNetworkType=", LINKBOOK_OK},
        {"[CXM]\nNetworkType=A", LINKBOOK_NO_NETWORKS},
        {"junk", PROT_NO_SECTION},
    };
    for (const auto& [text, expected] : cases) {
        put(network_ini, text);
        block_ = {};
        EXPECT_EQ(GETCXMINIPATH(&block_), expected) << text;
        EXPECT_EQ(block_.connection_profile_path != nullptr, expected == LINKBOOK_OK) << text;
    }
}

TEST_F(LinkBook, IncomingEntriesHaveTwoPartsAndAreDeletedWithAllThatIsTheirs) {
    char first[] = "first", second[] = "two";
    CONNECTION_DIRECTORY_RECORD entry{"OFFICE", {.incoming = {{}, {5, 3}, {first, second}}}};
    EXPECT_EQ(TLXDIRI(&block_, &entry), LINKBOOK_ENTRY_MISSING);
    ASSERT_EQ(TLXPUTI(&block_, &entry), LINKBOOK_OK);
    ASSERT_EQ(PUT(&block_, LINKBOOK_ANSWER_DATA, &entry, "a\0b", 3), LINKBOOK_OK);
    EXPECT_EQ(listed(LINKBOOK_INCOMING), "OFFICE\0\0"s);
    EXPECT_EQ(listed(LINKBOOK_OUTGOING), "0/0");

    char buffer[4] = "";
    CONNECTION_DIRECTORY_RECORD read{"OFFICE", {.incoming = {{}, {4, 4}, {buffer, buffer}}}};
    EXPECT_EQ(TLXDIRI(&block_, &read), LINKBOOK_BUFFER_TOO_SMALL);
    EXPECT_THAT(read.incoming.size_needed, ::testing::ElementsAre(5, 0));
    EXPECT_THAT(read.incoming.size, ::testing::ElementsAre(0, 3));
    EXPECT_STREQ(buffer, "two");

    entry.incoming.size[0] = 0;
    ASSERT_EQ(TLXPUTI(&block_, &entry), LINKBOOK_OK);
    EXPECT_EQ(TLXDIRI(&block_, &read), LINKBOOK_OK);

    uint32_t size = 0;
    EXPECT_EQ(GET(&block_, LINKBOOK_ANSWER_DATA, &entry, nullptr, &size), LINKBOOK_BUFFER_TOO_SMALL);
    NETWORK_CONFIG_BLOCK fresh{};
    EXPECT_EQ(TLXDEL(&fresh, LINKBOOK_INCOMING, "OFFICE"), LINKBOOK_OK);
    EXPECT_EQ(GET(&block_, LINKBOOK_ANSWER_DATA, &entry, nullptr, &size), LINKBOOK_ENTRY_MISSING);
    EXPECT_EQ(listed(LINKBOOK_INCOMING), "0/0");
}

TEST_F(LinkBook, OutgoingEntriesAreKeptAndFailuresAreTold) {
    char number[] = "5550100";
    CONNECTION_DIRECTORY_RECORD entry{"HOST", {.outgoing = {0, 7, number}}};
    ASSERT_EQ(TLXPUTO(&block_, &entry), LINKBOOK_OK);
    char buffer[20] = "";
    entry.outgoing = {0, sizeof buffer, buffer};
    EXPECT_EQ(TLXDIRO(&block_, &entry), LINKBOOK_OK);
    EXPECT_EQ(std::string_view(buffer, entry.outgoing.size), number);

    ASSERT_TRUE(host::set_read_only(connections, true));
    const CONNECTION_DIRECTORY_RECORD empty{"EMPTY"};
    EXPECT_EQ(TLXPUTI(&block_, &empty), LINKBOOK_WRITE_FAILED);
    EXPECT_EQ(TLXDEL(&block_, LINKBOOK_OUTGOING, "HOST"), LINKBOOK_WRITE_FAILED);

    ASSERT_TRUE(host::set_read_only(connections, false));
    put(connections, "not a profile");
    EXPECT_EQ(TLXDIRO(&block_, &entry), LINKBOOK_OPEN_FAILED);
}

}  // namespace
}  // namespace tellurin::testing
