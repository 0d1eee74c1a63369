// Loading an object into the editor: its geometry, visibility, texts and
// property list, the plug-in's own names, and indexes that hold no object.
#include "EditorFixture.h"
#include "core/ErrorLog.h"
#include "objects/PlugInStubs.h"
#include "objects_runtime/ObjectControls.h"
#include <QCheckBox>
#include <QListWidget>
#include <stdexcept>

namespace {

// A plug-in that names its properties from a list: numbers 0 to the list's
// last, "" for a number it skips; a number it fails on throws.
class NamingPlugIn : public QObject, public PlugInStubs {
    Q_OBJECT
    Q_INTERFACES(POCXControl)
public:
    // With failAt left at -1, no number from 0 up throws, so the plug-in names every number.
    NamingPlugIn(QStringList names, int failAt = -1) : names_(std::move(names)), failAt_(failAt) {}
    // Each number the editor asked for, in order, so a test can check the walk: four names give
    // {0, 1, 2, 3}.
    std::vector<int> asked;
    // Returns the highest number, not the count: {"a", "", "c", "d"} gives 3.
    std::int16_t GetControlPropNumber() override { return std::int16_t(names_.size() - 1); }
    QString GetControlPropName(std::int16_t number) override {
        // The number is recorded before any throw, so the one the plug-in fails on is counted too.
        asked.push_back(number);
        if (number == failAt_) throw std::runtime_error("the plug-in failed");
        // A "" entry stands for a skipped number, which the editor leaves out of its list; value()
        // also gives "" for a number past the list.
        return names_.value(number);
    }

private:
    QStringList names_;
    int failAt_;
};

class LoadObjectTest : public EditorFixture {
protected:
    QStringList properties() {
        QStringList out;
        for (int i = 0; i < editor().drpProps->count(); ++i) out << editor().drpProps->item(i)->text();
        return out;
    }
    // The list's base colour: yellow (255, 255, 0) for a built-in type, green for a plug-in, as
    // the tests expect.
    QColor listColour() { return editor().drpProps->palette().color(QPalette::Base); }
    QColor tipColour() { return editor().txtobjectTip->palette().color(QPalette::Base); }
    // The geometry boxes in order, each shown to one decimal place: 12.34 shows "12.3" and 80
    // shows "80.0"; box 2 holds the record's Width.
    QStringList geometry() {
        QStringList out;
        for (QLineEdit* box : editor().txtObj) out << box->text();
        return out;
    }
    // The plug-in is parented to the main window, so Qt deletes it with that window. Each call
    // appends a record at ObjCount + 1, whose control is the plug-in itself; on an empty table the
    // first call fills index 1.
    NamingPlugIn* addPlugIn(const QString& name, NamingPlugIn* plugIn) {
        plugIn->setParent(&main());
        ObjRec& r = objectAt(++objectTable().ObjCount);
        r.Name = name;
        r.OType = "POCX:DIAL_OBJ";
        r.Ctl = plugIn;
        return plugIn;
    }
};

// Selector rows 0 to 7 are the fixed entries, so object 1 is row 8. Value is emptied first so that
// the load must fill it back with the caption "Go".
TEST_F(LoadObjectTest, AButtonShowsItsPlaceVisibilityAndYellowListAndKeepsItsCaption) {
    feed("!POBJ OBUTTON.b1=12.34,80,15,5,Go\r");
    objectAt(1).Value = Value();
    setControlTip(objectAt(1).Ctl, "press me");
    frmObjSet& e = editor();
    e.show();
    pick(8);
    EXPECT_EQ(geometry(), (QStringList{"12.3", "80.0", "15.0", "5.0"}));
    EXPECT_TRUE(e.chkVisible->isChecked());
    EXPECT_EQ(e.txtObjName->text(), "b1");
    EXPECT_EQ(e.txtTT->text(), "press me");
    EXPECT_EQ(properties(), (QStringList{"Text", "Font"}));
    EXPECT_EQ(listColour(), QColor(255, 255, 0));
    EXPECT_EQ(tipColour(), QColor(255, 255, 0));
    EXPECT_TRUE(e.FrmObjOCX->isVisibleTo(&e));
    EXPECT_EQ(e.drpProps->currentRow(), 0);
    EXPECT_EQ(objectAt(1).Value.read().toText(), "Go");
    EXPECT_EQ(e.editorLoading, kFalse);
    EXPECT_EQ(e.focusWidget(), e.txtObj[0]);

    // The control is hidden, then picked away and back, so that the box is read again from the
    // control.
    setControlVisible(objectAt(1).Ctl, false);
    pick(0);
    pick(8);
    EXPECT_FALSE(e.chkVisible->isChecked());
}

// The type match is case-sensitive: "POBJ:ometer" lists no properties, yet the width from the
// record still shows.
TEST_F(LoadObjectTest, EachTypeListsItsPropertiesInOrder) {
    const struct {
        QString type;
        QStringList entries;
    } cases[] = {
        {"POBJ:OMETER", {"Scale Min.", "Scale Max.", "Alarm Min.", "Alarm Max."}},
        {"POBJ:OGAUGE", {"Scale Min.", "Scale Max.", "Alarm Min.", "Alarm Max."}},
        {"POBJ:OPLOT", {"YMin", "YMax", "XMin", "XMax", "YLabel", "XLabel", "Channel", "Redraw", "Grid"}},
        {"POBJ:OTEXT", {"Text", "Font", "Text Color", "Back Color"}},
        {"POBJ:OSTEXT", {"Text", "Font", "Text Color", "Back Color", "Add", "Clear"}},
        {"POBJ:OLABEL", {"Text", "Font", "Text Color", "Back Color", "Border"}},
        {"POBJ:OBANNER", {"Text", "Font", "Text Color", "Back Color", "Speed"}},
        {"POBJ:OCHECK", {"Value", "Text ", "Font", "Text Color", "Back Color"}},
        {"POBJ:OLIST", {"Add", "Font", "Remove", "Clear", "Index", "Count"}},
        {"POBJ:ODROP", {"Add", "Font", "Clear"}},
        {"POBJ:OHSLIDER", {"Min", "Max", "Value"}},
        {"POBJ:OVSLIDER", {"Min", "Max", "Value"}},
        {"POBJ:OHBAR", {"Max", "Value"}},
        {"POBJ:OVBAR", {"Max", "Value"}},
        {"POBJ:OIMAGE", {"Image", "Border", "Clear"}},
        {"POBJ:OIMGBUT", {"Image0", "Image1", "Value", "Border", "Clear"}},
        {"POBJ:ometer", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        // A record without a control: what comes from the record still shows.
        setObjectActions({{"x", "", "", c.type}});
        objectAt(1).Width = 7;
        editor().load_names();
        pick(8);
        EXPECT_EQ(properties(), c.entries);
        EXPECT_EQ(editor().txtObj[2]->text(), "7.0");
        EXPECT_EQ(listColour(), QColor(255, 255, 0));
    }
}

// The load enables a disabled list or drop-down, and moves the selector to row index + 7: row 8
// for object 1, row 9 for object 2.
TEST_F(LoadObjectTest, ListsAndDropDownsAreEnabledByTheLoad) {
    feed("!POBJ OLIST.l1=10,90,20,20\r!POBJ ODROP.d1=40,90,20,5\r");
    for (int i : {1, 2}) setControlEnabled(objectAt(i).Ctl, false);
    for (int i : {1, 2}) {
        editor().Load_object(i);
        EXPECT_TRUE(controlWidget(objectAt(i).Ctl)->isEnabled());
        EXPECT_EQ(editor().drpObjects->currentIndex(), i + 7);
    }
}

// Row 8 is the plug-in and row 9 the meter; the meter's yellow shows that each load sets the
// colour again rather than keeping the plug-in's green.
TEST_F(LoadObjectTest, APlugInListsTheNamesItGivesInGreenAndTheNextTypeIsYellowAgain) {
    NamingPlugIn* dial = addPlugIn("d1", new NamingPlugIn({"a", "", "c", "d"}));
    ObjRec& meter = objectAt(++objectTable().ObjCount);
    meter.Name = "m1";
    meter.OType = "POBJ:OMETER";
    editor().load_names();
    pick(8);
    EXPECT_EQ(dial->asked, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(properties(), (QStringList{"a", "c", "d"}));
    EXPECT_EQ(listColour(), QColor(0, 255, 0));
    EXPECT_EQ(tipColour(), QColor(0, 255, 0));
    pick(9);
    EXPECT_EQ(properties(), (QStringList{"Scale Min.", "Scale Max.", "Alarm Min.", "Alarm Max."}));
    EXPECT_EQ(listColour(), QColor(255, 255, 0));
}

// The plug-in throws at number 1. The "a" gathered before the throw stays, the exception does not
// leave the load, no error is left pending, and editorLoading is back to kFalse.
TEST_F(LoadObjectTest, APlugInThatFailsKeepsTheNamesGatheredAndTheLoadGoesOn) {
    addPlugIn("d1", new NamingPlugIn({"a", "b", "c"}, 1));
    editor().load_names();
    pick(8);
    EXPECT_EQ(properties(), QStringList{"a"});
    EXPECT_EQ(editor().drpProps->currentRow(), 0);
    EXPECT_EQ(editor().editorLoading, kFalse);
    EXPECT_TRUE(session().pendingError.isEmpty());
}

// "(ER)" shows as a line break, and "(PATH)" as the folder of CommonDialog2's file with its slash:
// "/macros/here/plot.zmc" gives "/macros/here/".
TEST_F(LoadObjectTest, CodeAndUpdateValueShowLinesAndTheMacroFolder) {
    session().CommonDialog2.FileName = "/macros/here/plot.zmc";
    feed("!POBJ OBUTTON.b1=10,90\r");
    objectAt(1).Code = KeptText{"!A(ER)!B (PATH)x"};
    objectAt(1).UpdateText = KeptText{"(PATH)u.txt"};
    pick(8);
    EXPECT_EQ(editor().txtObjCode->toPlainText(), "!A\n!B /macros/here/x");
    EXPECT_EQ(editor().txtObjUpdate->text(), "/macros/here/u.txt");
    EXPECT_TRUE(editor().txtObjCode->isVisibleTo(editor().frmCode));
}

// Index 0 moves the selector to the separator, row 7. It refills the shared boxes from the globals
// and the session, but leaves the object name box as typed and hides the object page.
TEST_F(LoadObjectTest, IndexZeroMovesToTheSeparatorAndRefreshesOnlyTheCommonBoxes) {
    feed("!POBJ OBUTTON.b1=10,90\r");
    frmObjSet& e = editor();
    pick(8);
    e.txtObjName->setText("kept");
    G().oAnalogCode = KeptText{"!NEW"};
    G().PTimerTag[0] = KeptText{"!T"};
    session().PPerX = 70;
    // ObjIndex is set to 0 as well, so the load runs with the table's index matching its argument.
    objIndex() = 0;
    e.Load_object(0);
    EXPECT_EQ(e.drpObjects->currentIndex(), 7);
    EXPECT_EQ(e.txtoAnalogCode->toPlainText(), "!NEW");
    EXPECT_EQ(e.txtTimer0->toPlainText(), "!T");
    EXPECT_EQ(e.txtPPERX->text(), "70");
    EXPECT_EQ(e.txtObjName->text(), "kept");
    EXPECT_FALSE(e.FrmObjOCX->isVisibleTo(&e));
}

// The editor's own load of an object the selector does not list yet: the
// selector stays where it stands, and the object's fields load all the same.
TEST_F(LoadObjectTest, AnObjectNotYetListedLoadsUnderTheRowShown) {
    frmObjSet& e = editor();
    // With no objects, load_names() gives only the 8 fixed rows; the record added after it is
    // never listed.
    e.load_names();
    setObjectActions({{"m1", "", "", "POBJ:OMETER"}});
    objectAt(1).Width = 7;
    e.Load_object(1);
    EXPECT_EQ(e.drpObjects->count(), 8);
    EXPECT_EQ(e.drpObjects->currentIndex(), 0);
    // The page that row 0 showed stays the only one shown, and the code frame stays hidden.
    EXPECT_EQ(shownPages(), QStringList{"oTimer"});
    EXPECT_FALSE(e.frmCode->isVisibleTo(&e));
    EXPECT_EQ(e.txtObjName->text(), "m1");
    EXPECT_EQ(e.txtObj[2]->text(), "7.0");
    EXPECT_EQ(properties(), (QStringList{"Scale Min.", "Scale Max.", "Alarm Min.", "Alarm Max."}));
    EXPECT_EQ(e.drpProps->currentRow(), 0);
}

// Index 2 lies past ObjCount, which is 1, and 600 and -20 lie outside the table. ObjIndex still
// takes each index, but the boxes, the selector and the object page are left as they were.
TEST_F(LoadObjectTest, AnIndexThatHoldsNoObjectLoadsNothingAndThrowsNothing) {
    feed("!POBJ OBUTTON.b1=10,90\r");
    frmObjSet& e = editor();
    pick(8);
    e.txtObjName->setText("kept");
    for (int index : {2, 600, -20}) {
        SCOPED_TRACE(index);
        EXPECT_NO_THROW(e.Load_object(index));
        EXPECT_EQ(objIndex(), index);
        EXPECT_EQ(e.txtObjName->text(), "kept");
        EXPECT_EQ(e.drpObjects->currentIndex(), 8);
        EXPECT_FALSE(e.FrmObjOCX->isVisibleTo(&e));
    }
}

} // namespace

#include "LoadObjectTest.moc"
