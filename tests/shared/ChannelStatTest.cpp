#include "shared/ChannelTables.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A statistic reads back exactly the value last set, whatever was there
// before: nothing, the unset "?", numbers, and texts that are or are not one;
// the average, the count and the sum as well as a statistic of their own.
TEST(ChannelStat, ReadsBackTheValueLastSet) {
    const std::vector<Value> values{Value(), Value(QStringLiteral("?")), Value(0.0), Value(2.5),
                                    Value(QStringLiteral("3.0")), Value(QStringLiteral("abc")), Value(QString())};
    for (const Value& before : values) {
        for (const Value& set : values) {
            const auto tables = std::make_unique<ChannelTables>();
            for (ChannelStat s : {tables->AinVal[3], tables->AinAve[3], tables->AinCount[3], tables->AinAccum[3]}) {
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
    }
    const auto tables = std::make_unique<ChannelTables>();
    ChannelStat fresh = tables->AinMax[7];
    EXPECT_TRUE(fresh.isEmpty());
    EXPECT_EQ(fresh.toText(), "");
    fresh = QStringLiteral("?"); // a text over a number counted before
    fresh = 4.0;
    fresh = Value(QStringLiteral("?"));
    EXPECT_EQ(fresh.toText(), "?");
    EXPECT_EQ(fresh.toNumber(), 0);
}

// While values are counted the average is the sum over the count, divided
// when it is read; the sum or the count set by hand leaves the average as it
// was, and an average set by hand reads back as it was set.
TEST(ChannelStat, AverageKeptAsSumAndCountReadsAsItsQuotient) {
    const auto tables = std::make_unique<ChannelTables>();
    ChannelTables& t = *tables;
    ChannelCounts& c = t.counts[4];
    t.AinCount[4] = 3;
    t.AinAccum[4] = 10;
    c.numbers |= ChannelCounts::bit(ChannelCounts::Ave);
    c.averaged = true;
    EXPECT_EQ(t.AinAve[4].toNumber(), 10.0 / 3);
    EXPECT_EQ(t.AinAve[4].toText(), numberText(10.0 / 3));
    t.AinCount[4] = 0;
    t.AinAccum[4] = Value(QStringLiteral("?"));
    EXPECT_EQ(t.AinAve[4].value(), Value(10.0 / 3));
    EXPECT_EQ(t.AinCount[4].toNumber(), 0);
    EXPECT_EQ(t.AinAccum[4].toText(), "?");

    t.AinCount[4] = 2;
    t.AinAccum[4] = 5;
    c.averaged = true;
    t.AinAve[4] = Value(QStringLiteral("?"));
    EXPECT_EQ(t.AinAve[4].toText(), "?");
    t.AinAve[4] = 7;
    EXPECT_EQ(t.AinAve[4].toNumber(), 7);
    EXPECT_EQ(t.AinCount[4].toNumber(), 2); // the average set by hand leaves its count and sum
    EXPECT_EQ(t.AinAccum[4].toNumber(), 5);
}

} // namespace
