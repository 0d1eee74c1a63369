/*
 * Feeds value instructions to the interpreter and checks the 100 data slots, their labels and the
 * 10 boxes of the values window. markSlots first fills every slot and box with "-", so a test can
 * tell what a line changed from what it left alone. SetValueTest runs one table of "!SETD" and
 * "!LBLD" lines. The other tests cover refusals, labels, "!CLRD", "!NEWP" and the minimum/maximum
 * switches.
 */
#include "InterpreterFixture.h"
#include "windows/frmValues.h"
#include <QCheckBox>
#include <QLineEdit>
#include <map>
#include <utility>
#include <vector>

namespace {

class ValuesInstructionsTest : public InterpreterFixture {
protected:
    void run(const QString& lines) { feed(lines); }
    // DataVal and txtGetD are indexed with std::size_t.
    static QString slot(int i) { return G().DataVal[std::size_t(i)].read().toText(); }
    static QString box(int i) { return ValuesForm().txtGetD[std::size_t(i)]->text(); }
    void markSlots() {
        for (int i = 0; i < 100; ++i) G().DataVal[std::size_t(i)] = Value(QStringLiteral("-"));
        for (QLineEdit* b : ValuesForm().txtGetD) b->setText("-");
    }
};

struct SetCase {
    const char* name;
    const char* lines;                      // each ends in CR
    std::vector<std::pair<int, QString>> stored; // slot, value; every other slot is untouched
    std::vector<std::pair<int, QString>> shown;  // box, text shown; every other box is untouched
};

class SetValueTest : public ValuesInstructionsTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SetValueTest, LineSetsItsSlotsAndBoxes) {
    markSlots();
    run(QString::fromLatin1(GetParam().lines));
    std::map<int, QString> stored(GetParam().stored.begin(), GetParam().stored.end());
    std::map<int, QString> shown(GetParam().shown.begin(), GetParam().shown.end());
    // The map's operator[] is reached only for keys that count() found.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(slot(i), stored.count(i) ? stored[i] : "-") << "slot " << i;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(box(i), shown.count(i) ? shown[i] : "-") << "box " << i;
}

