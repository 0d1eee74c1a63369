// Plot objects answering the user: action texts at the queue front, values
// stored, the editor opened by Shift+right-click, and the pseudo-objects of
// the object area, the plot pages and the object timers.
#include "ObjectsFixture.h"
#include "TestSupport.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "objects/ObjectEditorService.h"
#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/ObjectEvents.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "windows/Forms.h"
#include "windows/frmValues.h"
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class EditorSpy : public ObjectEditorService {
public:
    int shown = 0, loaded = 0;
    // A line the editor's own events run as it opens.
    QString lineOnShow;
    void Show() override {
        ++shown;
        if (!lineOnShow.isEmpty()) PlotObj(lineOnShow);
    }
    void Load_object(int) override { ++loaded; }
};

class ObjectEventsTest : public ObjectsFixture {
protected:
    void SetUp() override {
        ObjectsFixture::SetUp();
        setObjectEditor(&editor_);
        G().UILock = kFalse;
    }
    void TearDown() override {
        setObjectEditor(nullptr);
        ObjectsFixture::TearDown();
    }
    // A creation line, then the action text given straight to the record.
    int make(const QString& line, const QString& code) {
        PlotObj(line);
        const int i = table().ObjCount;
        entry(i).Code = KeptText{code};
        session().rawdatain.clear();
        return i;
    }
    // An object whose control a test makes itself.
    int enter(QObject* ctl, const QString& name, const QString& code) {
        const int i = ++table().ObjCount;
        entry(i).Ctl = ctl;
        entry(i).Name = name;
        entry(i).Code = KeptText{code};
        return i;
    }
    template <typename T> T* control(int i) { return qobject_cast<T*>(entry(i).Ctl.data()); }
    // A press and release straight to the control, wherever it is shown.
    static void click(QWidget* w, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, w->mapToGlobal(at), button,
                          type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton, mods);
            QCoreApplication::sendEvent(w, &e);
        }
    }

    EditorSpy editor_;
};

TEST_F(ObjectEventsTest, ButtonNamesItselfAndCheckBoxPutsInOnlyTheExactMarker) {
    const QString code = "!AAAA (ME)(ER)!BBBB (me)";
    const int b = make("OBUTTON.b1=1,1", code);
    const int c = make("OCHECK.c1=1,20", code);
    control<QPushButton>(b)->click();
    EXPECT_EQ(queue(), "!AAAA b1\r!BBBB b1\r\n");
    EXPECT_EQ(session().CurObjName.read(), "b1");
    session().rawdatain.clear();
    control<QCheckBox>(c)->click();
    EXPECT_EQ(queue(), "!AAAA c1\r!BBBB (me)\r\n");
    EXPECT_EQ(entry(c).Value.read().toText(), "1");
    // A value set by an instruction counts as a click as well.
    session().rawdatain.clear();
    setControlChecked(entry(c).Ctl, false);
    EXPECT_EQ(queue(), "!AAAA c1\r!BBBB (me)\r\n");
    EXPECT_EQ(entry(c).Value.read().toText(), "0");
}

// A check box object is the whole rectangle its line gives it: a click
// beside its caption ticks it as a click on the box itself does.
TEST_F(ObjectEventsTest, CheckBoxTicksWhereverItsAreaIsClicked) {
    const int c = make("OCHECK.c1=10,70,40,10,Go", "!CHK (ME)");
    main().formResize();
    auto* box = control<QCheckBox>(c);
    const int middle = box->height() / 2;
    for (const QPoint at : {QPoint(box->width() / 2, middle), QPoint(box->width() - 2, middle)}) {
        const QString before = entry(c).Value.read().toText();
        session().rawdatain.clear();
        QTest::mouseClick(box, Qt::LeftButton, {}, at);
        EXPECT_NE(entry(c).Value.read().toText(), before) << at.x();
        EXPECT_EQ(queue(), "!CHK c1\r\n") << at.x();
    }
}

// Return on a button that has the focus presses that button, once; the
// button made last answers Return only where no other button has the focus.
TEST_F(ObjectEventsTest, ReturnPressesTheFocusedButton) {
    const int b1 = make("OBUTTON.b1=1,1", "!ONE");
    make("OBUTTON.b2=1,20", "!TWO");
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        session().rawdatain.clear();
        QTest::keyClick(control<QPushButton>(b1), key);
        EXPECT_EQ(queue(), "!ONE\r\n") << key;
    }
    session().rawdatain.clear();
    QTest::keyClick(&main(), Qt::Key_Return);
    EXPECT_EQ(queue(), "!TWO\r\n");
}

