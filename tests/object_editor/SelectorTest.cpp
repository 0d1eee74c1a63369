// The editor window and its object selector: the rows, what a pick shows,
// the rebuild after objects are made, close and activation, and the resize.
#include "EditorFixture.h"
#include "TestSupport.h"
#include "shared/Units.h"
#include <QAbstractItemView>
#include <QLabel>
#include <QTabWidget>

namespace {

using testsupport::waitFor;

// Adds nothing to its base; feed, pick, rows, shownPages, objIndex and editor all come from the
// fixture it inherits.
class SelectorTest : public EditorFixture {};

TEST_F(SelectorTest, OpensHiddenWithItsTabsAndTheTimerPageOfRowZero) {
    feed("!POBJ OBUTTON.b1=10,90\r");
    // The object instruction's rebuild of the selector loaded the window.
    ASSERT_TRUE(isObjSetFormLoaded());
    frmObjSet& e = editor();
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(e.windowTitle(), "Plot Object Configuration Editor");
    EXPECT_FALSE(e.isModal());
    // As designed, with what the left column took for its tabs' captions.
    const int tabRoom = e.SSTab1->width() - twipsToPixels(3180);
    // A negative room would mean the tab widget is narrower than designed, and the width check
    // below would then pass for the wrong reason.
    EXPECT_GE(tabRoom, 0);
    EXPECT_NEAR(pixelsToTwips(e.width() - tabRoom), 8490, kTwipsPerPixel);
    EXPECT_NEAR(pixelsToTwips(e.height()), 8025, kTwipsPerPixel);
    QStringList tabs;
    for (int i = 0; i < e.SSTab1->count(); ++i) tabs << e.SSTab1->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Config", "Media/Color", "Controls 1", "Controls 2"}));
    EXPECT_EQ(e.SSTab1->currentIndex(), 0);
    EXPECT_EQ(e.chkUnlock->text(), "Unlock Plot Objects");
    EXPECT_EQ(e.chkUnlock->toolTip(), "Allows repositioning of objects");
    EXPECT_FALSE(e.chkUnlock->isChecked());
    EXPECT_FALSE(e.drpObjects->isEditable());
    EXPECT_EQ(e.commitValue, "!@#");
    // The fed object is the last row, named as name, two dashes, then type.
    EXPECT_EQ(rows().last(), "b1--OBUTTON");
    EXPECT_EQ(e.drpObjects->currentIndex(), 0);
    EXPECT_EQ(shownPages(), QStringList{"oTimer"});
    // Row 0 maps to index -7, so the seven fixed rows run from -7 to -1.
    EXPECT_EQ(objIndex(), -7);
    EXPECT_EQ(e.fontSample().family(), "Arial");
    EXPECT_DOUBLE_EQ(e.fontSample().pointSizeF(), 8.25);
}

TEST_F(SelectorTest, RowsAreTheFixedRowsThenNameAndTypeOfEachObject) {
    // The expected rows show "mPOBJ:  x" listed as "mx", with its "POBJ:" and blanks dropped, and
    // each type cut after its colon, so "POCX:DIAL_OBJ" lists as "DIAL_OBJ".
    setObjectActions({{"b1", "", "", "POBJ:OBUTTON"}, {"mPOBJ:  x", "", "", "POBJ:OMETER"}, {"d1", "", "", "POCX:DIAL_OBJ"}});
    editor().load_names();
    EXPECT_EQ(rows(), (QStringList{"oTimers", "oBack", "oAnalog", "oDigital", "oMessage", "oReset", "oDblClick",
                                   "--------------", "b1--OBUTTON", "mx--OMETER", "d1--DIAL_OBJ"}));
    EXPECT_EQ(editor().drpObjects->currentIndex(), 0);
    EXPECT_EQ(shownPages(), QStringList{"oTimer"});
    EXPECT_EQ(objIndex(), -7);
}

TEST_F(SelectorTest, APickSetsTheIndexAndShowsTheRowsPage) {
    feed("!POBJ OBUTTON.b1=10,90\r");
    // Each case's index is its row minus 7. The separator row 7 gives 0 and shows no page, and
    // object row 8 gives 1 with one unnamed page. Row 4 comes last so a fixed page is seen to
    // return after the object page.
    const struct {
        int row;
        int index;
        QStringList pages;
    } cases[] = {{0, -7, {"oTimer"}}, {1, -6, {"oBack"}},  {2, -5, {"oAnalog"}}, {5, -2, {"oReset"}},
                 {6, -1, {"oDblClick"}}, {7, 0, {}},      {8, 1, {""}},         {4, -3, {"oMessage"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        pick(c.row);
        EXPECT_EQ(objIndex(), c.index);
        EXPECT_EQ(shownPages(), c.pages);
        // Only the object row shows the name box and every txtObj box.
        const bool object = c.row == 8;
        EXPECT_EQ(editor().txtObjName->isVisibleTo(&editor()), object);
        for (QLineEdit* box : editor().txtObj) EXPECT_EQ(box->isVisibleTo(&editor()), object);
    }
}

TEST_F(SelectorTest, ChoosingTheRowAlreadyShownPicksItAgain) {
    frmObjSet& e = editor();
    e.show();
    pick(1);
    // The code changes after the pick, so the box shows "!NEW" only if choosing the same row again
    // runs the pick again.
    G().oBackCode = KeptText{"!NEW"};
    QTest::mouseClick(e.drpObjects, Qt::LeftButton);
    // The popup opens only once the click is processed, so the test waits for its view before
    // pressing Return.
    ASSERT_TRUE(waitFor([&] { return e.drpObjects->view()->isVisible(); }));
    QTest::keyClick(e.drpObjects->view(), Qt::Key_Return);
    EXPECT_EQ(e.drpObjects->currentIndex(), 1);
    EXPECT_EQ(e.txtBackCode->toPlainText(), "!NEW");
}

TEST_F(SelectorTest, ClosingOnlyHidesAndEverythingIsThereWhenShownAgain) {
    feed("!POBJ OBUTTON.b1=10,90\r");
    frmObjSet& e = editor();
    e.show();
    pick(2);
    e.txtoAnalogCode->setPlainText("typed, not left");
    e.txtPPERX->setText("33");
    // Closing only hides the window: it stays loaded, and the row, the page and the typed text are
    // all kept.
    e.close();
    EXPECT_FALSE(e.isVisible());
    EXPECT_TRUE(isObjSetFormLoaded());
    e.show();
    EXPECT_EQ(e.drpObjects->currentIndex(), 2);
    EXPECT_EQ(shownPages(), QStringList{"oAnalog"});
    EXPECT_EQ(e.txtoAnalogCode->toPlainText(), "typed, not left");
    EXPECT_EQ(e.txtPPERX->text(), "33");
}

TEST_F(SelectorTest, ActivationFindsTheObjectNamedInTheNameBox) {
    feed("!POBJ OBUTTON.a1=10,90\r!POBJ OBUTTON.b1=30,90\r");
    // With two objects, row 9 is b1, and the pick puts its name in the name box.
    pick(9);
    EXPECT_EQ(editor().txtObjName->text(), "b1");
    pick(4);
    EXPECT_EQ(objIndex(), -3);
    // Activation looks up "b1" from the name box and makes object 2 current, even with the
    // oMessage row shown.
    showActive();
    EXPECT_EQ(objIndex(), 2);
    // An object already current stays so.
    editor().hide();
    // objIndex gives a reference, so the current object is set directly here.
    objIndex() = 1;
    showActive();
    EXPECT_EQ(objIndex(), 1);
}

TEST_F(SelectorTest, ActivationUnderTheInterfaceLockHidesTheWindow) {
    G().UILock = kTrue;
    showActive();
    // The hide can come after showActive returns, so the test polls for it.
    EXPECT_TRUE(waitFor([&] { return !editor().isVisible(); }));
}

TEST_F(SelectorTest, ANarrowWindowNarrowsThePagesAndLeavesBoxesThatWouldBeNegative) {
    frmObjSet& e = editor();
    const int codeWidth = e.txtoAnalogCode->width();
    // 4200 twips as designed, and what the left column took for its tabs' captions.
    e.resize(twipsToPixels(4200) + e.SSTab1->width() - twipsToPixels(3180), e.height());
    // Form_Resize is called directly so the new layout is in place before the widths are read.
    e.Form_Resize();
    for (QGroupBox* frame : {e.frmOAnalog, e.frmoDigital, e.frmoMessage, e.frmReset, e.frmoDblClick, e.frmBack})
        EXPECT_NEAR(pixelsToTwips(frame->width()), 200, kTwipsPerPixel) << frame->objectName().toStdString();
    // Each frame shrinks to 200 twips, but the code box keeps its width rather than take a
    // negative one.
    EXPECT_EQ(e.txtoAnalogCode->width(), codeWidth);
    // The property frame's own width (900) still gives the list its width.
    EXPECT_NEAR(pixelsToTwips(e.FrmObjOCX->width()), 900, kTwipsPerPixel);
    // The list stays 150 twips narrower than its 900-twip frame.
    EXPECT_NEAR(pixelsToTwips(e.drpProps->width()), 750, kTwipsPerPixel);
}

} // namespace
