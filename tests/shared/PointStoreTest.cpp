#include "shared/PointStore.h"
#include <gtest/gtest.h>

TEST(PointStore, FullStoreKeepsReplacingItsLastSlot) {
    PointStore s;
    s.reset(5);
    for (int ch = 0; ch < 8; ++ch) s.write({QString("A%1").arg(ch), "", 1.0, QString("rec%1 ").arg(ch), ch + 1});
    EXPECT_EQ(s.DatPointer, 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.kind(i), QString("A%1").arg(i));
    EXPECT_EQ(s.kind(5), "A7");
    EXPECT_EQ(s.chan(5), 8);
    EXPECT_TRUE(s.isFull());
}

TEST(PointStore, ResetEmptiesAndKindIsCutToThree) {
    PointStore s;
    s.reset(3);
    s.write({"A123", "", 0, "x ", 1});
    EXPECT_EQ(s.kind(0), "A12");
    s.reset(10);
    EXPECT_EQ(s.DatPointer, 0);
    EXPECT_EQ(s.MaxPoints(), 10);
    for (int i = 0; i <= 10; ++i) EXPECT_TRUE(s.kind(i).isEmpty() && s.text(i).isEmpty());
}
