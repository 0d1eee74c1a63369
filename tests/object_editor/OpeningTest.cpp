// Opening the editor: the "POBJ" toggle and Shift with a right click on an
// object or on the object area.
#include "EditorFixture.h"
#include "TestSupport.h"
#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/ObjectEvents.h"
#include <QMouseEvent>

namespace {

using testsupport::waitFor;

// The fixture is used as it stands.
class OpeningTest : public EditorFixture {};

// On a minimised editor, a press restores it and resets ObjIndex to 0. A second press hides the
// editor; a third shows it again on row 8, with only the object page, whose caption is "", shown.
TEST_F(OpeningTest, ToggleRestoresAMinimisedEditorThenHidesThenShowsItAsItWas) {
    feed("!POBJ OBUTTON.b1=10,90\r");
    frmObjSet& e = editor();
    pick(8);
    e.showMinimized();
    ASSERT_TRUE(waitFor([&] { return e.isMinimized(); }));
    pressPOBJ();
    EXPECT_TRUE(waitFor([&] { return !e.isMinimized() && e.isVisible(); }));
    EXPECT_EQ(objIndex(), 0);
    pressPOBJ();
    EXPECT_FALSE(e.isVisible());
    pressPOBJ();
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(e.drpObjects->currentIndex(), 8);
    EXPECT_EQ(shownPages(), QStringList{""});
}

// Under the lock, a press only shows the critical OK message. ObjIndex keeps 3, and the editor is
// only checked for visibility if its form is loaded.
TEST_F(OpeningTest, ToggleUnderTheInterfaceLockOnlySaysSo) {
    objIndex() = 3;
    G().UILock = kTrue;
    pressPOBJ();
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_EQ(prompts_.asked().first().text, "This feature is currently restricted.");
    EXPECT_EQ(prompts_.asked().first().buttons, Prompts::OkOnly + Prompts::Critical);
    EXPECT_EQ(objIndex(), 3);
    EXPECT_FALSE(isObjSetFormLoaded() && editor().isVisible());
}

TEST_F(OpeningTest, ShiftRightClickOnAnObjectOpensTheEditorOnIt) {
    feed("!POBJ OBUTTON.a1=10,90\r!POBJ OBUTTON.b1=30,90\r");
    QWidget* button = controlWidget(objectAt(2).Ctl);
    ASSERT_NE(button, nullptr);
    // A press carrying the right button, then a release carrying none, both with Shift held, as a
    // real click sends them.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)), Qt::RightButton,
                      type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(button, &e);
    }
    frmObjSet& e = editor();
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(e.drpObjects->currentText(), "b1--OBUTTON");
    EXPECT_EQ(e.txtObjName->text(), "b1");
    EXPECT_TRUE(e.txtObjName->isVisibleTo(&e));
    // The second object was clicked, so the editor loads index 2 and shows "b1".
    EXPECT_EQ(objIndex(), 2);
}

TEST_F(OpeningTest, ShiftRightClickOnTheAreaOpensTheEditorWithoutLoadingAnObject) {
    feed("!POBJ OBUTTON.b1=10,90\r");
    // A Shift right click on the area opens the editor at row 0, loads no object and queues no
    // line.
    PicBack_MouseUp(2, 1, 50, 50);
    EXPECT_TRUE(editor().isVisible());
    EXPECT_EQ(editor().drpObjects->currentIndex(), 0);
    EXPECT_TRUE(queued().isEmpty());
}

} // namespace