// Slot numbers round half to even: 2.9 is 3, 2.5 is 2, 9.5 is 10, and slots from 10 up have no
// box. Without a comma the whole text, blank included, goes to slot 0. Labels match ignoring case,
// and every slot carrying the label is set.
INSTANTIATE_TEST_SUITE_P(
    Values, SetValueTest,
    ::testing::Values(SetCase{"ByNumber", "!SETD 3,21.5\r", {{3, "21.5"}}, {{3, "21.5"}}},
                      SetCase{"BeyondTheBoxes", "!SETD 12,7\r", {{12, "7"}}, {}},
                      SetCase{"NoCommaIsSlotZeroWithItsBlank", "!SETD 7\r", {{0, " 7"}}, {{0, " 7"}}},
                      SetCase{"RoundsUp", "!SETD 2.9,abc\r", {{3, "abc"}}, {{3, "abc"}}},
                      SetCase{"HalfGoesToEven", "!SETD 2.5,abc\r", {{2, "abc"}}, {{2, "abc"}}},
                      SetCase{"HalfAtNineIsSlotTenWithoutBox", "!SETD 9.5,x\r", {{10, "x"}}, {}},
                      SetCase{"ByLabelIgnoringCase", "!LBLD 4,Flow\r!SETD flow,3\r", {{4, "3"}}, {{4, "3"}}},
                      SetCase{"EveryLabelledSlot", "!LBLD 4,Flow\r!LBLD 40,FLOW\r!SETD Flow,3\r",
                              {{4, "3"}, {40, "3"}}, {{4, "3"}}},
                      SetCase{"UnknownLabelSetsNothing", "!SETD nothing,3\r", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty key names no slot: it would otherwise match every slot that has
// no label yet and overwrite them all.
TEST_F(ValuesInstructionsTest, SlotOutsideTheTableIsReportedAndNothingStored) {
    int reports = 0;
    const std::pair<const char*, const char*> cases[] = {
        {"!SETD 100,x\r", "Subscript out of range"}, {"!SETD -1,x\r", "Subscript out of range"},
        {"!LBLD 100,x\r", "Subscript out of range"}, {"!LBLD -3,x\r", "Subscript out of range"},
        {"!SETD ,x\r", "SETD -- a slot number or a label is needed"},
        {"!SETD   ,x\r", "SETD -- a slot number or a label is needed"},
    };
    for (const auto& [line, report] : cases) {
        markSlots();
        // The labels are copied before the line runs so they can be compared afterwards.
        const auto labels = G().DataLabel;
        run(line);
        // Exactly one report per line, counted across all cases.
        ASSERT_EQ(logged().size(), ++reports) << line;
        EXPECT_TRUE(logged().last().contains(report)) << line;
        for (int i = 0; i < 100; ++i) ASSERT_EQ(slot(i), "-") << line;
        for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(G().DataLabel[i].read(), labels[i].read()) << line;
        for (int i = 0; i < 10; ++i) EXPECT_EQ(box(i), "-") << line;
    }
}

TEST_F(ValuesInstructionsTest, LabelsGoToTheirSlotAndBox) {
    // "!LBLD Main" has no comma and labels slot 0, leading blank kept; slot 55 has no box.
    run("!LBLD 1, Temp\r!LBLD Main\r!LBLD 55,Deep\r");
    EXPECT_EQ(G().DataLabel[1].read(), " Temp");
    EXPECT_EQ(ValuesForm().lblData[1]->text(), " Temp");
    EXPECT_EQ(G().DataLabel[0].read(), " Main");
    EXPECT_EQ(G().DataLabel[55].read(), "Deep");
    // The blank keeps the label from ever matching a trimmed key.
    markSlots();
    run("!SETD Temp,9\r");
    EXPECT_EQ(slot(1), "-");
}

TEST_F(ValuesInstructionsTest, ClearEmptiesEverythingButNamesTheBoxes) {
    run("!LBLD 1,Data 1\r!SETD 1,4\r!SETD 60,4\r!CLRD\r");
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(slot(i), "");
        EXPECT_EQ(G().DataLabel[std::size_t(i)].read(), "");
    }
    // After "!CLRD" the box shows "0" while its slot holds "", and the label boxes fall back to
    // "Data n".
    EXPECT_EQ(box(1), "0");
    EXPECT_EQ(ValuesForm().lblData[1]->text(), "Data 1");
    EXPECT_EQ(ValuesForm().lblData[9]->text(), "Data 9");
    // The box names the slot, the label does not.
    run("!SETD Data 1,5\r");
    EXPECT_EQ(slot(1), "");
}

TEST_F(ValuesInstructionsTest, NewPlotClearsLabelsAndShowsZero) {
    run("!LBLD 2,Flow\r!SETD 2,8\r!NEWP\r");
    EXPECT_EQ(G().DataLabel[2].read(), "");
    // "!NEWP" leaves "0" in the slot itself, unlike "!CLRD".
    EXPECT_EQ(slot(2), "0");
    EXPECT_EQ(box(2), "0");
    EXPECT_EQ(ValuesForm().lblData[2]->text(), "Data 2");
}

TEST_F(ValuesInstructionsTest, StatisticsSwitches) {
    // "NONE" turns the switch on, as "ON" would.
    run("!CMMR NONE\r");
    EXPECT_TRUE(ValuesForm().chkRstMMClear->isChecked());
    run("!CMMR 0\r");
    EXPECT_FALSE(ValuesForm().chkRstMMClear->isChecked());
    G().chan.AinMax[3] = 9;
    G().chan.AinMax[20] = 9;
    ValuesForm().txtMaxVal->setText("9");
    run("!CLMM\r");
    // Channel 3 is reset to "?" while channel 20 keeps 9.
    EXPECT_EQ(G().chan.AinMax[3].toText(), "?");
    EXPECT_EQ(G().chan.AinMax[20].toText(), "9");
    EXPECT_EQ(ValuesForm().txtMaxVal->text(), "");
    EXPECT_TRUE(logged().isEmpty()) << logged().join('\n').toStdString();
}

} // namespace
