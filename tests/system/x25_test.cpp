#include "base/text.h"
#include "formats/x25_records.h"
#include "host/environment.h"
#include "host/files.h"
#include "profile/client.h"
#include "support/site.h"

namespace tellurin::testing {
namespace {

constexpr std::string_view x25_groups =
    "X25_DLC X25_LINK X25_LINK_PVC X25_LDIR X25_RDIR_SNA_PVC X25_RDIR_SNA_SVC X25_RDIR_NSNA_PVC X25_RDIR_NSNA_SVC "
    "X25_ROUTE";

/// A verify wants a node that uses the data link.
constexpr std::string_view node =
    "WORKSTATION = (\nLOAD_SNA_APPC = Y\n)\n"
    "LOCAL_CP = (\nNAME = NET.HERE\nCP_ALIAS = HERE\n)\n"
    "LOGICAL_LINK = (\nNAME = HOST\nDLC_NAME = X25DLC\nX25_DIR_ENTRY_NAME = XSNAPVC\n)\n";

/// One definition of each group, with no value that it can do without.
constexpr std::string_view defaults =
    "X25_LINK = (\nNAME = L\nLOCAL_ADDRESS = 1\n)\n"
    "X25_DLC = (\nNAME = L\n)\n"
    "X25_LINK_PVC = (\nNAME = SNA\nLINK_NAME = L\n)\n"
    "X25_LINK_PVC = (\nNAME = RAW\nLINK_NAME = L\nLOGICAL_CHANNEL_NUMBER = 2\nSNA_ENTRY_TYPE = N\n)\n"
    "X25_LDIR = (\nNAME = HERE.01\nLINK_NAME = L\n)\n"
    "X25_RDIR_SNA_PVC = (\nNAME = XSNAPVC\nLINK_NAME = L\nPVC_NAME = SNA\n)\n"
    "X25_RDIR_SNA_SVC = (\nNAME = B\nLINK_NAME = L\nREMOTE_ADDRESS = 2\n)\n"
    "X25_RDIR_NSNA_PVC = (\nNAME = C\nLINK_NAME = L\nPVC_NAME = RAW\n)\n"
    "X25_RDIR_NSNA_SVC = (\nNAME = D\nLINK_NAME = L\nREMOTE_ADDRESS = 3\n)\n"
    "X25_ROUTE = (\nNAME = R\nLINK_NAME = L\nCALL_USER_DATA = 01\n)\n";

/// The parameter is the code page.
class X25Site : public Site, public ::testing::WithParamInterface<const char*> {
protected:
    X25Site() {
        workstation = Workstation::Server;
        host::set_variable("TELLURIN_CODE_PAGE", GetParam());
    }

    /// The filed X.25 records, without their headers.
    static std::vector<std::string> stored_records() {
        using enum RecordType;
        const Profile profile = Profile::open(concat(configuration, ".CFG")).value();
        std::vector<std::string> records;
        for (const RecordType type : {X25Link, X25LinkAdapter, X25Pvc, X25LocalAddress, X25Directory, X25Route}) {
            const auto rows = profile.list_records(type).value();
            EXPECT_FALSE(rows.empty());
            for (const ListRow& row : rows) {
                const ProfileBlock record = profile.read_record<ProfileBlock>(type, row.key).value();
                records.push_back(hex_bytes(bytes_of(record).subspan(sizeof(RecordHeader))));
            }
        }
        return records;
    }

    void expect_clean_run_and_replay(std::string_view lines) const {
        ASSERT_THAT(apply(concat(node, lines)), Succeeds());
        const std::string recording = record(x25_groups);
        const auto records = stored_records();
        uninstall();
        ASSERT_THAT(apply(concat(node, recording)), Succeeds());
        EXPECT_EQ(record(x25_groups), recording);
        EXPECT_EQ(stored_records(), records);
    }
};

TEST_P(X25Site, EverySubkeywordVerifiesAndReplays) {
    put(R"(C:\RSP\X25.RSP)", host::read_native_file(source_file("tests/responses/x25.rsp")).value());
    expect_clean_run_and_replay(R"(INCLUDE = C:\RSP\X25.RSP)");
}

TEST_P(X25Site, TheDefaultsVerifyAndReplay) {
    expect_clean_run_and_replay(defaults);
}

TEST_P(X25Site, TheExampleInstalls) {
    EXPECT_THAT(setup(host::read_native_file(source_file("examples/x25.rsp")).value()), Succeeds());
}

INSTANTIATE_TEST_SUITE_P(Countries, X25Site, ::testing::Values("850", "932"));

}  // namespace
}  // namespace tellurin::testing
