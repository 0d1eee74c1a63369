/*
 * Checks that parseData (commas) and ParseDataC (semicolons) fill the global G().ParsedFields with
 * each field exactly as written, keeping blanks and empty fields. The list is then padded with
 * empty strings, so fixed indexes can be read. Comma splits add 73 empty fields and semicolon
 * splits add 6: "1,2" gives 2+73=75 and "" gives one empty field, so 74. Each split replaces the
 * whole list.
 */
#include "core/Globals.h"
#include "core/FieldSplit.h"
#include <gtest/gtest.h>
#include <vector>

namespace {
struct SplitCase {
    const char* text;
    bool semicolons;
    int count;
    std::vector<const char*> leading; // the first fields; every later one is empty
};

// Names a case in test output by its text and separator.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << '"' << c.text << (c.semicolons ? "\" by ;" : "\" by ,"); }

class FieldSplitTest : public ::testing::TestWithParam<SplitCase> {
protected:
    // ParsedFields is global, so it is cleared after each case.
    void TearDown() override { resetGlobals(); }
};

TEST_P(FieldSplitTest, PadsSoFixedIndexesExist) {
    const SplitCase& c = GetParam();
    if (c.semicolons) ParseDataC(c.text);
    else parseData(c.text);
    const QStringList& f = G().ParsedFields;
    ASSERT_EQ(f.size(), c.count);
    for (int i = 0; i < f.size(); ++i) {
        const QString want = i < int(c.leading.size()) ? QString::fromUtf8(c.leading[i]) : QString();
        EXPECT_EQ(f[i], want) << "field " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, FieldSplitTest,
                         ::testing::Values(SplitCase{"", false, 74, {}},
                                           SplitCase{"1,2", false, 75, {"1", "2"}},
                                           SplitCase{"1 , 2", false, 75, {"1 ", " 2"}},
                                           SplitCase{"a,,b", false, 76, {"a", "", "b"}},
                                           SplitCase{"a;b", true, 8, {"a", "b"}},
                                           SplitCase{"", true, 7, {}},
                                           SplitCase{"x,y;z", true, 8, {"x,y", "z"}}));

TEST(FieldSplit, HundredFieldsGiveSeventyThreeEmptyOnes) {
    QStringList fields;
    for (int i = 0; i < 100; ++i) fields << QString::number(i);
    parseData(fields.join(','));
    const QStringList f = G().ParsedFields;
    // The copy is taken first because resetGlobals clears the list.
    resetGlobals();
    // 100 written fields plus 73 empty ones.
    ASSERT_EQ(f.size(), 173);
    EXPECT_EQ(f[99], "99");
    EXPECT_TRUE(f[100].isEmpty() && f[172].isEmpty());
}

TEST(FieldSplit, EverySplitReplacesTheWholeArray) {
    parseData("a,b,c,d");
    ParseDataC("x");
    const QStringList f = G().ParsedFields;
    resetGlobals();
    // The semicolon split of "x" gives 1+6 fields; nothing is left over from the earlier 4-field
    // comma split.
    EXPECT_EQ(f.size(), 7);
    EXPECT_EQ(f[0], "x");
    EXPECT_TRUE(f[1].isEmpty());
}
} // namespace
