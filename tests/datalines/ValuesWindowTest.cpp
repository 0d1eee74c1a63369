/*
 * Tests the values window, whose seven boxes show a chosen channel's time, value, average, maximum
 * with its time, and minimum with its time. They check how choosing a channel fills the boxes and
 * how the boxes follow incoming data lines. Other cases cover a hidden window catching up when
 * shown, macro arguments reaching the data boxes, and clearing, which touches channels 0 to 10
 * only.
 */
#include "DataLinesFixture.h"
#include "plot/Conversions.h"
#include "windows/frmValues.h"
#include "core/Globals.h"
#include "windows/Forms.h"
#include "windows/frmMain.h"
#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>

namespace {

class ValuesWindowTest : public DataLinesFixture {
protected:
    frmValues& values() { return ValuesForm(); }
    // The order is time, value, average, max, max time, min, min time. The expected lists in the
    // tests follow it.
    QStringList boxes() {
        frmValues& v = values();
        return {v.txttime->text(),    v.txtDataVal->text(), v.txtAverage->text(), v.txtMaxVal->text(),
                v.txtMaxTime->text(), v.txtMinVal->text(),  v.txtMinTime->text()};
    }
    // This only sets the edit text, with no key press.
    void choose(const QString& channel) { values().drpDataCh->setEditText(channel); }
};

// Channel 3 is each line's fourth value. It reads 4 at 1.5 s and 2 at 2.5 s, giving average 3.0,
// max 4.0 at 1.50 and min 2.0 at 2.50. Values show one decimal and times two, so 7.25 below reads
// "7.3".
TEST_F(ValuesWindowTest, ChosenChannelIsShownRightAfterItsValue) {
    values().show();
    choose("3");
    clock_.advance(1.5);
    feed("1,2,3,4\r");
    clock_.advance(1);
    feed("1,2,3,2\r");
    EXPECT_EQ(boxes(), QStringList({"2.50", "2.0", "3.0", "4.0", "1.50", "2.0", "2.50"}));

    choose("12");
    feed("0,0,0,0,0,0,0,0,0,0,0,0,7.25\r");
    EXPECT_EQ(values().txtDataVal->text(), "7.3");
    feed("0,0,0,0,0,0,0,0,0,0,0,0,5\r");
    EXPECT_EQ(values().txtMinVal->text(), "5.0");
}

// A macro call's arguments fill the data values from slot 99 down; the
// boxes that show them follow, so that leaving a box writes nothing old back.
TEST_F(ValuesWindowTest, TheDataBoxesShowAMacroCallsArguments) {
    values().show();
    feed("!MACR .R%98,first,second\r");
    EXPECT_EQ(values().txtGetD[1]->text(), "first");
    EXPECT_EQ(values().txtGetD[0]->text(), "second");
    EXPECT_EQ(MainForm().txtGetD->text(), "second");
    // Return in the box writes its text to DataVal[1], which must still be "first" and not an
    // older value.
    QTest::keyClick(values().txtGetD[1], Qt::Key_Return);
    EXPECT_EQ(G().DataVal[1].withOrigin().value.toText(), "first");
}

TEST_F(ValuesWindowTest, AHiddenWindowCatchesUpWhenShown) {
    // The window is never shown before the line comes, so the boxes must stay as they were until
    // show() fills them.
    choose("1");
    const QStringList before = boxes();
    clock_.advance(2);
    feed("0,6\r");
    EXPECT_EQ(boxes(), before);
    values().show();
    EXPECT_EQ(boxes(), QStringList({"2.00", "6.0", "6.0", "6.0", "2.00", "6.0", "2.00"}));
}

TEST_F(ValuesWindowTest, ChoosingAChannelShowsItsStatistics) {
    // Channel 20 has had no value, so value, max and min read "?". Channel 150 leaves every box
    // empty.
    feed("0,0,0,0,0,0,0,0,0,0,0,0,9\r");
    choose("12");
    EXPECT_EQ(values().txtDataVal->text(), "9.0");
    choose("20");
    EXPECT_EQ(boxes(), QStringList({"0.00", "?", "0.0", "?", "0.00", "?", "0.00"}));
    choose("150");
    EXPECT_EQ(boxes(), QStringList({"", "", "", "", "", "", ""}));
}

// A channel typed and entered is shown, and the list keeps its ten channels:
// each channel or text typed there would otherwise stay in it as an item.
TEST_F(ValuesWindowTest, ATypedChannelIsShownWithoutJoiningTheList) {
    feed("0,0,0,0,0,0,0,0,0,0,0,0,9\r");
    frmValues& v = values();
    v.show();
    // "12" comes twice to check that a repeat adds no item, and "abc" checks that a non-number
    // adds none either.
    for (const char* typed : {"12", "abc", "12"}) {
        v.drpDataCh->setFocus();
        v.drpDataCh->lineEdit()->selectAll();
        QTest::keyClicks(v.drpDataCh->lineEdit(), typed);
        QTest::keyClick(v.drpDataCh->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(v.drpDataCh->currentText(), typed);
    }
    EXPECT_EQ(v.txtDataVal->text(), "9.0");
    QStringList items;
    for (int i = 0; i < v.drpDataCh->count(); ++i) items << v.drpDataCh->itemText(i);
    EXPECT_EQ(items, QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
}

// Picking a channel from the list shows it afresh, also the one already
// shown: after "Clear Min/Max/Ave" its value reads "?" again.
TEST_F(ValuesWindowTest, PickingTheShownChannelFromTheListShowsItAfresh) {
    frmValues& v = values();
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    choose("2");
    feed("1,2,3\r");
    v.cmdClearMM->click();
    ASSERT_EQ(v.txtDataVal->text(), "3.0"); // the button leaves the last value shown
    v.drpDataCh->showPopup();
    QAbstractItemView* list = v.drpDataCh->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    // Row 2 holds "2", the channel already shown.
    list->setCurrentIndex(v.drpDataCh->model()->index(2, 0));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(v.drpDataCh->currentText(), "2");
    EXPECT_EQ(boxes(), QStringList({"0.00", "?", "?", "?", "0.00", "?", "0.00"}));
}

TEST_F(ValuesWindowTest, RealTimeShowsClockTimes) {
    Plot().realTime = true;
    values().show();
    choose("12");
    clock_.advance(3.25);
    feed("0,0,0,0,0,0,0,0,0,0,0,0,9\r");
    EXPECT_EQ(values().txttime->text(), CRealT(3.25));
    EXPECT_EQ(values().txtMaxTime->text(), "12:00:03");
}

// Channel 15 keeps its value 16 after clearing, and channel 11 keeps its count, while channels 0
// and 10 go back to "?" and count 0.
TEST_F(ValuesWindowTest, ClearingTouchesChannelsZeroToTenOnly) {
    feed("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16\r");
    values().show();
    choose("15");
    values().cmdClearMM_Click();
    EXPECT_EQ(boxes(), QStringList({"0.00", "16.0", "", "", "", "", ""}));
    for (size_t ch : {size_t(0), size_t(10)}) {
        EXPECT_EQ(chan().AinVal[ch].toText(), "?");
        EXPECT_EQ(chan().AinMax[ch].toText(), "?");
        EXPECT_EQ(chan().AinAve[ch].toText(), "?");
        EXPECT_EQ(chan().AinCount[ch].toNumber(), 0);
    }
    EXPECT_EQ(chan().AinMax[15].toNumber(), 16);
    EXPECT_EQ(chan().AinCount[11].toNumber(), 1);
}

} // namespace
