/*
 * Drives the object command handler through PlotObj with member lines for code, update text, run,
 * delete, focus and snapshot. Each test then checks the object table, the stored texts, the
 * command queue, the snapshot folder, the status bar and the report log. Table entries are
 * numbered from 1 in creation order. SnapMemberTest fixes the clock before the fixture starts and
 * turns on the option that adds the month, day and time to picture names.
 */
#include "ObjectsFixture.h"
#include "objects_runtime/ObjectControls.h"
#include "TestSupport.h"
#include "commands/StatusBar.h"
#include "windows/frmOptions.h"
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>

namespace {

class ActionMembersTest : public ObjectsFixture {
protected:
    // Paths are built by appending file names straight to this folder, so it carries its own
    // trailing separator.
    QString shots() { return G().SnapPath; }
    QStringList files() { return QDir(shots()).entryList(QDir::Files); }
    QString panel2() { return main().sbStatusBar->panelText(2); }
};

TEST_F(ActionMembersTest, CodeOnPseudoObjectsAndObjects) {
    PlotObj("OBUTTON.b1=10,90");
    PlotObj("OBUTTON.B2=10,50");
    PlotObj("OBUTTON.btn=50,50");
    PlotObj("oBack.C=!BELL(;)!BELL");
    // The "(;)" between instructions is stored as "(ER)".
    EXPECT_EQ(G().oBackCode.text, "!BELL(ER)!BELL");
    PlotObj("OTIMER1.CODE=t");
    PlotObj("oReset.C=r");
    // Timer and reset pseudo-objects keep their code in globals, not in the object table.
    EXPECT_EQ(std::pair(G().PTimerTag[1].text, G().oResetCode.text), std::pair(QString("t"), QString("r")));
    PlotObj("b*.C=x");
    // "b*" reaches "B2" as well, so name matching ignores case.
    EXPECT_EQ(std::tuple(entry(1).Code.text, entry(2).Code.text), std::tuple(QString("x"), QString("x")));
    PlotObj("btn.C=a,b=c");
    // Everything after the first "=" is the code, commas and later "=" signs included.
    EXPECT_EQ(entry(3).Code.text, "a,b=c");
    // A code that is itself a line for the same object is kept whole.
    PlotObj("btn.C=!POBJ btn.C=1");
    EXPECT_EQ(entry(3).Code.text, "!POBJ btn.C=1");
    PlotObj("btn.U=.T=(btn.T), 2");
    EXPECT_EQ(entry(3).UpdateText.text, ".T=(btn.T), 2");
    EXPECT_EQ(G().oBackCode.text, "!BELL(ER)!BELL");
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
    PlotObj("x.C=y");
    // An unknown name with C gives only the type or function report, where RUN below gives two.
    EXPECT_EQ(reports(), QStringList({" Plot Object type x or function CODE not defined"}));
}

TEST_F(ActionMembersTest, RunQueuesTheLastSelectedFirst) {
    PlotObj("OBUTTON.b1=10,90");
    PlotObj("OBUTTON.b2=10,50");
    // Assigned directly, so these texts keep "(me)" and "(er)" as written.
    entry(1).Code = KeptText{"one (me)"};
    entry(2).Code = KeptText{"two(er)three"};
    session().rawdatain.clear();
    PlotObj("b*.RUN");
    // Worked order: b2's "two(er)three" becomes "two\rthree\r\n", then b1's "one (me)" becomes
    // "one b1\r\n" with its own name put in.
    EXPECT_TRUE(queue().startsWith("two\rthree\r\none b1\r\n")) << queue().toStdString();
    PlotObj("x.RUN");
    EXPECT_EQ(reports(), QStringList({" Plot Object x not defined", " Plot Object type x or function RUN not defined"}));
}

TEST_F(ActionMembersTest, DeleteLeavesTheTableCompactAndClean) {
    PlotObj("OBUTTON.keep=10,90");
    for (const char* name : {"obj1", "obj2", "obj3"}) PlotObj(QString("OLIST.") + name + "=10,50");
    PlotObj("OBUTTON.last=50,50");
    // A QPointer turns null once its QObject is destroyed, so the later check proves obj2's
    // control was deleted.
    QPointer<QObject> gone = entry(3).Ctl;
    PlotObj("obj*.DEL");
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
    // Five entries drop to two, and "last" moves from slot 5 to slot 2.
    ASSERT_EQ(table().ObjCount, 2);
    EXPECT_EQ(std::pair(entry(1).Name.read(), entry(2).Name.read()), std::pair(QString("keep"), QString("last")));
    // The freed slots hold no name and no control.
    for (int i : {3, 4, 5}) {
        EXPECT_TRUE(entry(i).Name.read().isEmpty()) << i;
        EXPECT_FALSE(entry(i).Ctl) << i;
    }
    // The editor's rebuild of its selector after the delete picks its first row.
    EXPECT_EQ(table().ObjIndex, -7);
    EXPECT_FALSE(gone);
}

TEST_F(ActionMembersTest, FocusRefusedByAHiddenControl) {
    PlotObj("OBUTTON.b1=10,90");
    PlotObj("b1.V=0");
    // Focus on the control hidden by V=0 fails with an object error.
    PlotObj("b1.SF");
    EXPECT_EQ(reports(), QStringList({"Object Error: b1.SF"}));
}

class SnapMemberTest : public ActionMembersTest {
protected:
    void SetUp() override {
        // Set before the base SetUp so the whole fixture runs on this fixed clock.
        clock_.set(QDateTime(QDate(2026, 12, 11), QTime(10, 30, 5)));
        ActionMembersTest::SetUp();
        OptionsForm().chkAppendDT->setChecked(true);
    }
};

TEST_F(SnapMemberTest, FirstSelectedSmallPlotWithDateAndTime) {
    PlotObj("OPLOT.g1=10,90,30,20");
    PlotObj("OPLOT.g2=50,90");
    PlotObj("g*.SNAP");
    // Only g1 is pictured: a wildcard SNAP takes the first selected object, named by the object
    // plus the clock's month, day and time.
    EXPECT_EQ(files(), QStringList({"g112-11_at_10-30-05.jpg"}));
    const QImage back(shots() + "g112-11_at_10-30-05.jpg");
    EXPECT_EQ(back.size(), qobject_cast<Page*>(entry(1).Ctl.data())->size());
    EXPECT_EQ(session().snapFile.read(), "g112-11_at_10-30-05.jpg");
    EXPECT_EQ(panel2(), "10:30:05:" + shots() + "g112-11_at_10-30-05.jpg");

    OptionsForm().chkAppendDT->setChecked(false);
    PlotObj("g2.SNAP");
    // With the option off, the file takes only the object's name.
    EXPECT_TRUE(QFile::exists(shots() + "g2.jpg"));
    EXPECT_EQ(session().snapFile.read(), "g2.jpg");

    // A Snapshots folder removed meanwhile is made again.
    ASSERT_TRUE(QDir(shots()).removeRecursively());
    PlotObj("g2.SNAP");
    EXPECT_TRUE(QFile::exists(shots() + "g2.jpg"));
    // The log window keeps each path whole, which the status bar may cut.
    EXPECT_EQ(reports(), QStringList({shots() + "g112-11_at_10-30-05.jpg", shots() + "g2.jpg", shots() + "g2.jpg"}));
}

// Pictures of an object taken within one second each keep their own file;
// without the date and time the one name is saved over.
TEST_F(SnapMemberTest, DatedPicturesWithinOneSecondKeepEveryFile) {
    PlotObj("OPLOT.g1=10,90");
    for (int i = 0; i < 3; ++i) PlotObj("g1.SNAP");
    // A second and third picture within the same second get "_2" and "_3" suffixes.
    EXPECT_EQ(session().snapFile.read(), "g112-11_at_10-30-05_3.jpg");
    EXPECT_EQ(session().objPicName, "g112-11_at_10-30-05_3.jpg");
    OptionsForm().chkAppendDT->setChecked(false);
    PlotObj("g1.SNAP");
    PlotObj("g1.SNAP");
    // The undated g1.jpg is written twice but leaves one file.
    EXPECT_EQ(files(), QStringList({"g1.jpg", "g112-11_at_10-30-05.jpg", "g112-11_at_10-30-05_2.jpg",
                                    "g112-11_at_10-30-05_3.jpg"}));
    EXPECT_EQ(reports(), QStringList({shots() + "g112-11_at_10-30-05.jpg", shots() + "g112-11_at_10-30-05_2.jpg",
                                      shots() + "g112-11_at_10-30-05_3.jpg", shots() + "g1.jpg", shots() + "g1.jpg"}));
}

TEST_F(SnapMemberTest, RefusedKindsNamesAndFailedWrites) {
    PlotObj("OBUTTON.b1=10,90");
    PlotObj("OPLOT.g1=50,90");
    session().snapFile = "before.jpg";
    // A button cannot be pictured, and the last snapshot name stays "before.jpg" through all three
    // failures.
    PlotObj("b1.SNAP");
    // The dated suffix is added before the name with ".." is refused, so nothing is written.
    PlotObj("g1.SNAP=../../escape");
    // A missing subfolder is not made, so the save fails and is reported with its full path.
    PlotObj("g1.SNAP=missing/dir/x");
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(session().snapFile.read(), "before.jpg");
    const QString failed = shots() + "missing/dir/x12-11_at_10-30-05.jpg";
    EXPECT_EQ(reports(), QStringList({"Object Snapshot error occured",
                                      "Snapshot name not allowed: ../../escape12-11_at_10-30-05.jpg",
                                      "Failed to save the picture to the file: '" + failed + "'"}));
    EXPECT_TRUE(panel2().contains("Failed to save the picture")) << panel2().toStdString();
}

TEST_F(SnapMemberTest, GaugesAndMetersSnapLabelsDoNot) {
    PlotObj("OGAUGE.gauge1=10,90");
    PlotObj("OMETER.m1=50,90");
    PlotObj("OLABEL.lbl=10,40");
    PlotObj("gauge1.SNAP");
    const QImage back(shots() + "gauge112-11_at_10-30-05.jpg");
    EXPECT_EQ(back.size(), controlWidget(entry(1).Ctl)->size());
    EXPECT_EQ(session().snapFile.read(), "gauge112-11_at_10-30-05.jpg");
    PlotObj("m1.SNAP");
    EXPECT_TRUE(QFile::exists(shots() + "m112-11_at_10-30-05.jpg"));
    PlotObj("OGAUGE.g2=50,40");
    PlotObj("g*.SNAP"); // the first selected only, in a file of its own within the second
    EXPECT_FALSE(QFile::exists(shots() + "g212-11_at_10-30-05.jpg"));
    // gauge1 was created before g2, so "g*" takes it again, and its second file this second gets
    // "_2".
    EXPECT_EQ(session().snapFile.read(), "gauge112-11_at_10-30-05_2.jpg");
    const QStringList taken = {shots() + "gauge112-11_at_10-30-05.jpg", shots() + "m112-11_at_10-30-05.jpg",
                               shots() + "gauge112-11_at_10-30-05_2.jpg"};
    EXPECT_EQ(reports(), taken);
    PlotObj("lbl.SNAP");
    // The label is refused and no fourth file appears.
    EXPECT_EQ(files().size(), 3);
    EXPECT_EQ(reports(), taken + QStringList({"Object Snapshot error occured"}));
}

} // namespace
