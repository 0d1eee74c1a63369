// The property list and its value editors: what a pick shows, what Enter,
// Esc, the check box and the plug-in lists send, and the apply step with its
// arrows, name checks and delete.
#include "EditorFixture.h"
#include "MachinePins.h"
#include "TestSupport.h"
#include "objects/PlugInStubs.h"
#include "objects_runtime/ControlReadBack.h"
#include "objects_runtime/ObjectDrag.h"
#include "objects_runtime/ObjectControls.h"
#include "core/MediaFiles.h"
#include "documents/DataLog.h"
#include "documents/ObjectBlock.h"
#include "documents/PlotFileGather.h"
#include "objects/CustomColors.h"
#include "plot/Page.h"
#include "platform/Prompts.h"
#include "platform/Sound.h"
#include "shared/Units.h"
#include "state/Session.h"
#include <QCheckBox>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QMouseEvent>
#include <QFile>
#include <QFileSystemModel>
#include <QListView>
#include <QTabWidget>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <stdexcept>

namespace {

// A plug-in whose answers the test sets.
class AnsweringPlugIn : public QObject, public PlugInStubs {
    Q_OBJECT
    Q_INTERFACES(POCXControl)
public:
    int kind = 0;
    QString list, value, tip = "a tip";
    bool tipFails = false;
    std::vector<std::pair<QString, QString>> set;
    std::vector<int> numbers;
    std::int16_t GetControlPropNumber() override { return 0; }
    QString GetControlPropName(std::int16_t) override { return "Prop"; }
    std::int16_t GetType(const QString&) override { return std::int16_t(kind); }
    QString GetPropList(const QString&) override { return list; }
    QString getcontrolprop(const QString&) override { return value; }
    QString GetControlPropTip(const QString&) override {
        if (tipFails) throw std::runtime_error("no tip");
        return tip;
    }
    std::int16_t setcontrolprop(const QString& name, const QString& v) override {
        set.emplace_back(name, v);
        return 0;
    }
    void setcontrolnum(std::int16_t n) override { numbers.push_back(n); }
    // Runs while the plug-in's own editor would be open; it may take the
    // plug-in away, so nothing of this is touched once it has run.
    std::function<void()> whileEditing;
    QString EditSpecial(const QString&) override {
        if (const auto step = whileEditing) step();
        return "chosen";
    }
};

class PropertyEditTest : public EditorFixture {
protected:
    void pickProperty(const QString& name) {
        QListWidget* list = editor().drpProps;
        const auto found = list->findItems(name, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        list->setCurrentRow(-1);
        list->setCurrentItem(found.first());
    }
    AnsweringPlugIn* addPlugIn(const QString& name, const QString& extra = {}) {
        auto* plugIn = new AnsweringPlugIn;
        plugIn->setParent(&main());
        ObjRec& r = objectAt(++objectTable().ObjCount);
        r.Name = name;
        r.OType = "POCX:DIAL_OBJ";
        r.Extra = extra;
        r.Ctl = plugIn;
        editor().load_names();
        return plugIn;
    }
    void key(QWidget* box, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(box, k, m); }
};

struct PickCase {
    const char* line;
    std::function<void(ObjRec&)> setUp;
    const char* property;
    const char* shown;
    bool special;
};

TEST_F(PropertyEditTest, APickShowsThePropertysValueInItsEditor) {
    const PickCase cases[] = {
        {"!POBJ OMETER.m1=10,90\r", [](ObjRec& r) { r.Lim1 = 0; }, "Scale Min.", "0", false},
        {"!POBJ OGAUGE.g1=10,90\r", [](ObjRec& r) { r.Lim1 = 0; }, "Scale Min.", "0", false},
        {"!POBJ OPLOT.p1=10,90,20,20\r", [](ObjRec& r) { r.Lim2 = -123456; }, "YMin", "A", false},
        {"!POBJ OPLOT.p1=10,90,20,20\r", [](ObjRec& r) { r.Lim2 = 5.5; }, "YMin", "5.5", false},
        {"!POBJ OTEXT.t1=10,90\r", [](ObjRec& r) { r.Value = Value(QString("ab\r\ncd")); }, "Text", "ab\\ncd", false},
        {"!POBJ OLABEL.l1=10,90\r",
         [](ObjRec& r) {
             QFont f("Arial");
             f.setBold(true);
             setControlFontFace(r.Ctl, f);
             r.FontSize = 12;
         },
         "Font", "Arial,12,1,0", true},
        {"!POBJ OHBAR.h1=10,90,15,3,0.1,0.05\r", [](ObjRec&) {}, "Max", "0.1", false},
        {"!POBJ OHBAR.h1=10,90,15,3,0.1,0.05\r", [](ObjRec&) {}, "Value", "0.05", false},
        {"!POBJ OIMGBUT.i1=10,90\r",
         [](ObjRec& r) { r.ImagePath = session().AppPath + "/MEDIA/x.gif"; }, "Image0", "x.gif", true},
        {"!POBJ OIMAGE.i1=10,90\r", [](ObjRec& r) { r.ImagePath = "pics/a.jpg"; }, "Image", "pics/a.jpg", true},
        {"!POBJ OIMAGE.i1=10,90\r", [](ObjRec& r) { r.ImagePath = "/else/b.jpg"; }, "Image", "/else/b.jpg", true},
        {"!POBJ OIMAGE.i1=10,90\r", [](ObjRec& r) { r.ImagePath.clear(); }, "Image", "", true},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.property);
        feed("!POBJ Clear\r");
        feed(c.line);
        c.setUp(objectAt(1));
        pick(8);
        pickProperty(c.property);
        QLineEdit* box = c.special ? editor().txtSpecialObj : editor().txtObjText;
        EXPECT_TRUE(box->isVisibleTo(&editor()));
        EXPECT_EQ(box->text(), c.shown);
        EXPECT_EQ(editor().valueEdited, kFalse);
        EXPECT_EQ(editor().focusWidget(), box);
    }
    EXPECT_EQ(queued(), "");
}

// The selector's row is the name, "--" and the type: a name that holds "--"
// itself still finds its type's properties.
TEST_F(PropertyEditTest, AnObjectWhoseNameHoldsTwoDashesShowsAndTakesItsProperties) {
    feed("!POBJ OMETER.tank--1=10,90\r!POBJ OLABEL.a--b--c=10,50\r");
    ASSERT_EQ(objectTable().ObjCount, 2);
    pick(8);
    pickProperty("Scale Min.");
    EXPECT_TRUE(editor().txtObjText->isVisibleTo(&editor()));
    EXPECT_EQ(editor().txtObjText->text(), "0");
    EXPECT_EQ(editor().txtobjectTip->toPlainText(), "Sets the minimum range value");
    pick(9);
    pickProperty("Text");
    ASSERT_TRUE(editor().txtObjText->isVisibleTo(&editor()));
    editor().txtObjText->setText("hi");
    key(editor().txtObjText, Qt::Key_Return);
    drain();
    EXPECT_EQ(readControl(objectAt(2).Ctl).caption, "hi");
}

// A value that ends in "(;)" goes to the object as a line break, and the
// line waiting behind it still runs, instead of being taken into the value.
TEST_F(PropertyEditTest, AValueEndingInTheJoiningMarkLeavesTheLineBehindToRun) {
    feed("!POBJ OLABEL.l1=10,90\r");
    pick(8);
    pickProperty("Text");
    editor().txtObjText->setText("abc(;)");
    session().rawdatain.append(QString("!TITL after\r"));
    key(editor().txtObjText, Qt::Key_Return);
    drain();
    EXPECT_TRUE(MainForm().windowTitle().contains("after")) << MainForm().windowTitle().toStdString();
    EXPECT_FALSE(readControl(objectAt(1).Ctl).caption.contains("TITL"))
        << readControl(objectAt(1).Ctl).caption.toStdString();
}

TEST_F(PropertyEditTest, AMeterPickShowsItsTipAndAnEditOfItsLimitRedrawsWithoutALine) {
    feed("!POBJ OMETER.m1=10,90\r");
    pick(8);
    pickProperty("Scale Min.");
    EXPECT_EQ(editor().txtobjectTip->toPlainText(), "Sets the minimum range value");
    pickProperty("Scale Max.");
    editor().txtObjText->setText("200");
    key(editor().txtObjText, Qt::Key_Return);
    EXPECT_EQ(objectAt(1).Lim2, 200.f);
    EXPECT_EQ(queued(), "");
    EXPECT_EQ(editor().commitValue, frmObjSet::kNoCommit);

    // A limit the meter cannot hold is reported and leaves it as it was.
    for (const char* beyond : {"1e40", "-1e40"}) {
        editor().txtObjText->setText(beyond);
        prompts_.clearAsked();
        key(editor().txtObjText, Qt::Key_Return);
        ASSERT_EQ(prompts_.asked().size(), 1) << beyond;
        EXPECT_EQ(prompts_.asked()[0].text, "An error occurred. Please check setting");
        EXPECT_EQ(objectAt(1).Lim2, 200.f) << beyond;
    }

    // A limit a meter cannot hold would be written endless into a saved
    // plot, whose meter then could not be made again.
    prompts_.clearAsked();
    pickProperty("Alarm Min.");
    editor().txtObjText->setText("-1e39");
    key(editor().txtObjText, Qt::Key_Return);
    EXPECT_EQ(objectAt(1).Lim4, 0.f);
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_EQ(prompts_.asked()[0].text, "An error occurred. Please check setting");
}

TEST_F(PropertyEditTest, PlugInKindsOfferTheirChoicesTipsAndValues) {
    AnsweringPlugIn* p = addPlugIn("d1");
    p->kind = 3;
    p->list = "red,,green";
    p->value = "green";
    pick(8);
    pickProperty("Prop");
    QStringList items;
    for (int i = 0; i < editor().cboObjList->count(); ++i) items << editor().cboObjList->itemText(i);
    EXPECT_EQ(items, (QStringList{"red", "green"}));
    EXPECT_TRUE(p->set.empty()); // showing the value sends nothing back

    QStringList sixty;
    for (int i = 0; i < 60; ++i) sixty << QString("v%1").arg(i);
    p->list = sixty.join(',');
    pickProperty("Prop");
    EXPECT_EQ(editor().cboObjList->count(), 51);

    editor().txtobjectTip->setPlainText("kept");
    p->kind = 9;
    pickProperty("Prop");
    EXPECT_EQ(editor().txtobjectTip->toPlainText(), "kept");
    for (QWidget* w : std::initializer_list<QWidget*>{editor().txtObjText, editor().txtSpecialObj, editor().chkObjCheck,
                                                      editor().cboObjList, editor().cboObjListOnly})
        EXPECT_FALSE(w->isVisibleTo(&editor()));

    p->kind = 1;
    p->tip = "";
    pickProperty("Prop");
    EXPECT_EQ(editor().txtobjectTip->toPlainText(), "No Tip Available");
    editor().txtObjText->setText("hello");
    key(editor().txtObjText, Qt::Key_Return);
    ASSERT_FALSE(p->set.empty());
    EXPECT_EQ(p->set.back(), (std::pair<QString, QString>{"Prop", "hello"}));
    EXPECT_EQ(queued(), "");

    p->tipFails = true;
    editor().txtobjectTip->setPlainText("before");
    pickProperty("Prop");
    EXPECT_EQ(editor().txtobjectTip->toPlainText(), "before");
}

// A committed value sets the object at once, without a line through the
// queue, in either line mode; an unchanged one sets nothing.
TEST_F(PropertyEditTest, ACommitSetsTheObjectAtOnceOnlyForAChange) {
    const ColorValue red = 0x0000FF; // colour number 12
    feed("!POBJ OLABEL.l1=10,90\r");
    pick(8);
    editor().drpProps->clear();
    editor().drpProps->addItem("Back Color");
    editor().drpProps->setCurrentRow(0);
    // Nothing waiting: nothing is set, and the edit stays marked.
    editor().valueEdited = kTrue;
    session().rawdatain.append(QString("X\r"));
    editor().OK_Click();
    EXPECT_NE(readControl(objectAt(1).Ctl).backColor, red);
    EXPECT_EQ(editor().valueEdited, kTrue);
    editor().commitValue = "12";
    editor().OK_Click();
    EXPECT_EQ(readControl(objectAt(1).Ctl).backColor, red);
    EXPECT_EQ(queued(), "X\r");
    EXPECT_EQ(editor().valueEdited, kFalse);

    session().rawdatain.clear();
    for (const Flag framed : {kFalse, kTrue}) {
        SCOPED_TRACE(framed == kTrue ? "framed" : "plain");
        session().bracecheck = framed;
        feed("!POBJ Clear\r!POBJ OLABEL.l1=10,90\r");
        pick(8);
        pickProperty("Back Color");
        // The box shows what the label had at the pick: unchanged, it is not
        // sent again over what changed the label since.
        setControlBackColor(objectAt(1).Ctl, 0x00FF00);
        key(editor().txtSpecialObj, Qt::Key_Return);
        EXPECT_EQ(readControl(objectAt(1).Ctl).backColor, ColorValue(0x00FF00));
        editor().txtSpecialObj->setText("12");
        key(editor().txtSpecialObj, Qt::Key_Return);
        EXPECT_EQ(readControl(objectAt(1).Ctl).backColor, red);
        EXPECT_EQ(queued(), "");
    }
    session().bracecheck = kFalse;
}

// A value the object refuses is shown at once, and the object keeps what
// it had; the refused value is spent, not shown again at the next apply.
TEST_F(PropertyEditTest, AValueTheObjectRefusesIsShownAtOnce) {
    feed("!POBJ OLABEL.l1=10,90\r");
    pick(8);
    pickProperty("Back Color");
    setControlBackColor(objectAt(1).Ctl, 0x00FF00);
    prompts_.clearAsked();
    editor().txtSpecialObj->setText("&H1000000");
    key(editor().txtSpecialObj, Qt::Key_Return);
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_EQ(prompts_.asked()[0].text, "An error occurred. Please check setting");
    EXPECT_EQ(readControl(objectAt(1).Ctl).backColor, ColorValue(0x00FF00));
    EXPECT_EQ(queued(), "");
    prompts_.clearAsked();
    key(editor().txtObj[0], Qt::Key_Right);
    EXPECT_TRUE(prompts_.asked().empty());
}

// The value is the object's whole: a line end or a mark at which the input
// splits its lines starts no instruction of its own.
TEST_F(PropertyEditTest, AValueIsTakenWholeAndRunsNothingOfItsOwn) {
    feed("!POBJ OLABEL.l1=10,90\r");
    const QString title = MainForm().windowTitle();
    for (const char* value : {"a(;)!TITL x", "a(CR)!TITL x", "a(cr)!TITL x", "a\r!TITL x", "a\n!TITL x",
                              "a\r\n!TITL x", "a\t!TITL x"}) {
        SCOPED_TRACE(testsupport::visible(value).toStdString());
        pick(8);
        pickProperty("Text");
        editor().valueEdited = kTrue;
        editor().commitValue = QString::fromUtf8(value);
        editor().OK_Click();
        EXPECT_TRUE(readControl(objectAt(1).Ctl).caption.contains("!TITL x"))
            << testsupport::visible(readControl(objectAt(1).Ctl).caption).toStdString();
        EXPECT_EQ(queued(), "");
        drain();
        EXPECT_EQ(MainForm().windowTitle(), title);
    }
    // The same through the text box and its Enter.
    pick(8);
    pickProperty("Text");
    editor().txtObjText->setText("b(;)!TITL y");
    key(editor().txtObjText, Qt::Key_Return);
    EXPECT_EQ(readControl(objectAt(1).Ctl).caption, "b(;)!TITL y");
    drain();
    EXPECT_EQ(MainForm().windowTitle(), title);
}

// Enter in the text box sends what it holds, changed or not: the person may
// want the object set again to the value a line changed meanwhile.
TEST_F(PropertyEditTest, EnterInTheTextBoxSendsItsValueChangedOrNot) {
    feed("!POBJ OBUTTON.b1=10,90,,,Go\r");
    pick(8);
    pickProperty("Text");
    setControlCaption(objectAt(1).Ctl, "Changed");
    key(editor().txtObjText, Qt::Key_Return);
    EXPECT_EQ(readControl(objectAt(1).Ctl).caption, "Go");
    EXPECT_EQ(queued(), "");
}

// Up and Down in a value box walk the property list and stop at its ends.
TEST_F(PropertyEditTest, ArrowsInAValueBoxStopAtTheEndsOfThePropertyList) {
    feed("!POBJ OMETER.m1=10,90\r");
    pick(8);
    QListWidget* list = editor().drpProps;
    pickProperty("Scale Min.");
    key(editor().txtObjText, Qt::Key_Up);
    EXPECT_EQ(list->currentRow(), 0);
    key(editor().txtObjText, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 1);
    pickProperty("Alarm Max.");
    key(editor().txtObjText, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 3);
    EXPECT_EQ(queued(), "");
}

TEST_F(PropertyEditTest, APressOnTheCheckBoxFlipsAndSendsIt) {
    feed("!POBJ OPLOT.plot1=10,90,20,20\r");
    objectAt(1).Parm2 = Value(0.0);
    pick(8);
    pickProperty("Grid");
    ASSERT_FALSE(editor().chkObjCheck->isChecked());
    // A key is no press: the box goes on showing what the object has.
    QTest::keyClick(editor().chkObjCheck, Qt::Key_Space);
    EXPECT_FALSE(editor().chkObjCheck->isChecked());
    EXPECT_EQ(queued(), "");
    QTest::mousePress(editor().chkObjCheck, Qt::LeftButton);
    QTest::mouseRelease(editor().chkObjCheck, Qt::LeftButton);
    EXPECT_TRUE(editor().chkObjCheck->isChecked());
    EXPECT_EQ(objectAt(1).Parm2.toNumber(), 1.0);
    EXPECT_EQ(queued(), "");
}

TEST_F(PropertyEditTest, ACheckBoxObjectsValueShowsAsTheTick) {
    feed("!POBJ OCHECK.c1=10,90\r");
    pick(8);
    for (const double value : {1.0, 0.0, 1.0}) {
        objectAt(1).Value = Value(value);
        pickProperty("Value");
        EXPECT_TRUE(editor().chkObjCheck->isVisibleTo(&editor()));
        EXPECT_EQ(editor().chkObjCheck->isChecked(), value == 1.0) << value;
    }
    EXPECT_EQ(queued(), "");
}

// "Add" gives an empty box for the new item while the list keeps the focus;
// "Index", "Count" and "Remove" are for code: only their tips show.
TEST_F(PropertyEditTest, ListMembersForCodeShowOnlyTheirTips) {
    showActive();
    feed("!POBJ OSTEXT.s1=10,90,20,20\r");
    pick(8);
    editor().txtObjText->setText("stale");
    editor().drpProps->setFocus();
    pickProperty("Add");
    EXPECT_TRUE(editor().txtObjText->isVisibleTo(&editor()));
    EXPECT_EQ(editor().txtObjText->text(), "");
    EXPECT_EQ(editor().txtobjectTip->toPlainText(),
              "Adds a new value to the control. For scrolling text boxes (oSText), use \\n for new line.");
    EXPECT_EQ(editor().focusWidget(), editor().drpProps);

    feed("!POBJ Clear\r!POBJ OLIST.l1=10,90,20,20\r");
    pick(8);
    for (const char* name : {"Index", "Count", "Remove"}) {
        editor().txtobjectTip->clear();
        pickProperty(name);
        for (QWidget* w : std::initializer_list<QWidget*>{editor().txtObjText, editor().txtSpecialObj,
                                                          editor().chkObjCheck, editor().cboObjList,
                                                          editor().cboObjListOnly})
            EXPECT_FALSE(w->isVisibleTo(&editor())) << name;
        EXPECT_TRUE(editor().txtobjectTip->toPlainText().contains("objName." + QString(name)))
            << editor().txtobjectTip->toPlainText().toStdString();
    }
    EXPECT_EQ(queued(), "");
}

// A pick makes the picked object the one "(ME)" names in the area's click code.
TEST_F(PropertyEditTest, ThePickedObjectIsTheOneTheAreasClickCodeNames) {
    feed("!POBJ OBUTTON.a=10,90\r!POBJ OBUTTON.b=30,90\r");
    pick(9);
    pickProperty("Font");
    G().oBackCode = KeptText{"!BACK (ME)"};
    session().rawdatain.clear();
    Page* back = pages().PicBack;
    emit back->MouseUp(4, 0, back->width() * 0.5, back->height() * 0.5);
    EXPECT_EQ(queued(), "!BACK 2\r\n");
}

TEST_F(PropertyEditTest, EscRecallsTheValueThePickLoaded) {
    feed("!POBJ OBUTTON.b1=10,90,,,Go\r");
    pick(8);
    pickProperty("Text");
    QLineEdit* box = editor().txtObjText;
    box->setText("Stop");
    key(box, Qt::Key_Return);
    key(box, Qt::Key_Escape);
    EXPECT_EQ(box->text(), "Go");
    drain();
    EXPECT_EQ(readControl(objectAt(1).Ctl).caption, "Stop");
}

// A caption of two lines goes out as one line with "\n" in it, which the
// check box turns back into its two lines.
TEST_F(PropertyEditTest, ACheckBoxCaptionOfTwoLinesComesBackWholeFromAnUneditedEnter) {
    feed("!POBJ OCHECK.c1=10,90\r!POBJ c1.Text=ab\\ncd\r");
    ASSERT_EQ(readControl(objectAt(1).Ctl).caption, "ab\r\ncd");
    pick(8);
    pickProperty("Text ");
    EXPECT_EQ(editor().txtObjText->text(), "ab\\ncd");
    setControlCaption(objectAt(1).Ctl, "x");
    key(editor().txtObjText, Qt::Key_Return);
    EXPECT_EQ(readControl(objectAt(1).Ctl).caption, "ab\r\ncd");
}

// A value that could not be applied waits for its own property only: a pick
// of another property or object drops it.
TEST_F(PropertyEditTest, AValueThatFailedToApplyIsNotSentForAnotherPropertyOrObject) {
    feed("!POBJ OBUTTON.b1=10,90,,,Go\r!POBJ OLABEL.l1=40,90\r");
    for (const int row : {8, 9}) {
        SCOPED_TRACE(row);
        pick(8);
        pickProperty("Text");
        editor().txtObj[0]->setText("");
        editor().txtObjText->setText("Stop");
        prompts_.clearAsked();
        key(editor().txtObjText, Qt::Key_Return);
        ASSERT_EQ(prompts_.asked().size(), 1);
        pick(row);
        pickProperty("Font");
        editor().txtObj[0]->setText("10");
        key(editor().txtObj[0], Qt::Key_Right);
        EXPECT_EQ(queued(), "");
        EXPECT_EQ(readControl(objectAt(1).Ctl).caption, "Go");
    }
}

// A value committed while a new name waits in the name box goes out under
// the new name, for the property it was committed for.
TEST_F(PropertyEditTest, AValueCommittedWithANewNameWaitingGoesOutUnderThatName) {
    feed("!POBJ OBUTTON.b1=10,90,,,Go\r");
    pick(8);
    pickProperty("Font");
    editor().txtObjName->setText("b2");
    editor().txtSpecialObj->setText("Arial,12,1,0");
    key(editor().txtSpecialObj, Qt::Key_Return);
    EXPECT_EQ(objectAt(1).Name.read(), "b2");
    EXPECT_TRUE(readControl(objectAt(1).Ctl).bold);
    setControlFontFace(objectAt(1).Ctl, QFont("Courier"));
    key(editor().txtObj[0], Qt::Key_Right);
    EXPECT_FALSE(readControl(objectAt(1).Ctl).bold);
    EXPECT_EQ(queued(), "");
}

// Every later edit of the object goes out as a line naming it: a name that
// the queue would cut into lines could never be reached again, and a macro
// built from the plot would run the rest of it as a line of its own.
TEST_F(PropertyEditTest, ANameTheQueueWouldCutIsRefused) {
    feed("!POBJ OBUTTON.b1=10,90,,,Go\r");
    pick(8);
    for (const char* name : {"x(CR)y", "p(;)q", "a(er)b", "t\tu"}) {
        prompts_.clearAsked();
        editor().txtObjName->setText(QString::fromUtf8(name));
        key(editor().txtObjName, Qt::Key_Return);
        EXPECT_EQ(objectAt(1).Name.read(), "b1") << name;
        EXPECT_EQ(editor().txtObjName->text(), "b1") << name;
        ASSERT_EQ(prompts_.asked().size(), 1) << name;
        EXPECT_EQ(prompts_.asked()[0].text,
                  "An object name may not hold a line break, a TAB, \"(CR)\", \"(;)\" or \"(ER)\".");
    }
}

// The click that takes the focus from a new name renames the object first:
// the check box or "..." clicked is still for the property it showed.
TEST_F(PropertyEditTest, AClickThatEndsANewNameActsOnThePropertyItWasMeantFor) {
    feed("!POBJ OLABEL.l1=10,90\r");
    showActive();
    pick(8);
    frmObjSet& e = editor();
    const struct {
        const char* property;
        const char* name;
        QWidget* clicked;
    } cases[] = {{"Border", "lamp", e.chkObjCheck}, {"Back Color", "lamp2", e.cmdCallSpecial}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        pickProperty(c.property);
        e.txtObjName->setFocus();
        e.txtObjName->selectAll();
        QTest::keyClicks(e.txtObjName, c.name);
        prompts_.answerColor(QColor(255, 0, 0));
        QTest::mouseClick(c.clicked, Qt::LeftButton);
        EXPECT_EQ(objectAt(1).Name.read(), c.name);
        drain();
    }
    const ObjRec& r = objectAt(1);
    EXPECT_EQ(readControl(r.Ctl).caption, "l1");
    EXPECT_EQ(controlBorderStyle(r.Ctl), 1);
    EXPECT_EQ(readControl(r.Ctl).backColor, ColorValue(0x0000FF));
}

// The boxes show the place and size to one decimal; an apply that comes
// with no edit of them leaves the object where and as large as it was.
TEST_F(PropertyEditTest, AnApplyLeavesThePlaceAndSizeNotEditedExactlyAsTheyWere) {
    feed("!POBJ OBUTTON.b1=12.34,66.66,7.77,0.04\r");
    pick(8);
    ASSERT_EQ(editor().txtObj[3]->text(), "0.0");
    key(editor().txtObjName, Qt::Key_Return);
    const ObjRec& r = objectAt(1);
    EXPECT_FLOAT_EQ(r.Left, 12.34f);
    EXPECT_FLOAT_EQ(r.Top, 33.34f);
    EXPECT_FLOAT_EQ(r.Width, 7.77f);
    EXPECT_FLOAT_EQ(r.Height, 0.04f);
    editor().txtObj[0]->setText("20");
    key(editor().txtObj[0], Qt::Key_Return);
    key(editor().txtObj[2], Qt::Key_Right);
    EXPECT_FLOAT_EQ(r.Left, 20.f);
    EXPECT_FLOAT_EQ(r.Width, 8.8f);
    EXPECT_FLOAT_EQ(r.Top, 33.34f);
    EXPECT_FLOAT_EQ(r.Height, 0.04f);
}

// What a line changes on the object while the editor shows it stays, unless
// the person edits that field in the editor.
TEST_F(PropertyEditTest, AnApplyKeepsWhatALineChangedMeanwhileUnlessThatFieldWasEdited) {
    feed("!POBJ OLABEL.l1=10,90,5,5\r");
    pick(8);
    feed("!POBJ l1.Move=40,60\r!POBJ l1.V=0\r!POBJ l1.Tip=from the line\r");
    key(editor().txtObj[3], Qt::Key_Right);
    const ObjRec& r = objectAt(1);
    EXPECT_FLOAT_EQ(r.Width, 6.f);
    EXPECT_FLOAT_EQ(r.Left, 40.f);
    EXPECT_FALSE(readControl(r.Ctl).visible);
    EXPECT_EQ(readControl(r.Ctl).toolTip, "from the line");

    editor().txtTT->setText("from the editor");
    QTest::mouseClick(editor().chkVisible, Qt::LeftButton);
    EXPECT_FALSE(readControl(r.Ctl).visible);
    EXPECT_EQ(readControl(r.Ctl).toolTip, "from the editor");
    QTest::mouseClick(editor().chkVisible, Qt::LeftButton);
    EXPECT_TRUE(readControl(r.Ctl).visible);
}

// A banner draws its colours on its strip: the editor shows them, and a
// saved plot keeps them, whether the creation or a later line gave them.
TEST_F(PropertyEditTest, ABannersColoursShowInTheEditorAndGoIntoTheSavedPlot) {
    feed("!POBJ OBANNER.b1=10,90,15,3,hello,12,14\r!POBJ OBANNER.b2=10,50,15,3,hi\r!POBJ b2.BC=10\r!POBJ b2.TC=13\r");
    const std::pair<const char*, const char*> shown[] = {{"12", "14"}, {"10", "13"}};
    for (int i : {0, 1}) {
        pick(8 + i);
        pickProperty("Back Color");
        EXPECT_EQ(editor().txtSpecialObj->text(), shown[i].first) << i;
        pickProperty("Text Color");
        EXPECT_EQ(editor().txtSpecialObj->text(), shown[i].second) << i;
    }
    const QString block = BuildObj(gatherObjectBlock(false), false).text;
    EXPECT_TRUE(block.contains("b1=10.,90.,15.,3.,hello,12,14,")) << block.toStdString();
    EXPECT_TRUE(block.contains("b2=10.,50.,15.,3.,hi,10,13,")) << block.toStdString();
}

struct ArrowCase {
    int box;
    const char* start;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
};

TEST_F(PropertyEditTest, ArrowsStepTheGeometryBoxesAndApply) {
    feed("!POBJ OBUTTON.b1=10,50,5,5\r");
    pick(8);
    const ArrowCase cases[] = {
        {1, "50.0", Qt::Key_Up, Qt::NoModifier, "51"},    {1, "50.0", Qt::Key_Up, Qt::ShiftModifier, "50.1"},
        {2, "0.5", Qt::Key_Left, Qt::NoModifier, "0.1"},  {2, "0.5", Qt::Key_Left, Qt::ShiftModifier, "0.4"},
        {2, "0.1", Qt::Key_Right, Qt::NoModifier, "1.1"}, {2, "0.1", Qt::Key_Right, Qt::ShiftModifier, "0.2"},
        {2, "0.1", Qt::Key_Left, Qt::ShiftModifier, "0.1"},
    };
    for (const ArrowCase& c : cases) {
        QLineEdit* box = editor().txtObj[std::size_t(c.box)];
        box->setText(c.start);
        key(box, c.key, c.modifiers);
        EXPECT_EQ(box->text(), c.text) << c.start;
    }
    editor().txtObj[1]->setText("50");
    key(editor().txtObj[1], Qt::Key_Up);
    EXPECT_FLOAT_EQ(objectAt(1).Top, 49.f);
    editor().txtObj[3]->setText("5");
    key(editor().txtObj[2], Qt::Key_Up);
    EXPECT_EQ(editor().txtObj[3]->text(), "4");
    EXPECT_FLOAT_EQ(objectAt(1).Height, 4.f);
    // The size boxes' arrows never move the object.
    EXPECT_FLOAT_EQ(objectAt(1).Top, 49.f);
    EXPECT_FLOAT_EQ(objectAt(1).Left, 10.f);
}

// With "Auto Set" a place left in its box is applied at once; without it
// only Enter and the arrows apply it.
TEST_F(PropertyEditTest, AutoSetAppliesAPlaceWhenItsBoxIsLeft) {
    feed("!POBJ OBUTTON.b1=10,90,5,5\r");
    showActive();
    pick(8);
    const ObjRec& r = objectAt(1);
    QLineEdit* left = editor().txtObj[0];
    ASSERT_TRUE(editor().chkAutoSet->isChecked());
    left->setFocus();
    left->setText("20");
    leave(left);
    EXPECT_FLOAT_EQ(r.Left, 20.f);

    editor().chkAutoSet->setChecked(false);
    left->setFocus();
    left->setText("30");
    leave(left);
    EXPECT_FLOAT_EQ(r.Left, 20.f);
    key(left, Qt::Key_Return);
    EXPECT_FLOAT_EQ(r.Left, 30.f);
    key(left, Qt::Key_Right);
    EXPECT_FLOAT_EQ(r.Left, 31.f);
}

TEST_F(PropertyEditTest, CodeIsStoredTrimmedAndAnEmptyBoxIsReported) {
    feed("!POBJ OBUTTON.b1=10,90\r");
    pick(8);
    editor().txtObjCode->setPlainText("  a\r\nb\r\n  ");
    key(editor().txtObj[0], Qt::Key_Return);
    EXPECT_EQ(objectAt(1).Code.text, "a(ER)b(ER)");
    // A TAB pasted with indented lines ends its line when the code runs; kept
    // as such, it does not cut the code in a macro built from the plot.
    editor().txtObjCode->setPlainText("!IFTH 1=1\r\n\t!LOGD a\t!LOGD b");
    key(editor().txtObj[0], Qt::Key_Return);
    EXPECT_EQ(objectAt(1).Code.text, "!IFTH 1=1(ER)(ER)!LOGD a(ER)!LOGD b");

    const float width = objectAt(1).Width;
    editor().txtObj[0]->setText("");
    editor().txtObj[2]->setText("30");
    editor().txtObjCode->setPlainText("!LOGD other");
    editor().valueEdited = kTrue;
    editor().commitValue = "x";
    prompts_.clearAsked();
    editor().OK_Click();
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_EQ(prompts_.asked()[0].text, "An error occurred. Please check setting");
    EXPECT_EQ(editor().commitValue, "x");
    EXPECT_EQ(editor().valueEdited, kTrue);
    // Nothing of the object changed.
    EXPECT_EQ(objectAt(1).Code.text, "!IFTH 1=1(ER)(ER)!LOGD a(ER)!LOGD b");
    EXPECT_FLOAT_EQ(objectAt(1).Width, width);
    EXPECT_EQ(queued(), "");
}

// Tip and update value each go into one line of a built macro: what a
// paste put into them must not end that line.
TEST_F(PropertyEditTest, LineBreaksPastedIntoTipAndUpdateValueKeepThemOneLine) {
    feed("!POBJ OBUTTON.b1=10,90\r");
    pick(8);
    editor().txtTT->setText("first\r\nsecond\tthird\nfourth");
    editor().txtObjUpdate->setText("!ECHO a\r\n!ECHO b\t!ECHO c");
    key(editor().txtObj[0], Qt::Key_Return);
    EXPECT_EQ(readControl(objectAt(1).Ctl).toolTip, "first second third fourth");
    EXPECT_EQ(objectAt(1).UpdateText.text, "!ECHO a(ER)!ECHO b(ER)!ECHO c");
}

// A value goes out as one line: a line break pasted into it is the "\\n" a
// text takes for one, a TAB a blank, instead of ending that line and
// sending the rest as data.
TEST_F(PropertyEditTest, LineBreaksPastedIntoAValueStayInItsLine) {
    feed("!POBJ OLABEL.l1=10,90\r");
    pick(8);
    pickProperty("Text");
    editor().txtObjText->setText("first\r\nsecond\tthird\nfourth\rfifth");
    key(editor().txtObjText, Qt::Key_Return);
    EXPECT_EQ(queued(), "");
    EXPECT_EQ(objectAt(1).Value.read().toText().toStdString(), "first\\nsecond third\\nfourth\\nfifth");
    EXPECT_EQ(readControl(objectAt(1).Ctl).caption.count(u'\n'), 3);
}

// A place the record cannot hold would be kept endless and saved as a
// place that reopens elsewhere.
TEST_F(PropertyEditTest, APlaceBeyondSinglePrecisionIsReportedAndNotKept) {
    feed("!POBJ OBUTTON.b1=10,90\r");
    pick(8);
    for (const auto& [box, text] : {std::pair{0, "1e39"}, std::pair{1, "-1e39"}}) {
        prompts_.clearAsked();
        editor().txtObj[box]->setText(text);
        key(editor().txtObj[box], Qt::Key_Return);
        EXPECT_EQ(std::pair(objectAt(1).Left, objectAt(1).Top), std::pair(10.f, 10.f)) << text;
        ASSERT_EQ(prompts_.asked().size(), 1) << text;
        EXPECT_EQ(prompts_.asked()[0].text, "An error occurred. Please check setting");
        editor().txtObj[box]->setText(box == 0 ? "10" : "90");
    }
}

// A refused size leaves the whole apply undone: the control does not move to
// a place its entry, and so a saved plot or macro, never hears of.
TEST_F(PropertyEditTest, ARefusedSizeLeavesTheObjectWhereItWas) {
    feed("!POBJ OBUTTON.b1=10,90\r");
    pick(8);
    auto* control = qobject_cast<QWidget*>(objectAt(1).Ctl.data());
    ASSERT_NE(control, nullptr);
    for (const auto& [box, text] : {std::pair{2, "-5"}, std::pair{3, "-5"}, std::pair{2, "1e7"}, std::pair{3, "1e7"}}) {
        const QRect before = control->geometry();
        prompts_.clearAsked();
        editor().txtObj[0]->setText("40");
        editor().txtObj[1]->setText("60");
        editor().txtObj[std::size_t(box)]->setText(text);
        key(editor().txtObj[std::size_t(box)], Qt::Key_Return);
        EXPECT_EQ(control->geometry(), before) << box << text;
        EXPECT_EQ(std::pair(objectAt(1).Left, objectAt(1).Top), std::pair(10.f, 10.f)) << box << text;
        ASSERT_EQ(prompts_.asked().size(), 1) << box << text;
        EXPECT_EQ(prompts_.asked()[0].text, "An error occurred. Please check setting");
        editor().txtObj[0]->setText("10");
        editor().txtObj[1]->setText("90");
        editor().txtObj[std::size_t(box)]->setText("5");
        key(editor().txtObj[std::size_t(box)], Qt::Key_Return);
        ASSERT_EQ(prompts_.asked().size(), 1) << box << text;
    }
}

TEST_F(PropertyEditTest, AnApplyKeepsPathInCodeAndUpdateUnlessTheyWereEdited) {
    feed("!POBJ OBUTTON.b1=10,90\r");
    objectAt(1).Code = KeptText{"!LOGD (PATH)a"};
    objectAt(1).UpdateText = KeptText{"(PATH)x"};
    pick(8);
    key(editor().txtObj[0], Qt::Key_Up);
    EXPECT_EQ(objectAt(1).Code.text, "!LOGD (PATH)a");
    EXPECT_EQ(objectAt(1).UpdateText.text, "(PATH)x");
}

TEST_F(PropertyEditTest, RenamesAreCheckedAndQueueNothing) {
    feed("!POBJ OBUTTON.b1=10,90\r!POBJ OBUTTON.b2=30,90\r");
    pick(8);
    for (const char* bad : {"", " bx", "b.x", "b=x", "b,x", "b*", "B2", "oPlot", "my_obj", "OCX"}) {
        editor().txtObjName->setText(bad);
        key(editor().txtObjName, Qt::Key_Return);
        EXPECT_EQ(objectAt(1).Name.read(), "b1") << bad;
        EXPECT_EQ(editor().txtObjName->text(), "b1");
    }
    editor().txtObjName->setText("B1");
    key(editor().txtObjName, Qt::Key_Return);
    EXPECT_EQ(objectAt(1).Name.read(), "B1");
    EXPECT_EQ(editor().drpObjects->currentText(), "B1--OBUTTON");
    editor().txtObjName->setText("bx");
    key(editor().txtObjName, Qt::Key_Return);
    EXPECT_TRUE(rows().contains("bx--OBUTTON"));
    EXPECT_EQ(queued(), "");
}

// A rename is checked as a creation is: a name longer than a line from the
// controller could name with room for a value is refused, one of 1000
// characters is taken, and a name typed is the person's.
TEST_F(PropertyEditTest, ARenameOverTheLongestNameIsRefused) {
    const OriginRef file = std::make_shared<WorkOrigin>("/plots/a.plt");
    session().rawdatain.append(QString("!POBJ OBUTTON.b1=10,90\r"), file);
    drain();
    pick(8);
    ASSERT_EQ(objectAt(1).Name.origin(), file);
    editor().txtObjName->setText(QString(1001, u'n'));
    key(editor().txtObjName, Qt::Key_Return);
    EXPECT_EQ(objectAt(1).Name.read(), "b1");
    EXPECT_EQ(objectAt(1).Name.origin(), file);
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_EQ(prompts_.asked()[0].text, "An object name may not be longer than 1000 characters.");
    editor().txtObjName->setText(QString(1000, u'n'));
    key(editor().txtObjName, Qt::Key_Return);
    EXPECT_EQ(objectAt(1).Name.read(), QString(1000, u'n'));
    EXPECT_EQ(objectAt(1).Name.origin(), nullptr);
}

TEST_F(PropertyEditTest, DeleteAsksClosesTheGapAndSelectsTheRowBefore) {
    feed("!POBJ OBUTTON.a=10,90\r!POBJ OBUTTON.b=20,90\r!POBJ OBUTTON.c=30,90\r");
    editor().load_names();
    pick(8);
    prompts_.answerMsg(Prompts::No);
    editor().cmdDel->click();
    EXPECT_EQ(objectTable().ObjCount, 3);
    prompts_.answerMsg(Prompts::Yes);
    editor().cmdDel->click();
    EXPECT_EQ(objectTable().ObjCount, 2);
    EXPECT_EQ(editor().drpObjects->currentIndex(), 7);
    pick(9);
    prompts_.answerMsg(Prompts::Yes);
    editor().cmdDel->click();
    EXPECT_EQ(editor().drpObjects->currentText(), "b--OBUTTON");
    // The last object gone, the fixed rows stay with the first of them chosen.
    prompts_.answerMsg(Prompts::Yes);
    editor().cmdDel->click();
    EXPECT_EQ(objectTable().ObjCount, 0);
    EXPECT_EQ(editor().drpObjects->count(), 8);
    EXPECT_EQ(editor().drpObjects->currentText(), "oTimers");
    EXPECT_EQ(queued(), "");
}

// A Shift+right-click while the interface is locked makes another object
// current without showing it: "Delete listed object?" still removes the one
// listed.
TEST_F(PropertyEditTest, DeleteRemovesTheListedObjectAfterALockedShiftRightClickOnAnother) {
    feed("!POBJ OBUTTON.a=10,90\r!POBJ OBUTTON.b=20,90\r");
    pick(9);
    G().UILock = kTrue;
    QWidget* other = controlWidget(objectAt(1).Ctl);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(2, 2), other->mapToGlobal(QPointF(2, 2)), Qt::RightButton,
                      type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(other, &e);
    }
    ASSERT_EQ(objIndex(), 1);
    G().UILock = kFalse;
    ASSERT_EQ(editor().drpObjects->currentText(), "b--OBUTTON");
    prompts_.answerMsg(Prompts::Yes);
    editor().cmdDel->click();
    ASSERT_EQ(objectTable().ObjCount, 1);
    EXPECT_EQ(objectAt(1).Name.read(), "a");
}

