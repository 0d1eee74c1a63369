#include "shared/ChannelTables.h"

#include <gtest/gtest.h>

namespace {

// A statistic reads back exactly the value last set, whatever was there
// before: nothing, the unset "?", numbers, and texts that are or are not one.
TEST(ChannelStat, ReadsBackTheValueLastSet) {
    const std::vector<Value> values{Value(), Value(QStringLiteral("?")), Value(0.0), Value(2.5),
                                    Value(QStringLiteral("3.0")), Value(QStringLiteral("abc")), Value(QString())};
    for (const Value& before : values) {
        for (const Value& set : values) {
            ChannelStat s;
            s = before;
            s = set;
            const Value read = s.value();
            EXPECT_EQ(read.kind(), set.kind());
            EXPECT_EQ(read.toText(), set.toText());
            EXPECT_EQ(read.toNumber(), set.toNumber());
            EXPECT_EQ(s.kind(), set.kind());
            EXPECT_EQ(s.toText(), set.toText());
            EXPECT_EQ(s.isEmpty(), set.isEmpty());
            EXPECT_EQ(s.isNumeric(), set.isNumeric());
            EXPECT_TRUE(s == set);
        }
    }
    ChannelStat fresh;
    EXPECT_TRUE(fresh.isEmpty());
    EXPECT_EQ(fresh.toText(), "");
    fresh = QStringLiteral("?"); // a text over a number counted before
    fresh = 4.0;
    fresh = Value(QStringLiteral("?"));
    EXPECT_EQ(fresh.toText(), "?");
    EXPECT_EQ(fresh.toNumber(), 0);
}

} // namespace
