/*
 * Pins the byte layout of encoded verbs at fixed offsets as well as by decoding them again,
 * because a mistake shared by both directions would survive a round trip.
 */
#include <gtest/gtest.h>

#include "formats/verbs.h"

namespace tellurin {
namespace {

TEST(VerbCodec, PoolsFollowOneAnotherAndEveryTruncationIsRefused) {
    GatewayHost host;
    host.pools.resize(2);
    host.pools[0].nau_ranges = {{2, 10}, {20, 30}};
    host.pools[1].head.pool_name.assign("SECOND");
    host.pools[1].nau_ranges = {{40, 41}};

    const ByteBuffer bytes = encode_verb(host).value();
    ASSERT_EQ(bytes.size(), 90u);
    EXPECT_EQ(bytes[0], 81);
    EXPECT_EQ(bytes[26], 2);
    // The offset of this name depends on the two ranges of the pool before it.
    EXPECT_EQ(text_of(bytes).substr(66, 8), "SECOND  ");
    EXPECT_EQ(decode_verb<GatewayHost>(bytes).value().pools.at(1).nau_ranges, host.pools[1].nau_ranges);
    for (size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_FALSE(decode_verb<GatewayHost>(ByteView(bytes).first(length))) << length;
    }
}

TEST(VerbCodec, ALinkHasItsExtensionOnlyWhenItsLengthSaysSo) {
    LogicalLink link;
    EXPECT_FALSE(decode_verb<LogicalLink>(encode_verb(link).value()).value().idlc);

    link.idlc.emplace().k = 7;
    const ByteBuffer bytes = encode_verb(link).value();
    ASSERT_EQ(bytes.size(), 160u);
    EXPECT_EQ(bytes[142], 16);
    EXPECT_EQ(decode_verb<LogicalLink>(bytes).value().idlc.value().k, 7);
    // Cutting 160 bytes to 144 removes the 16 that byte 142 announces, so the decoder must refuse.
    EXPECT_FALSE(decode_verb<LogicalLink>(ByteView(bytes).first(144)));
}

TEST(VerbCodec, CountsAndSizesDoNotWrap) {
    LuaPool pool;
    pool.lu_names.resize(255);
    EXPECT_TRUE(encode_verb(pool));
    pool.lu_names.resize(256);
    EXPECT_FALSE(encode_verb(pool));

    GatewayHost host;
    // No count exceeds 255 here; it is the 65,025 ranges together that make the verb too large.
    host.pools.resize(255, {.nau_ranges = std::vector<ByteRange>(255)});
    EXPECT_FALSE(encode_verb(host));
}

}  // namespace
}  // namespace tellurin