TEST_F(PropertyEditTest, DeletingAPlugInRenumbersThoseBehindIt) {
    addPlugIn("p1", "3");
    AnsweringPlugIn* second = addPlugIn("p2", "4");
    AnsweringPlugIn* third = addPlugIn("p3", "5");
    pick(8);
    prompts_.answerMsg(Prompts::Yes);
    editor().cmdDel->click();
    EXPECT_EQ(second->numbers, (std::vector<int>{1}));
    EXPECT_EQ(third->numbers, (std::vector<int>{2}));
    EXPECT_EQ(objectTable().ObjCount, 2);
}

TEST_F(PropertyEditTest, APlugInRemovedWhileItsOwnEditorIsOpenIsSentNothingMore) {
    AnsweringPlugIn* p = addPlugIn("d1", "1");
    p->kind = 5;
    AnsweringPlugIn* other = addPlugIn("d2", "2");
    pick(8);
    pickProperty("Prop");
    p->whileEditing = [this] { feed("!POBJ d1.DELETE\r"); };
    editor().cmdCallSpecial->click();
    EXPECT_EQ(objectTable().ObjCount, 1);
    EXPECT_TRUE(other->set.empty());

    // A plug-in still there after its editor closes gets the value it chose.
    other->kind = 5;
    pick(8);
    pickProperty("Prop");
    editor().cmdCallSpecial->click();
    ASSERT_FALSE(other->set.empty());
    EXPECT_EQ(other->set.back(), (std::pair<QString, QString>{"Prop", "chosen"}));
}

