/*
 * Exercises the members that change the items and text of list, drop-down, static text, text,
 * label and button objects through PlotObj lines. Results are read back with the control helpers
 * and the entry's Value. Lists come from a helper whose extra fields become the items. Before each
 * test the program gets a folder with a Macro subfolder, where list-file tests write the ZMT file
 * named after the start-up macro. Errors are checked through the reports the fixture collects.
 */
#include "ObjectsFixture.h"
#include "TestSupport.h"
#include "core/Globals.h"
#include "documents/ObjectBlock.h"
#include "documents/PlotFileGather.h"
#include "macro/MacroValues.h"
#include "objects_runtime/ObjectControls.h"
#include "state/Session.h"
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

class ListMembersTest : public ObjectsFixture {
protected:
    // List-file tests write plot.ZMT into this Macro folder, where it is found from StartUpMac.
    void SetUp() override {
        ObjectsFixture::SetUp();
        app_ = testsupport::homeDir() + "/app";
        QDir().mkpath(app_ + "/Macro");
        session().AppPath = app_;
    }
    QListWidget* list(const QString& items = {}) {
        // Items given here follow four empty fields, as the sixth and later fields of the OLIST
        // line; the control returned is the newest entry's.
        PlotObj("OLIST.lst=50,80,,,," + items);
        return qobject_cast<QListWidget*>(entry(table().ObjCount).Ctl.data());
    }
    static QStringList items(QObject* ctl) {
        QStringList out;
        for (int i = 0; i < controlItemCount(ctl); ++i) out << controlItemText(ctl, i);
        return out;
    }
    QString app_;
};

TEST_F(ListMembersTest, IndexSelectsFromOne) {
    QListWidget* l = list("a,b,c");
    // INDEX counts from 1, so 2 selects row 1 and makes the value "b".
    PlotObj("lst.INDEX=2");
    EXPECT_EQ(l->currentRow(), 1);
    EXPECT_EQ(entry(1).Value.read().toText(), "b");
    // Zero, or text that is not a number, clears the selection and the value. A number past the
    // last item is reported.
    for (const char* line : {"lst.I=0", "lst.I=x"}) {
        PlotObj("lst.I=2");
        PlotObj(line);
        EXPECT_EQ(controlSelectedIndex(l), -1) << line;
        EXPECT_EQ(entry(1).Value.read().toText(), "") << line;
    }
    PlotObj("lst.I=4");
    EXPECT_EQ(reports(), QStringList{"Object Error: lst.I=4"});
}

TEST_F(ListMembersTest, ListTakesNumbersAsWritten) {
    QListWidget* l = list();
    // LIST replaces the items with the numbers found, skipping "x", and selects the first. A
    // leading blank is kept as written. A line with no number at all is reported.
    PlotObj("lst.LIST=1,2,x,3");
    EXPECT_EQ(items(l), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(controlSelectedIndex(l), 0);
    PlotObj("lst.LIST=1, 2");
    EXPECT_EQ(items(l), (QStringList{"1", " 2"}));
    PlotObj("lst.LIST=x");
    EXPECT_EQ(reports(), QStringList{"Object Error: lst.LIST=x"});

    PlotObj("ODROP.dd=10,10");
    QObject* dd = entry(2).Ctl;
    // On a drop-down, the last number given becomes the text shown and the value.
    PlotObj("dd.LIST=4,5");
    EXPECT_EQ(controlText(dd), "5");
    EXPECT_EQ(entry(2).Value.read().toText(), "5");
}

TEST_F(ListMembersTest, AddTakesTheParameterTextWhole) {
    QListWidget* l = list();
    // ADD takes everything after the first '=' as one item, commas and further '=' included. With
    // no '=', the member text itself is added. Each added item is selected and becomes the value.
    PlotObj("lst.ADD=a,b");
    PlotObj("lst.A=lst.A=x");
    PlotObj("lst.ADD");
    EXPECT_EQ(items(l), (QStringList{"a,b", "lst.A=x", "lst.ADD"}));
    EXPECT_EQ(controlSelectedIndex(l), 2);
    EXPECT_EQ(entry(1).Value.read().toText(), "lst.ADD");

    PlotObj("ODROP.dd=10,10");
    QObject* dd = entry(2).Ctl;
    // A drop-down holding 1000 items drops its first ("0") to take a new one, which it then shows.
    for (int i = 0; i < 1000; ++i) addControlItem(dd, QString::number(i));
    PlotObj("dd.A=new");
    EXPECT_EQ(controlItemCount(dd), 1000);
    EXPECT_EQ(controlItemText(dd, 0), "1");
    EXPECT_EQ(controlText(dd), "new");
}

// Counts how often the list asks for an item's size.
class MeasuringDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Counts each size request; the counter is mutable because sizeHint is const.
        ++measured;
        return QStyledItemDelegate::sizeHint(option, index);
    }
    mutable int measured = 0;
};