TEST_F(ObjectEventsTest, EveryRecordHoldingTheControlRunsAndOthersStayQuiet) {
    const int b = make("OBUTTON.b1=1,1", "!ONE (ME)");
    make("OBUTTON.b9=1,30", "!NINE");
    enter(entry(b).Ctl, "twin", "!TWO (ME)");
    control<QPushButton>(b)->click();
    EXPECT_EQ(queue(), "!TWO twin\r\n!ONE b1\r\n");
}

TEST_F(ObjectEventsTest, ShiftRightClickOpensTheEditorUnlessCtrlOrTheLockSaysNo) {
    const int b = make("OBUTTON.b1=1,1", "!CLICKED");
    make("OBUTTON.b2=1,30", "");
    QWidget* button = control<QWidget>(b);
    table().ObjIndex = 2;
    click(button, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(table().ObjIndex, 2);
    EXPECT_EQ(editor_.shown, 0);
    click(button, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(table().ObjIndex, b);
    EXPECT_EQ(editor_.shown, 1);
    EXPECT_EQ(editor_.loaded, 1);
    EXPECT_EQ(queue(), "");

    table().ObjIndex = 2;
    G().UILock = kTrue;
    click(button, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(table().ObjIndex, b);
    EXPECT_EQ(editor_.shown, 1);
}

TEST_F(ObjectEventsTest, TypedDropDownEntryPicksAnItemOrBecomesOne) {
    const int d = make("ODROP.d=1,1", "!DROP (ME)");
    auto* drop = control<QComboBox>(d);
    addControlItem(drop, "Alpha");
    addControlItem(drop, "Beta");
    EXPECT_EQ(queue(), ""); // filling the list chooses nothing
    auto type = [&](const QString& text) {
        drop->setEditText(QString());
        QTest::keyClicks(drop, text);
        QTest::keyClick(drop, Qt::Key_Return);
    };
    type("beta");
    EXPECT_EQ(entry(d).Value.read().toText(), "beta");
    EXPECT_EQ(drop->currentText(), "Beta");
    EXPECT_EQ(queue(), "!DROP d\r\n");
    session().rawdatain.clear();
    type("Gamma");
    EXPECT_EQ(drop->count(), 3);
    EXPECT_EQ(drop->itemText(2), "Gamma");
    EXPECT_EQ(drop->currentText(), "Gamma");
    EXPECT_EQ(entry(d).Value.read().toText(), "Gamma");
    EXPECT_EQ(queue(), "!DROP d\r\n");
    // Choosing an item by code is a click.
    session().rawdatain.clear();
    selectControlItem(drop, 0);
    EXPECT_EQ(entry(d).Value.read().toText(), "Alpha");
    EXPECT_EQ(queue(), "!DROP d\r\n");
    // Taking the chosen item out chooses nothing either.
    session().rawdatain.clear();
    drop->removeItem(0);
    EXPECT_EQ(queue(), "");
}

// A drop-down made with items chooses its last one as a user would, however
// many items it holds.
TEST_F(ObjectEventsTest, DropDownMadeWithItemsChoosesItsLastOne) {
    for (const char* line : {"ODROP.d1=50,20,,,,x", "ODROP.d2=50,20,,,,x,y"}) {
        session().rawdatain.clear();
        session().CurObjName = QString();
        PlotObj(line);
        const int d = table().ObjCount;
        SCOPED_TRACE(line);
        EXPECT_EQ(session().CurObjName.read(), entry(d).Name.read());
        EXPECT_EQ(queue(), "\r\n");
        EXPECT_EQ(control<QComboBox>(d)->currentIndex(), control<QComboBox>(d)->count() - 1);
    }
}

// Opening a drop-down's list, or a text box's menu, does not leave the box:
// what was typed so far is neither sent nor kept as an item.
TEST_F(ObjectEventsTest, APopupOverATypedBoxIsNoLeavingIt) {
    main().show();
    QApplication::setActiveWindow(&main());
    const int d = make("ODROP.d=10,90,20,10,9,Alpha,Beta", "!DROP (ME)");
    auto* drop = control<QComboBox>(d);
    drop->setFocus();
    QApplication::processEvents();
    drop->setEditText(QString());
    QTest::keyClicks(drop, "Al");
    drop->showPopup();
    QApplication::processEvents();
    EXPECT_EQ(queue(), "");
    EXPECT_EQ(drop->count(), 2);
    drop->hidePopup();
    QApplication::processEvents();
    QTest::keyClicks(drop, "pha");
    QTest::keyClick(drop, Qt::Key_Return);
    EXPECT_EQ(queue(), "!DROP d\r\n");
    EXPECT_EQ(drop->count(), 2);
    EXPECT_EQ(entry(d).Value.read().toText(), "Alpha");

    session().rawdatain.clear();
    auto* box = new QLineEdit(main().PicBackView);
    watchObjectEvents(box);
    const int t = enter(box, "t1", "!TEXT (ME)");
    QTest::keyClicks(box, "he");
    QFocusEvent toMenu(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(box, &toMenu);
    EXPECT_EQ(queue(), "");
    QFocusEvent away(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &away);
    EXPECT_EQ(queue(), "!TEXT t1\r\n");
    EXPECT_EQ(entry(t).Value.read().toText(), "he");
}

// Passing through a drop-down with the keys that type nothing in it (Tab to
// the next control, a Shift or a Ctrl alone) leaves it without a word.
TEST_F(ObjectEventsTest, KeysThatTypeNothingLeaveADropDownQuiet) {
    main().show();
    QApplication::setActiveWindow(&main());
    const int d = make("ODROP.d=10,90,20,10,9,Alpha,Beta", "!DROP (ME)");
    auto* drop = control<QComboBox>(d);
    make("OBUTTON.b=50,90", "!BUTTON");
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Shift, Qt::Key_Control}) {
        drop->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(drop->hasFocus());
        QTest::keyClick(drop, key);
        control<QPushButton>(2)->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(queue(), "") << key;
        EXPECT_EQ(drop->count(), 2) << key;
    }
    // A key that types still counts.
    drop->setFocus();
    QTest::keyClicks(drop, "x");
    control<QPushButton>(2)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(queue(), "!DROP d\r\n");
}

// A text box holds a text of any length: what an instruction put there comes
// back whole when the user presses Enter in it.
TEST_F(ObjectEventsTest, ALongTextComesBackWholeFromATextBox) {
    const int t = make("OTEXT.t1=10,90", "!TEXT (ME)");
    const QString text(40000, u'x');
    PlotObj("t1=" + text);
    auto* box = control<QLineEdit>(t);
    EXPECT_EQ(box->text(), text);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(entry(t).Value.read().toText(), text);
}

TEST_F(ObjectEventsTest, ReturnInATextBoxRunsOnceAndSelectsTheText) {
    auto* box = new QLineEdit(main().PicBackView);
    watchObjectEvents(box);
    const int t = enter(box, "t1", "!TEXT (ME)");
    QTest::keyClicks(box, "hello");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(queue(), "!TEXT t1\r\n");
    EXPECT_EQ(entry(t).Value.read().toText(), "hello");
    EXPECT_EQ(box->selectedText(), "hello");
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(box, &out);
    EXPECT_EQ(queue(), "!TEXT t1\r\n");
}

// A drag along a slider changes its value once, where the user lets go; a
// step by a key changes it at once.
TEST_F(ObjectEventsTest, SliderDraggedAcrossRunsOnceWhenLetGo) {
    main().show();
    for (const char* line : {"OHSLIDER.s1=10,90,50,10", "OVSLIDER.s2=80,90,10,50"}) {
        const int i = make(line, "!MOVED (ME)");
        auto* slider = control<QSlider>(i);
        ASSERT_NE(slider, nullptr);
        const bool across = slider->orientation() == Qt::Horizontal;
        const int length = across ? slider->width() : slider->height();
        auto at = [&](int p) { return across ? QPoint(p, slider->height() / 2) : QPoint(slider->width() / 2, p); };
        // A vertical slider's minimum lies at its bottom.
        const int from = across ? 3 : length - 3, to = across ? length - 3 : 3;
        QTest::mousePress(slider, Qt::LeftButton, {}, at(from));
        for (int k = 1; k <= 20; ++k) QTest::mouseMove(slider, at(from + (to - from) * k / 20));
        QTest::mouseRelease(slider, Qt::LeftButton, {}, at(to));
        EXPECT_EQ(slider->value(), 100) << line;
        EXPECT_EQ(queue(), QString("!MOVED %1\r\n").arg(entry(i).Name.read())) << line;
        EXPECT_EQ(entry(i).Value.read().toText(), "100") << line;
        session().rawdatain.clear();
        QTest::keyClick(slider, Qt::Key_Home);
        EXPECT_EQ(queue(), QString("!MOVED %1\r\n").arg(entry(i).Name.read())) << line;
        session().rawdatain.clear();
    }
}

TEST_F(ObjectEventsTest, BackgroundKeepsTheClampedClickAndRunsItsCode) {
    Page* back = pages().PicBack;
    G().oBackCode = KeptText{"!BACK (ME)"};
    session().CurObjName = "last";
    emit back->MouseMove(1, 0, back->width() * 1.2, back->height() * 0.25);
    EXPECT_DOUBLE_EQ(session().backClickX, 100);
    EXPECT_DOUBLE_EQ(session().backClickY, 75);
    EXPECT_EQ(ValuesForm().txtBackX->text(), "120.0");
    EXPECT_EQ(ValuesForm().txtBackY->text(), "75.0");
    EXPECT_TRUE(hoverTimer().isActive());
    hoverTimer().stop();

    emit back->MouseUp(2, 0, back->width() * 0.5, back->height() * 0.5); // a plain right click
    EXPECT_DOUBLE_EQ(session().backClickX, 100);
    EXPECT_EQ(queue(), "");
    emit back->MouseUp(4, 0, back->width() * 0.5, back->height() * 0.5);
    EXPECT_DOUBLE_EQ(session().backClickX, 50);
    EXPECT_EQ(queue(), "!BACK last\r\n");
}

TEST_F(ObjectEventsTest, PageDoubleClickRunsItsCodeBeforeTheRoutine) {
    settings().mnuMacClick = true;
    G().oDblClickCode = KeptText{"!AAAA(er)!BBBB"};
    session().rawdatain.clear();
    QTest::mouseDClick(main().PicDataView, Qt::LeftButton);
    EXPECT_EQ(queue(), "!AAAA\r!BBBB\r\n!MACR .DblCLICK\r\n");
}

TEST_F(ObjectEventsTest, ObjectTimerTickQueuesItsTextEvenWhenEmpty) {
    session().rawdatain.clear();
    PTimer(0).start(1);
    ASSERT_TRUE(testsupport::waitFor([&] { return !queue().isEmpty(); }));
    PTimer(0).stop();
    EXPECT_TRUE(queue().startsWith("\r\n"));
    session().rawdatain.clear();
    G().PTimerTag[1] = KeptText{"!T1(ER)!T2"};
    PTimer(1).start(1);
    ASSERT_TRUE(testsupport::waitFor([&] { return !queue().isEmpty(); }));
    PTimer(1).stop();
    EXPECT_TRUE(queue().startsWith("!T1\r\n!T2\r\n"));
}

TEST_F(ObjectEventsTest, RunControlCodeRefusesIndexesOutsideTheTable) {
    const int b = make("OBUTTON.b1=1,1", "!RUN (ME)(ER)(me)");
    session().CurObjName = "other";
    runControlCode(b);
    EXPECT_EQ(queue(), "!RUN b1\r(me)\r\n");
    EXPECT_EQ(session().CurObjName.read(), "other");
    session().rawdatain.clear();
    EXPECT_THROW(runControlCode(513), RuntimeError);
    EXPECT_THROW(runControlCode(-1), RuntimeError);
    EXPECT_EQ(queue(), "");
    runControlCode(0);
    EXPECT_EQ(queue(), "\r\n");

    Load_Obj_Edit(Value("1"));
    EXPECT_EQ(table().ObjIndex, 1);
    EXPECT_EQ(editor_.shown, 1);
}

// In framed-line mode the intake takes one framed line at a time: an action
// of several lines must come with a frame on each line, or its lines run
// together ("!AMAX 1!AMIN 2") or are dropped as unframed.
TEST_F(ObjectEventsTest, ActionsOfSeveralLinesRunLineByLineWhenFramed) {
    settings().mnuErrT = true;
    session().bracecheck = kTrue;
    const int b = make("OBUTTON.b1=1,1", "!AAAA (ME)(ER)!BBBB");
    control<QPushButton>(b)->click();
    EXPECT_EQ(queue(), "{!AAAA b1}\r{!BBBB}\r");
    session().rawdatain.clear();
    runControlCode(b);
    EXPECT_EQ(queue(), "{!AAAA b1}\r{!BBBB}\r");
    session().rawdatain.clear();
    G().oBackCode = KeptText{"!C1(ER)!C2"};
    emit pages().PicBack->MouseUp(1, 0, 1, 1);
    EXPECT_EQ(queue(), "{!C1}\r{!C2}\r");
    session().rawdatain.clear();
    G().PTimerTag[1] = KeptText{"!T1(ER)!T2"};
    PTimer(1).start(1);
    ASSERT_TRUE(testsupport::waitFor([&] { return !queue().isEmpty(); }));
    PTimer(1).stop();
    EXPECT_TRUE(queue().startsWith("{!T1}\r{!T2}\r"));
    // One line keeps its single frame, an empty action its empty one.
    session().rawdatain.clear();
    session().addRaw("!ONE", kFalse);
    session().addRaw("", kFalse);
    EXPECT_EQ(queue(), "{}\r{!ONE}\r");
    session().bracecheck = kFalse;
}

// A control that has the focus when its object is removed hears its focus-out
// while it is being destroyed; that is no user's act and runs nothing, even
// with an edit pending.
TEST_F(ObjectEventsTest, FocusedControlsRemovedRaiseNoEvent) {
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    const char* const creations[] = {"OTEXT.t=10,90,20,5",        "ODROP.t=10,90,20,5,8,a,b", "OSTEXT.t=10,90,20,20",
                                     "OLIST.t=10,90,20,20,8,a,b", "OCHECK.t=10,90",           "OBUTTON.t=10,90",
                                     "OHSLIDER.t=10,90"};
    for (const char* creation : creations) {
        for (const char* removal : {"CLEAR", "t.DEL"}) {
            SCOPED_TRACE(std::string(creation) + " then " + removal);
            const int t = make(creation, "!EDIT (ME)");
            QPointer<QObject> ctl = entry(t).Ctl;
            PlotObj("t.SF=1");
            auto* w = qobject_cast<QWidget*>(ctl.data());
            ASSERT_TRUE(w && (w->hasFocus() || w->isAncestorOf(QApplication::focusWidget())));
            QTest::keyClicks(QApplication::focusWidget(), "typed");
            session().rawdatain.clear();
            PlotObj(removal);
            EXPECT_TRUE(ctl.isNull());
            EXPECT_EQ(table().ObjCount, 0);
            EXPECT_EQ(queue(), "");
            EXPECT_EQ(reports(), QStringList());
            session().objEdited = kFalse;
        }
    }
}

// The editor runs events while it opens, a queued line or a macro among them,
// which may remove the very object the Shift+right-click opened it on: what
// delivered the click must leave the gone control alone.
TEST_F(ObjectEventsTest, ObjectRemovedWhileItsEditorOpensIsLeftAlone) {
    const char* const creations[] = {
        "OBUTTON.t=10,90,20,10", "OCHECK.t=10,90,20,10",  "OLIST.t=10,90,20,20,8,a,b", "OTEXT.t=10,90,20,5",
        "OSTEXT.t=10,90,20,20",  "OLABEL.t=10,90,20,10",  "OHSLIDER.t=10,90,20,5",     "OVSLIDER.t=10,90,5,20",
        "OHBAR.t=10,90,20,5",    "OVBAR.t=10,90,5,20",    "OMETER.t=10,90,20,20",      "OGAUGE.t=10,90,20,20",
        "OBANNER.t=10,90,20,10", "OIMAGE.t=10,90,20,20",  "OIMGBUT.t=10,90,20,20",     "OPLOT.t=10,90,30,20"};
    editor_.lineOnShow = "t.DEL";
    for (const char* creation : creations) {
        SCOPED_TRACE(creation);
        const int shown = editor_.shown;
        make(creation, "!EDIT (ME)");
        QWidget* w = controlWidget(entry(1).Ctl);
        ASSERT_TRUE(w);
        // A scrolled control takes the pointer on its viewport.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) w = area->viewport();
        QPointer<QWidget> target = w;
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            if (!target) break;
            QMouseEvent e(type, at, w->mapToGlobal(at), Qt::RightButton,
                          type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::RightButton) : Qt::NoButton,
                          Qt::ShiftModifier);
            QCoreApplication::sendEvent(w, &e);
        }
        EXPECT_TRUE(target.isNull());
        EXPECT_EQ(editor_.shown, shown + 1);
        EXPECT_EQ(table().ObjCount, 0);
        EXPECT_EQ(queue(), "");
    }
}

} // namespace