TEST_F(PropertyEditTest, TheDialogsOfTheDotsButtonFillTheBoxAndCommitIt) {
    feed("!POBJ OLABEL.l1=10,90\r");
    pick(8);
    pickProperty("Font");
    QFont chosen("Arial");
    chosen.setPointSizeF(8.25);
    chosen.setBold(true);
    prompts_.answerFont(chosen);
    editor().cmdCallSpecial->click();
    EXPECT_EQ(editor().txtSpecialObj->text(), "Arial,8.25,1,0");
    EXPECT_TRUE(readControl(objectAt(1).Ctl).bold);
    setControlFontFace(objectAt(1).Ctl, QFont("Courier"));
    prompts_.cancelFont();
    editor().cmdCallSpecial->click();
    EXPECT_EQ(editor().txtSpecialObj->text(), "Arial,8.25,1,0");
    EXPECT_FALSE(readControl(objectAt(1).Ctl).bold);

    pickProperty("Back Color");
    const struct {
        QColor colour;
        const char* text;
        ColorValue set;
    } colours[] = {{QColor(255, 0, 0), "12", 0x0000FF}, {QColor(1, 2, 3), "&H030201", 0x030201}};
    for (const auto& [colour, text, set] : colours) {
        prompts_.answerColor(colour);
        editor().cmdCallSpecial->click();
        EXPECT_EQ(editor().txtSpecialObj->text(), text);
        EXPECT_EQ(readControl(objectAt(1).Ctl).backColor, set);
    }
    EXPECT_TRUE(editor().picObj->isVisibleTo(&editor())); // a colour number shows as a swatch
    EXPECT_FALSE(editor().imgObj->isVisibleTo(&editor()));

    setControlBackColor(objectAt(1).Ctl, 0x00FF00);
    prompts_.cancelColor();
    editor().cmdCallSpecial->click();
    EXPECT_EQ(editor().txtSpecialObj->text(), "&H030201");
    EXPECT_EQ(readControl(objectAt(1).Ctl).backColor, ColorValue(0x00FF00));
    EXPECT_EQ(queued(), "");
}

