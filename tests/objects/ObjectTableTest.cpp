/*
 * Checks the commands PlotObj applies to the whole object table: the kMaxObjects limit and CLEAR,
 * UPDATE running each entry's UpdateText as a line of its own, and LOCK and UNLOCK. Records are
 * read through table() and entry(), and reports() holds each error line.
 */
#include "ObjectsFixture.h"
#include "core/Globals.h"
#include "objects_runtime/ObjectControls.h"
#include "plot/Page.h"
#include <QPushButton>
#include <QTimer>

namespace {

using Offers = std::vector<std::pair<QString, QString>>;

class ObjectTableTest : public ObjectsFixture {};

// Slot 1 is given stale Code, UpdateText and Lim1, so the object made after CLEAR shows that it
// starts from a blank record rather than reusing slot 1's values.
TEST_F(ObjectTableTest, FullTableRefusesAndClearStartsAgainFromBlankRecords) {
    for (int i = 1; i <= kMaxObjects; ++i) PlotObj(QString("OBUTTON.b%1=1,1").arg(i));
    ASSERT_EQ(table().ObjCount, kMaxObjects);
    entry(1).Code = KeptText{"!OLD"};
    entry(1).UpdateText = KeptText{"9"};
    entry(1).Lim1 = 4;
    PlotObj("OCHECK.extra=1,1");
    EXPECT_EQ(reports(), QStringList({"Maximum number of objects defined-512"}));
    EXPECT_EQ(table().ObjCount, kMaxObjects);
    EXPECT_EQ(controls<QPushButton>().size(), kMaxObjects);

    // CLEAR resets ObjData only in part: slot 3 is emptied while slot 500 keeps its value.
    G().ObjData[3] = Value("x");
    G().ObjData[500] = Value("kept");
    G().oBackCode = G().oAnalogCode = G().oDblClickCode = KeptText{"!A"};
    G().PTimerTag[1] = KeptText{"!T"};
    PTimer(1).start(1000);
    session().PPerX = 40;
    pages().PicBack->setBackColor(Qt::red);
    PlotObj("CLEAR");
    EXPECT_EQ(table().ObjCount, 0);
    EXPECT_EQ(table().objNumber, 0);
    EXPECT_TRUE(controls<QPushButton>().isEmpty());
    EXPECT_TRUE(G().ObjData[3].isEmpty());
    EXPECT_EQ(G().ObjData[500].toText(), "kept");
    EXPECT_TRUE(G().oBackCode.text.isEmpty() && G().oAnalogCode.text.isEmpty() && G().oDblClickCode.text.isEmpty());
    EXPECT_TRUE(G().PTimerTag[1].text.isEmpty());
    EXPECT_FALSE(PTimer(1).isActive());
    EXPECT_EQ(session().PPerX, 100);
    EXPECT_EQ(pages().PicBack->BackColor(), toQColor(kButtonFaceColor));

    PlotObj("OLIST.first=1,1");
    ASSERT_EQ(table().ObjCount, 1);
    EXPECT_EQ(entry(1).Name.read(), "first");
    EXPECT_TRUE(entry(1).Code.text.isEmpty());
    EXPECT_TRUE(entry(1).UpdateText.text.isEmpty());
    EXPECT_EQ(entry(1).Lim1, 0.f);
}

TEST_F(ObjectTableTest, UpdateRunsEachUpdateTextAsOneLine) {
    LogForm().chkPOBJ->setChecked(true);
    FakePlugIn* led = addPlugIn("led1", {"Set"});
    FakePlugIn* quiet = addPlugIn("quiet");
    FakePlugIn* bc = addPlugIn("bc", {"BACK COLOR"});
    // Entries 1 to 3 are led1, quiet and bc, in the order they were added. "(ER)" is dropped from
    // "A(ER)B", a leading dot is prefixed with the object's name, and "(me)" becomes that name;
    // quiet has no update text and is offered nothing.
    entry(1).UpdateText = KeptText{"A(ER)B"};
    entry(3).UpdateText = KeptText{".BC=(me)"};
    PlotObj("UPDATE");
    EXPECT_EQ(logged(), QStringList({"!POBJ UPDATE", "!POBJ led1=AB", "!POBJ bc.BC=bc"}));
    EXPECT_EQ(led->offered, Offers({{"Set", "AB"}}));
    EXPECT_TRUE(quiet->offered.empty());
    EXPECT_EQ(bc->offered, Offers({{"BACK COLOR", "bc"}}));
}

TEST_F(ObjectTableTest, UpdateVisitsOnlyEntriesThatStillExist) {
    // A stand-in that removes every object, leaving their old records behind the count;
    // the real command comes back when the test ends.
    struct StandIn {
        // registerObjectMember returns the command it replaces, which is kept here so the
        // destructor can put it back.
        MemberCommand real = registerObjectMember("DELETE", [](ObjectLine& line) {
            objectTable().ObjCount = 0;
            line.handled = true;
        });
        ~StandIn() { registerObjectMember("DELETE", real); }
    } standIn;
    ASSERT_TRUE(standIn.real); // the families' own command, even before any member line ran
    addPlugIn("first");
    FakePlugIn* second = addPlugIn("second", {"Set"});
    entry(1).UpdateText = KeptText{".DEL"};
    entry(2).UpdateText = KeptText{"X"};
    PlotObj("UPDATE");
    EXPECT_TRUE(second->offered.empty());
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

// An update text that runs UPDATE again (drawn through a small plot, or
// through an object named oBack) would call itself without end: the line is
// refused with a report and the program goes on.
TEST_F(ObjectTableTest, UpdateThatRunsUpdateAgainIsRefused) {
    int refused = 0;
    for (const char* line : {"OPLOT.p=10,90,40,30", "OBUTTON.oBack=1,1"}) {
        PlotObj("CLEAR");
        PlotObj(line);
        // The update text makes the object run "POBJ UPDATE" again, and each loop adds exactly one
        // "nested too deep" report.
        entry(1).UpdateText = KeptText{".D=POBJ UPDATE"};
        PlotObj("UPDATE");
        EXPECT_EQ(reports().filter("nested too deep").size(), ++refused) << line << reports().join('|').toStdString();
        // The next line runs as ever.
        PlotObj("OBUTTON.b=1,1");
        EXPECT_EQ(table().ObjCount, 2) << line;
    }
}

TEST_F(ObjectTableTest, LockAndUnlockSetTheFlagEvenWithNoObjects) {
    PlotObj("UNLOCK");
    EXPECT_FALSE(table().objLock);
    PlotObj("OBUTTON.b=1,1");
    // Controls made while unlocked take drag mode 1; LOCK sets mode 0 on existing controls and on
    // those made afterwards.
    EXPECT_EQ(controlDragMode(entry(1).Ctl), 1);
    PlotObj("LOCK");
    EXPECT_TRUE(table().objLock);
    EXPECT_EQ(controlDragMode(entry(1).Ctl), 0);
    PlotObj("OBUTTON.c=1,1");
    EXPECT_EQ(controlDragMode(entry(2).Ctl), 0);
}

} // namespace
