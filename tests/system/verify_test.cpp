#include "base/text.h"
#include "formats/server_records.h"
#include "profile/client.h"
#include "support/site.h"

namespace tellurin::testing {
namespace {

using VerifiedRun = Site;

TEST_F(VerifiedRun, AnErrorIsShownWithTheDefinitionAtFaultAndNothingIsFiled) {
    ASSERT_THAT(apply(), Succeeds());
    const SRPI_SERVER_RECORD server{.name = ProfileName::padded("PAYROLL"),
                                    .long_session_name = Text<8>::padded("GONE")};
    ASSERT_TRUE(Profile::open(concat(configuration, ".CFG"), ProfileMode::SharedUpdate)
                    ->create_record(server.type, server.name, bytes_of(server)));
    const auto before = filed();

    const RunReport report = apply();
    EXPECT_THAT(report, IsRefusedWith("OVK0094E"));
    EXPECT_THAT(report.output,
                ::testing::HasSubstr("The SRPI server PAYROLL belongs to a 3270 session that is not defined"));
    EXPECT_EQ(filed(), before);
}

}  // namespace
}  // namespace tellurin::testing