TEST_F(PropertyEditTest, ASoundNameInTheSpecialBoxPlaysFromTheMediaSoundsFolder) {
    RecordingSound recorder;
    setSound(&recorder);
    feed("!POBJ OLABEL.l1=10,90\r");
    pick(8);
    pickProperty("Text Color");
    for (const char* name : {"beep.wav", "sounds/beep.wav"}) {
        editor().txtSpecialObj->setText(name);
        key(editor().txtSpecialObj, Qt::Key_Return);
    }
    setSound(nullptr);
    ASSERT_EQ(recorder.played().size(), 2);
    for (const RecordingSound::Call& call : recorder.played()) {
        EXPECT_EQ(call.path, mediaFolder() + "sounds/beep.wav");
        EXPECT_TRUE(call.async);
    }
}

TEST_F(PropertyEditTest, APictureThatIsNotThereShowsTheUnknownPicture) {
    const QString app = testsupport::homeDir() + "/app";
    ASSERT_TRUE(QDir().mkpath(app + "/Media"));
    const QString unknown = QCoreApplication::applicationDirPath() + "/../Media/unknown.jpg";
    ASSERT_TRUE(QFile::copy(unknown, app + "/Media/unknown.jpg")) << "the program's unknown.jpg is built";
    session().AppPath = app;
    QImage expected;
    ASSERT_TRUE(readPicture(mediaFolder() + "unknown.jpg", expected));

    feed("!POBJ OIMAGE.i1=10,90,10,10\r");
    pick(8);
    pickProperty("Image");
    editor().txtSpecialObj->setText("nofile.jpg");
    key(editor().txtSpecialObj, Qt::Key_Return);
    EXPECT_TRUE(editor().imgObj->isVisibleTo(&editor()));
    EXPECT_FALSE(editor().picObj->isVisibleTo(&editor()));
    EXPECT_EQ(editor().imgObj->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              expected.convertToFormat(QImage::Format_RGB32));

    editor().txtSpecialObj->setText("");
    key(editor().txtSpecialObj, Qt::Key_Return);
    EXPECT_TRUE(editor().imgObj->pixmap().isNull()); // an empty text leaves no picture
}