// A controller that feeds a list thousands of items is kept up with: an
// item added to or chosen in a full list is shown without every other item
// being measured again.
TEST_F(ListMembersTest, AFullListTakesItemsWithoutMeasuringThemAll) {
    QListWidget* l = list();
    for (int i = 0; i < 5000; ++i) addControlItem(l, QString::number(i));
    auto* delegate = new MeasuringDelegate(l);
    l->setItemDelegate(delegate);
    // Laying the items out once measures them all, so the counter is reset before the lines under
    // test.
    l->doItemsLayout();
    delegate->measured = 0;
    PlotObj("lst.ADD=new");
    PlotObj("lst=other");
    EXPECT_EQ(controlItemCount(l), 5000);
    EXPECT_EQ(controlText(l), "other");
    // Fewer than 100 size requests means neither line measured the whole list again; the count
    // staying at 5000 shows the add made room rather than growing the list.
    EXPECT_LT(delegate->measured, 100);
}

TEST_F(ListMembersTest, InsertAndRemoveKeepANeighbourSelected) {
    QListWidget* l = list("a,b,c");
    PlotObj("lst.I=2");
    // INSERT puts the item before the selected one and keeps that one selected.
    PlotObj("lst.INSERT=x");
    EXPECT_EQ(items(l), (QStringList{"a", "x", "b", "c"}));
    EXPECT_EQ(entry(1).Value.read().toText(), "b");
    PlotObj("lst.R=2");
    PlotObj("lst.I=2");
    // A bare R removes the selected item and selects the one after it. Removing the last item
    // selects the one before, and an emptied list has no selection.
    PlotObj("lst.R");
    EXPECT_EQ(items(l), (QStringList{"a", "c"}));
    EXPECT_EQ(controlText(l), "c");
    PlotObj("lst.R=2");
    EXPECT_EQ(controlText(l), "a");
    PlotObj("lst.R");
    EXPECT_EQ(controlItemCount(l), 0);
    EXPECT_EQ(controlSelectedIndex(l), -1);
    EXPECT_TRUE(reports().isEmpty());
    // R or INSERT on an empty list, and R on a button, are each reported.
    PlotObj("lst.R");
    PlotObj("lst.INSERT=y");
    PlotObj("OBUTTON.b1=1,1");
    PlotObj("b1.R=1");
    EXPECT_EQ(reports(), (QStringList{"Object Error: lst.R", "Object Error: lst.INSERT=y", "Object Error: b1.R=1"}));
}