TEST_F(PropertyEditTest, ADropOnTheSpecialBoxCommitsAndOneOnTheTextBoxWaits) {
    feed("!POBJ OLABEL.l1=10,90\r");
    pick(8);
    pickProperty("Back Color");
    editor().valueEditor_DragDrop(editor().picObj, "picColor", "7");
    EXPECT_EQ(editor().txtSpecialObj->text(), "7");
    EXPECT_EQ(controlBackStyle(objectAt(1).Ctl), 0); // colour number 7 is see-through
    setControlBackStyle(objectAt(1).Ctl, 1);

    // The same format from another program (no source here) is refused.
    const auto data = paletteDragData("File1", "/etc/passwd");
    QDropEvent foreign(QPointF(2, 2), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor().txtSpecialObj, &foreign);
    EXPECT_FALSE(foreign.isAccepted());
    EXPECT_EQ(editor().txtSpecialObj->text(), "7");
    EXPECT_EQ(controlBackStyle(objectAt(1).Ctl), 1);

    pickProperty("Text");
    editor().valueEditor_DragDrop(editor().txtObjText, "File1", mediaFolder() + "a.jpg");
    EXPECT_EQ(editor().txtObjText->text(), mediaFolder() + "a.jpg");
    EXPECT_NE(readControl(objectAt(1).Ctl).caption, mediaFolder() + "a.jpg"); // the text box waits for Enter
}

// A picture dropped from the media folder goes out whole, shows by its name
// there, and is previewed.
TEST_F(PropertyEditTest, APictureDroppedFromTheMediaFolderGoesOutWholeAndShowsByItsName) {
    const QString app = testsupport::homeDir() + "/app";
    ASSERT_TRUE(QDir().mkpath(app + "/Media/pics"));
    session().AppPath = app;
    const QString file = app + "/Media/pics/a.bmp";
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(file));
    feed("!POBJ OIMAGE.i1=10,90,10,10\r");
    pick(8);
    pickProperty("Image");
    session().rawdatain.clear();
    editor().valueEditor_DragDrop(editor().txtSpecialObj, "File1", file);
    EXPECT_EQ(editor().txtSpecialObj->text(), "pics/a.bmp");
    EXPECT_EQ(objectAt(1).ImagePath, file);
    EXPECT_TRUE(editor().imgObj->isVisibleTo(&editor()));
    EXPECT_EQ(editor().imgObj->pixmap().toImage().convertToFormat(QImage::Format_RGB32), picture);
}

// Media file names that would not stay one line, or one value of a line
// (which a comma ends), of their own.
const QString kSplittingNames[] = {"/tmp/a(CR)!TITL x.jpg", "/tmp/a(cr)!TITL x.jpg", "/tmp/a(;)!TITL x.jpg",
                                   "/tmp/a\t!TITL x.jpg",   "/tmp/a\n!TITL x.jpg",  "/tmp/a\r!TITL x.jpg",
                                   "/tmp/a(ER)!TITL x.jpg", "/tmp/tank, side.jpg"};