// A position beyond what an item number can be is refused as outside the
// items, not read as another item's number.
TEST_F(ListMembersTest, PositionsBeyondTheNumbersAreOutsideTheItems) {
    QListWidget* l = list("a,b,c");
    PlotObj("lst.I=2");
    // 4294967297 is 2 to the 32nd plus one and 4294967296 is 2 to the 32nd; cut to 32 bits they
    // would read as items 1 and 0. Each is refused, leaving the items and the selection of "b" as
    // they were.
    PlotObj("lst.R=4294967297");
    PlotObj("lst.I=4294967297");
    PlotObj("lst.I=4294967296");
    EXPECT_EQ(items(l), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(controlText(l), "b");
    EXPECT_EQ(reports(), (QStringList{"Object Error: lst.R=4294967297", "Object Error: lst.I=4294967297",
                                      "Object Error: lst.I=4294967296"}));
}

TEST_F(ListMembersTest, AddFromTheListFile) {
    session().StartUpMac = "plot.zmc";
    QFile f(app_ + "/Macro/plot.ZMT");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A heading matches without regard to case, and only the first tab-separated column is taken.
    // A heading with a leading blank is not matched. A later block under the same heading adds its
    // items up to the end of the file.
    f.write("Fruits:\r\napple\tred\r\npear\r\nEndlist\r\n Fruits:\r\nfig\r\nENDLIST\r\nFruits:\r\nplum\r\n");
    f.close();
    QListWidget* l = list("old");
    // The file's items replace "old", and the first is selected.
    PlotObj("lst.ADD=fruits:table");
    EXPECT_EQ(items(l), (QStringList{"apple", "pear", "plum"}));
    EXPECT_EQ(entry(1).Value.read().toText(), "apple");
    // A heading not in the file is reported, and so is a macro name that leads out of the macro
    // folder.
    PlotObj("lst.ADD=nuts:table");
    // The default macro's name cannot take the list file out of the macro folder.
    session().StartUpMac = "../../x.zmc";
    PlotObj("lst.ADD=fruits:table");
    EXPECT_EQ(reports(), (QStringList{"Object Error: lst.ADD=nuts:table", "Object Error: lst.ADD=fruits:table"}));
}

TEST_F(ListMembersTest, StaticTextGrowsAsALog) {
    PlotObj("OSTEXT.st=10,90");
    PlotObj("st="); // it begins showing its name
    ObjRec& r = entry(1);
    QObject* st = r.Ctl;
    // ADD appends to a static text, showing \n as CR LF while the value keeps \n as written.
    PlotObj("st.ADD=first\\n");
    PlotObj("st.ADD=second");
    EXPECT_EQ(controlShownText(st), "first\r\nsecond");
    EXPECT_EQ(r.Value.read().toText(), "first\\nsecond");
    PlotObj("st.ADD=" + QString(33000, 'z'));
    // Text added past 30000 characters is cut so that 30000 are shown.
    EXPECT_EQ(controlShownText(st).size(), 30000);
}

TEST_F(ListMembersTest, StaticTextAddsTheListFileAndOtherKindsStayAsTheyAre) {
    session().StartUpMac = "plot.zmc";
    QFile f(app_ + "/Macro/plot.ZMT");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Fruits:\r\napple\r\npear\r\nEndlist\r\n");
    f.close();
    PlotObj("OSTEXT.st=10,90,,,log");
    PlotObj("OTEXT.t1=10,50,,,t");
    PlotObj("OLABEL.lbl=10,30,,,l");
    // From the list file, each item is appended after the existing "log", each with its own line
    // end.
    PlotObj("st.ADD=fruits:table");
    EXPECT_EQ(controlShownText(entry(1).Ctl), "logapple\r\npear\r\n");
    // Read back, the log gives what it shows.
    EXPECT_EQ(entry(1).Value.read().toText(), "logapple\\npear\\n");
    // ADD changes neither a text nor a label and reports nothing.
    PlotObj("t1.ADD=x");
    PlotObj("lbl.ADD=x");
    EXPECT_EQ(controlShownText(entry(2).Ctl), "t");
    EXPECT_EQ(controlShownText(entry(3).Ctl), "l");
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

TEST_F(ListMembersTest, NamedClear) {
    PlotObj("OBUTTON.b1=1,1");
    // CLEAR with a parameter gives a button that caption, and CLR with none empties it.
    PlotObj("b1.CLEAR=Go");
    auto* b = qobject_cast<QPushButton*>(entry(1).Ctl.data());
    EXPECT_EQ(b->text(), "Go");
    PlotObj("b1.CLR");
    EXPECT_EQ(b->text(), "");
    PlotObj("ODROP.dd=10,10,,,,a,b");
    // The wildcard d* reaches the drop-down, which loses its items and its value. oBack takes
    // CLEAR without a report, and an unknown name gives two reports.
    PlotObj("d*.CLEAR");
    EXPECT_EQ(controlItemCount(entry(2).Ctl), 0);
    EXPECT_EQ(entry(2).Value.read().toText(), "");
    PlotObj("oBack.CLEAR");
    EXPECT_TRUE(reports().isEmpty());
    PlotObj("x.CLEAR");
    EXPECT_EQ(reports(), (QStringList{" Plot Object x not defined", " Plot Object type x or function CLEAR not defined"}));
}

// A text emptied by CLEAR reads back empty, as it shows, and is not written
// back into a saved plot or a built macro from its former value.
TEST_F(ListMembersTest, ClearedTextsReadBackAsShown) {
    PlotObj("OTEXT.t1=10,90");
    PlotObj("OSTEXT.st=10,70");
    PlotObj("OLABEL.lbl=10,50");
    for (const char* name : {"t1", "st", "lbl"}) {
        PlotObj(QString(name) + "=Hello");
        PlotObj(QString(name) + ".CLEAR");
        QString token = name;
        // Each cleared text reads back empty through macValues as well as through its control and
        // its value.
        EXPECT_EQ(macValues(token), "") << name;
    }
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(controlShownText(entry(i).Ctl), "") << i;
        EXPECT_EQ(entry(i).Value.read().toText(), "") << i;
    }
    // Gathering the object block and building a macro from it must not bring "Hello" back.
    EXPECT_FALSE(BuildObj(gatherObjectBlock(true), true).text.contains("Hello"));
    // A button reads back the caption CLEAR gives it.
    PlotObj("OBUTTON.b1=1,1");
    PlotObj("b1=Start");
    PlotObj("b1.CLEAR=Go");
    QString token = "b1";
    // A button cleared with a caption reads back that caption; cleared with none, its value is
    // empty.
    EXPECT_EQ(macValues(token), "Go");
    PlotObj("b1.CLR");
    EXPECT_EQ(entry(4).Value.read().toText(), "");
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

} // namespace