TEST_F(PropertyEditTest, AFileWhoseNameWouldSplitItsLineIsNotTakenByAValueEditor) {
    feed("!POBJ OLABEL.l1=10,90\r");
    pick(8);
    frmObjSet& e = editor();
    for (QWidget* target : {static_cast<QWidget*>(e.txtSpecialObj), static_cast<QWidget*>(e.picObj),
                            static_cast<QWidget*>(e.imgObj), static_cast<QWidget*>(e.txtObjText)}) {
        const bool text = target == e.txtObjText;
        pickProperty(text ? "Text" : "Back Color");
        QLineEdit* box = text ? e.txtObjText : e.txtSpecialObj;
        const QString shown = box->text();
        for (const QString& name : kSplittingNames) {
            SCOPED_TRACE(target->objectName().toStdString() + " " + name.toStdString());
            const int before = int(logged().size());
            e.valueEditor_DragDrop(target, "File1", name);
            EXPECT_EQ(box->text(), shown);
            EXPECT_TRUE(queued().isEmpty()) << queued().toStdString();
            if (text) key(box, Qt::Key_Return); // the text box sends what it holds on Enter
            drain();
            ASSERT_EQ(logged().size(), before + 1);
            EXPECT_TRUE(logged().last().contains("File name not usable: " + name)) << logged().last().toStdString();
        }
    }
    EXPECT_FALSE(MainForm().windowTitle().contains(" x")) << MainForm().windowTitle().toStdString();
}

TEST_F(PropertyEditTest, APictureChosenInTheDialogWhoseNameWouldSplitItsLineIsNotSent) {
    feed("!POBJ OIMAGE.i1=10,90,10,10\r");
    pick(8);
    pickProperty("Image");
    const QString shown = editor().txtSpecialObj->text();
    for (const QString& name : kSplittingNames) {
        SCOPED_TRACE(name.toStdString());
        const int before = int(logged().size());
        prompts_.answerFile(name);
        editor().cmdCallSpecial->click();
        EXPECT_EQ(editor().txtSpecialObj->text(), shown);
        EXPECT_TRUE(queued().isEmpty()) << queued().toStdString();
        drain();
        ASSERT_EQ(logged().size(), before + 1);
        EXPECT_TRUE(logged().last().contains("File name not usable: " + name)) << logged().last().toStdString();
    }
    EXPECT_FALSE(MainForm().windowTitle().contains(" x")) << MainForm().windowTitle().toStdString();
}

TEST_F(PropertyEditTest, TheDuplicateButtonCopiesTheListedObjectAndSelectsTheCopy) {
    feed("!POBJ OBUTTON.Button1=10,90,20,6\r");
    QWidget* button = controlWidget(objectAt(1).Ctl);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)), Qt::RightButton,
                          type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(button, &click);
    }
    ASSERT_EQ(editor().drpObjects->currentIndex(), 8);
    editor().cmdDup->click();
    ASSERT_EQ(objectTable().ObjCount, 2);
    const QString copy = objectAt(2).Name.read();
    EXPECT_TRUE(copy.startsWith("Button1_"));
    EXPECT_FLOAT_EQ(objectAt(2).Left, 11.f);
    EXPECT_FLOAT_EQ(objectAt(2).Top, 11.f);
    EXPECT_EQ(editor().drpObjects->currentIndex(), 9);
    editor().cmdDup->click();
    ASSERT_EQ(objectTable().ObjCount, 3);
    EXPECT_TRUE(objectAt(3).Name.read().startsWith(copy + "_"));
}

TEST_F(PropertyEditTest, EditsThroughTheWidgetsReachTheButton) {
    feed("!NAMD edits.txt\r!POBJ OBUTTON.b1=10,90\r");
    pick(8);
    pickProperty("Text");
    editor().txtObjText->setText("Stop");
    key(editor().txtObjText, Qt::Key_Return);
    drain();
    EXPECT_EQ(readControl(objectAt(1).Ctl).caption, "Stop");

    editor().txtObj[0]->setText("30");
    editor().txtObjCode->setPlainText("!LOGD clicked");
    key(editor().txtObj[0], Qt::Key_Return);
    auto leftAndTop = [&] {
        feed("!POBJ b1.Text=(b1.L) (b1.T)\r");
        return readControl(objectAt(1).Ctl).caption;
    };
    EXPECT_EQ(leftAndTop(), "30 90");
    key(editor().txtObj[1], Qt::Key_Up);
    EXPECT_EQ(leftAndTop(), "30 91");
    key(editor().txtObj[1], Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(leftAndTop(), "30 91.1");
    qobject_cast<QPushButton*>(objectAt(1).Ctl.data())->click();
    drain();
    flushLogs();
    QFile log(G().DataPath + "edits.txt");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    EXPECT_TRUE(log.readAll().contains("clicked"));
}

// What the editor's boxes show for the listed object.
QStringList boxTexts(frmObjSet& e) {
    QStringList out{e.txtObjName->text(), e.txtTT->text(), e.txtObjUpdate->text(), e.txtObjCode->toPlainText(),
                    e.chkVisible->isChecked() ? "visible" : "hidden"};
    for (QLineEdit* box : e.txtObj) out << box->text();
    return out;
}

// A button lists only "Text" and "Font": the colours are edited on a label beside it.
TEST_F(PropertyEditTest, ObjectsEditedInTheEditorAreRebuiltAlikeFromTheObjectBlock) {
    frmObjSet& e = editor();
    feed("!POBJ OBUTTON.b1=10,90\r!POBJ OLABEL.l1=40,90\r");
    objectAt(1).UpdateText = KeptText{"(PATH)x"};
    showActive();
    pick(8);
    key(e.txtObj[0], Qt::Key_Right);
    key(e.txtObj[1], Qt::Key_Up, Qt::ShiftModifier);
    key(e.txtObj[2], Qt::Key_Right);
    key(e.txtObj[3], Qt::Key_Down, Qt::ShiftModifier);
    e.txtTT->setText("press to stop");
    key(e.txtTT, Qt::Key_Return);
    e.txtObjCode->setPlainText("!LOGD one\r\n!LOGD two");
    key(e.txtObj[0], Qt::Key_Return);
    QTest::mouseClick(e.chkVisible, Qt::LeftButton);
    e.txtObjName->setText("bx");
    key(e.txtObjName, Qt::Key_Return);
    pickProperty("Text");
    e.txtObjText->setText("Stop");
    key(e.txtObjText, Qt::Key_Return);
    pickProperty("Font");
    QFont chosen(testsupport::pinnedFont().family());
    chosen.setPointSizeF(12);
    chosen.setItalic(true);
    prompts_.answerFont(chosen);
    e.cmdCallSpecial->click();
    drain();
    pick(9);
    for (auto [property, colour] : {std::pair{"Back Color", QColor(1, 2, 3)}, {"Text Color", QColor(0, 0, 255)}}) {
        pickProperty(property);
        prompts_.answerColor(colour);
        e.cmdCallSpecial->click();
        drain();
    }
    ASSERT_EQ(objectTable().ObjCount, 2);
    ASSERT_EQ(objectAt(1).Name.read(), "bx");
    ASSERT_EQ(objectAt(1).UpdateText.text, "(PATH)x");
    ASSERT_EQ(objectAt(1).Code.text, "!LOGD one(ER)!LOGD two");
    ASSERT_EQ(readControl(objectAt(1).Ctl).caption, "Stop");
    ASSERT_TRUE(readControl(objectAt(1).Ctl).italic);
    ASSERT_FALSE(readControl(objectAt(1).Ctl).visible);
    ASSERT_EQ(readControl(objectAt(2).Ctl).backColor, ColorValue(0x030201));
    ASSERT_EQ(readControl(objectAt(2).Ctl).foreColor, ColorValue(0xFF0000));

    // The clear removes the controls: what they show is read before.
    struct Seen {
        ObjRec record;
        ControlReading control;
        QRect place;
        double points;
        QStringList boxes;
    };
    const QString block = BuildObj(gatherObjectBlock(false), false).text;
    auto seen = [&](int i) {
        pick(7 + i);
        QWidget* w = controlWidget(objectAt(i).Ctl);
        return Seen{objectAt(i), readControl(objectAt(i).Ctl), w->geometry(), w->font().pointSizeF(), boxTexts(e)};
    };
    const Seen before[] = {seen(1), seen(2)};
    feed("!POBJ Clear\r");
    ASSERT_EQ(objectTable().ObjCount, 0);
    feed(block);
    ASSERT_EQ(objectTable().ObjCount, 2);
    for (int i = 1; i <= 2; ++i) {
        const Seen& a = before[i - 1];
        const Seen b = seen(i);
        EXPECT_EQ(b.record.Name.read(), a.record.Name.read());
        EXPECT_EQ(b.record.OType, a.record.OType);
        EXPECT_EQ(b.record.Code.text, a.record.Code.text);
        EXPECT_EQ(b.record.UpdateText.text, a.record.UpdateText.text);
        EXPECT_EQ(b.record.Value.read().toText(), a.record.Value.read().toText());
        EXPECT_EQ(b.record.FontSize, a.record.FontSize);
        for (auto [x, y] : {std::pair{b.record.Left, a.record.Left}, {b.record.Top, a.record.Top},
                            {b.record.Width, a.record.Width}, {b.record.Height, a.record.Height}})
            EXPECT_NEAR(x, y, 1e-4);
        EXPECT_EQ(b.control.caption, a.control.caption);
        EXPECT_EQ(b.control.backColor, a.control.backColor);
        EXPECT_EQ(b.control.foreColor, a.control.foreColor);
        EXPECT_EQ(b.control.fontName, a.control.fontName);
        EXPECT_EQ(b.control.bold, a.control.bold);
        EXPECT_EQ(b.control.italic, a.control.italic);
        EXPECT_EQ(b.control.toolTip, a.control.toolTip);
        EXPECT_EQ(b.control.visible, a.control.visible);
        EXPECT_EQ(b.place, a.place);
        EXPECT_EQ(b.points, a.points);
        EXPECT_EQ(b.boxes, a.boxes);
    }
}

TEST_F(PropertyEditTest, TheSwatchesShowThePaletteAndTheStoredCustomColours) {
    frmObjSet& e = editor();
    for (QLabel* swatch : e.picCustomColor) {
        EXPECT_EQ(swatch->palette().color(QPalette::Window), QColor(255, 255, 255));
        EXPECT_EQ(swatch->property("Tag").toString(), "&HFFFFFF");
    }
    EXPECT_EQ(e.picColor[7]->property("Tag").toString(), "7");
    EXPECT_EQ(e.picColor[12]->palette().color(QPalette::Window), QColor(255, 0, 0));

    prompts_.answerColor(QColor(0, 0, 255));
    QTest::mouseClick(e.picCustomColor[3], Qt::RightButton);
    EXPECT_EQ(customColor(3), ColorValue(16711680));
    EXPECT_EQ(e.picCustomColor[3]->property("Tag").toString(), "&HFF0000");
    EXPECT_EQ(e.picCustomColor[3]->palette().color(QPalette::Window), QColor(0, 0, 255));
    unloadCustomColors(); // as a new run of the program
    EXPECT_EQ(customColor(3), ColorValue(16711680));

    prompts_.cancelColor();
    QTest::mouseClick(e.picCustomColor[3], Qt::RightButton);
    EXPECT_EQ(customColor(3), ColorValue(16711680));
    QTest::mouseClick(e.picColor[3], Qt::RightButton);
    EXPECT_EQ(prompts_.asked().size(), 2); // a standard swatch asks nothing
}

TEST_F(PropertyEditTest, TheMediaBrowserCopiesPathsPreviewsAndPlays) {
    // A program folder of the test's own: the one beside the test program is
    // shared by every test process and may not exist yet.
    const QString app = testsupport::homeDir() + "/app";
    ASSERT_TRUE(QDir().mkpath(app + "/Media/sounds"));
    session().AppPath = app;
    for (const QString& name : {QStringLiteral("sounds/x.wav"), QStringLiteral("broken.jpg")}) {
        QFile file(mediaFolder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    frmObjSet& e = editor();
    showActive();
    e.SSTab1->setCurrentIndex(1);
    e.Command2->click();
    EXPECT_EQ(e.mediaBrowserFolder, mediaFolder());
    // "Docs" goes to the macro folder, or to the program's own when that is not there.
    ASSERT_TRUE(QDir().mkpath(app + "/Macros") && QDir().mkpath(app + "/Macro"));
    G().MacroPath = app + "/Macros/";
    e.Command1->click();
    EXPECT_EQ(e.mediaBrowserFolder, app + "/Macros/");
    G().MacroPath = app + "/gone/";
    e.Command1->click();
    EXPECT_EQ(e.mediaBrowserFolder, app + "/Macro/");

    // The file list fills from a thread of its own: the click waits for the row.
    e.showFolder(mediaFolder() + "sounds");
    auto* files = qobject_cast<QFileSystemModel*>(e.File1->model());
    ASSERT_NE(files, nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(files->rowCount(e.File1->rootIndex()), 1, 20000);
    const QModelIndex wave = files->index(0, 0, e.File1->rootIndex());
    e.File1->scrollTo(wave);
    const QPoint at = e.File1->visualRect(wave).center();
    QTest::mouseClick(e.File1->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(QApplication::clipboard()->text(), "sounds/x.wav");

    prompts_.clearAsked();
    e.File1_Click(mediaFolder() + "broken.jpg");
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_EQ(prompts_.asked()[0].text, "An error occurred loading the file");
    EXPECT_EQ(QApplication::clipboard()->text(), "sounds/x.wav");

    RecordingSound recorder;
    setSound(&recorder);
    QTest::mouseDClick(e.File1->viewport(), Qt::LeftButton, {}, at);
    recorder.setResult(false);
    e.File1_DblClick(mediaFolder() + "sounds/x.wav");
    setSound(nullptr);
    ASSERT_EQ(recorder.played().size(), 2);
    EXPECT_EQ(recorder.played()[0].path, mediaFolder() + "sounds/x.wav");
    EXPECT_TRUE(recorder.played()[0].async);
    EXPECT_EQ(prompts_.asked().back().text, "An unspecified error occurred loading the file");
}

} // namespace

#include "PropertyEditTest.moc"

// An object moved far off the page in the editor stands where the page's own
// layout puts it, off the page, rather than at a place wrapped back onto it.
TEST_F(PropertyEditTest, AnObjectMovedFarOffThePageStaysOffIt) {
    feed("!POBJ OBUTTON.b1=10,90,5,5\r");
    pick(8);
    for (const char* far : {"1e10", "-1e10", "1e300", "-1e300"}) {
        for (int box : {0, 1}) {
            editor().txtObj[0]->setText("10");
            editor().txtObj[1]->setText("90");
            editor().txtObj[std::size_t(box)]->setText(far);
            key(editor().txtObj[std::size_t(box)], Qt::Key_Return);
            const ObjRec& r = objectAt(1);
            auto* w = qobject_cast<QWidget*>(r.Ctl.data());
            ASSERT_NE(w, nullptr);
            const QRect laidOut = percentRect(w->parentWidget()->size(), r.Top, r.Left, r.Width, r.Height);
            EXPECT_EQ(w->pos(), laidOut.topLeft()) << far << " in box " << box;
            EXPECT_FALSE(w->geometry().intersects(w->parentWidget()->rect())) << far << " in box " << box;
        }
    }
}

// The editor's boxes belong to the object they were filled from: objects that
// a controller's line removes meanwhile leave every other object as it was.
TEST_F(PropertyEditTest, ObjectsRemovedByALineLeaveTheOthersAsTheyWere) {
    const char* three = "!POBJ Clear\r!POBJ OBUTTON.b1=10,90,5,5\r!POBJ OBUTTON.b2=30,90,5,5\r"
                        "!POBJ OBUTTON.b3=50,90,5,5\r";
    for (const char* removal : {"!POBJ b1.Delete\r", "!POBJ Clear\r"}) {
        for (int box : {0, 1, 2, 3}) {
            SCOPED_TRACE(std::string(removal) + " with the focus in box " + std::to_string(box));
            feed(three);
            showActive();
            pick(9);
            QLineEdit* focused = editor().txtObj[std::size_t(box)];
            focused->setFocus();
            ASSERT_TRUE(focused->hasFocus());
            prompts_.clearAsked();
            feed(removal);
            EXPECT_TRUE(prompts_.asked().empty());
            for (int i = 1; i <= objectTable().ObjCount; ++i) {
                const ObjRec& r = objectAt(i);
                EXPECT_FLOAT_EQ(r.Left, r.Name.read() == "b2" ? 30.f : r.Name.read() == "b3" ? 50.f : 10.f) << r.Name.read().toStdString();
            }
        }
    }
}


