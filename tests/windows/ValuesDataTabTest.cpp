/*
 * Drives the values window of the program started in-process and checks what the global store
 * holds after each step. Each test starts the program through SetUp, which calls start and then
 * holdTimers after the base fixture's SetUp. showTab selects a tab by its caption, then shows the
 * window and waits until it is active, because the focus steps only work in an active window. base
 * reads a box's background colour, which the tests use to tell a box being edited (red) from one
 * that has been left.
 */
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "core/Globals.h"
#include "windows/frmMain.h"
#include "plot/Page.h"
#include "plot/PageView.h"
#include "windows/frmValues.h"
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <utility>

namespace {

class ValuesDataTabTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        start();
        holdTimers();
    }
    frmValues& values() { return ValuesForm(); }
    // Selects the tab whose text equals caption; if no tab matches, the current tab stays
    // selected. The assertion then fails unless the window becomes active.
    void showTab(const char* caption) {
        frmValues& v = values();
        for (int i = 0; i < v.SSTab1->count(); ++i)
            if (v.SSTab1->tabText(i) == QLatin1String(caption)) v.SSTab1->setCurrentIndex(i);
        v.show();
        v.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    }
    // The palette's Base role is the box's background colour.
    QColor base(QLineEdit* box) { return box->palette().color(QPalette::Base); }
};

TEST_F(ValuesDataTabTest, TabsAndTheirBoxes) {
    frmValues& v = values();
    // Only tabs 1 and 2 are checked by caption.
    ASSERT_EQ(v.SSTab1->count(), 3);
    EXPECT_EQ(v.SSTab1->tabText(1), "Data");
    EXPECT_EQ(v.SSTab1->tabText(2), "Pntr");
    // txtXO, txtYO, txtXP and txtYP are hidden in the form, while the four boxes on the next line
    // are shown.
    for (QLineEdit* hidden : {v.txtXO, v.txtYO, v.txtXP, v.txtYP}) EXPECT_TRUE(hidden->isHidden());
    for (QLineEdit* shown : {v.txtBackX, v.txtBackY, v.txtXR, v.txtXA}) EXPECT_FALSE(shown->isHidden());
    EXPECT_EQ(v.chkBakcGrid->text(), "Show Grid");
    // Only index 5 of each array is checked; masking with the flag tests just the horizontal part
    // of the alignment.
    EXPECT_TRUE(v.txtGetD[5]->font().bold());
    EXPECT_EQ(v.txtGetD[5]->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_EQ(v.lblData[5]->alignment() & Qt::AlignRight, Qt::AlignRight);
}

TEST_F(ValuesDataTabTest, TypedValueIsStoredOnlyWhenTheBoxIsLeft) {
    showTab("Data");
    frmValues& v = values();
    QLineEdit* box = v.txtGetD[2];
    // Read before the box gets focus, so it is the colour the box must return to once it is left.
    const QColor green = base(box);
    box->setFocus();
    ASSERT_TRUE(testsupport::waitFor([&] { return box->hasFocus(); }));
    EXPECT_EQ(base(box), QColor(Qt::red));
    box->selectAll();
    QTest::keyClicks(box, "5");
    // DataVal[2] starts as "0", and typing alone leaves it unchanged.
    EXPECT_EQ(G().DataVal[2].read().toText(), "0");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(G().DataVal[2].read().toText(), "5");
    // Return stores the text and also moves the focus to Command1.
    EXPECT_TRUE(v.Command1->hasFocus());
    EXPECT_EQ(base(box), green);

    // Leaving the box by any other way stores as well.
    box->setFocus();
    ASSERT_TRUE(testsupport::waitFor([&] { return box->hasFocus(); }));
    box->selectAll();
    QTest::keyClicks(box, "77");
    EXPECT_EQ(G().DataVal[2].read().toText(), "5");
    // Moving the focus to the next data box is enough to store "77".
    v.txtGetD[3]->setFocus();
    ASSERT_TRUE(testsupport::waitFor([&] { return v.txtGetD[3]->hasFocus(); }));
    EXPECT_EQ(G().DataVal[2].read().toText(), "77");
}

// Going to another window keeps the focus in the box: what was typed is
// not stored yet, for a value nor for a label.
TEST_F(ValuesDataTabTest, LeavingTheWindowStoresNothingYet) {
    showTab("Data");
    frmValues& v = values();
    // Each pair joins a box with a way to read what it stores, so the same steps check a data
    // value and a data label.
    const std::pair<QLineEdit*, std::function<QString()>> boxes[] = {
        {v.txtGetD[2], [] { return G().DataVal[2].read().toText(); }},
        {v.lblData[2], [] { return G().DataLabel[2].read(); }},
    };
    for (const auto& [box, stored] : boxes) {
        const QString before = stored();
        box->setFocus();
        ASSERT_TRUE(testsupport::waitFor([&] { return box->hasFocus(); }));
        box->selectAll();
        QTest::keyClicks(box, "12");
        // Activating the main window takes the focus away from the values window but not from the
        // box, so nothing is stored and the box stays red.
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(base(box), QColor(Qt::red));
        // Showing the Data tab again brings back the window with the same focus widget.
        showTab("Data");
        EXPECT_EQ(v.focusWidget(), box);
        // Only moving the focus to Command1 inside the window stores "12".
        v.Command1->setFocus();
        ASSERT_TRUE(testsupport::waitFor([&] { return v.Command1->hasFocus(); }));
        EXPECT_EQ(stored(), "12");
    }
}

TEST_F(ValuesDataTabTest, TypedLabelIsStoredOnFocusLoss) {
    showTab("Data");
    frmValues& v = values();
    QLineEdit* label = v.lblData[4];
    label->setFocus();
    ASSERT_TRUE(testsupport::waitFor([&] { return label->hasFocus(); }));
    label->selectAll();
    QTest::keyClicks(label, "Flow");
    // The label starts empty.
    EXPECT_EQ(G().DataLabel[4].read(), "");
    QTest::keyClick(label, Qt::Key_Return);
    EXPECT_TRUE(v.Command1->hasFocus());
    EXPECT_EQ(G().DataLabel[4].read(), "Flow");
    // A label that has been left turns white, not the colour it had before it got focus.
    EXPECT_EQ(base(label), QColor(Qt::white));
}

TEST_F(ValuesDataTabTest, ChannelOutsideTheTablesLeavesTheBoxesEmpty) {
    frmValues& v = values();
    // AinVal[12] set to 4 shows as "4.0" once channel 12 is picked through the edit text.
    G().chan.AinVal[12] = 4;
    v.drpDataCh->setEditText("12");
    EXPECT_EQ(v.txtDataVal->text(), "4.0");
    // Picking channel 150 empties all five boxes.
    v.drpDataCh->setEditText("150");
    for (QLineEdit* b : {v.txtDataVal, v.txttime, v.txtAverage, v.txtMaxVal, v.txtMinVal}) EXPECT_EQ(b->text(), "");
}

TEST_F(ValuesDataTabTest, GridLiesOverTheObjectAreaWhileChecked) {
    QWidget* area = main().PicBackView;
    main().show();
    pages().PicBack->show();
    pages().PicBack->resize(400, 300);
    // Pixel (5,5) gives the background colour before anything is drawn. It must not be black, or
    // the grid lines could not be told apart from it.
    const QColor background = area->grab().toImage().pixelColor(5, 5);
    ASSERT_NE(background, QColor(Qt::black));
    // Turns percentages of the grabbed image into a pixel. On a 400 by 300 grab, (33,33) gives
    // pixel (132,99).
    auto at = [&](double xPct, double yPct) {
        const QImage img = area->grab().toImage();
        return img.pixelColor(int(img.width() * xPct / 100), int(img.height() * yPct / 100));
    };
    // Something drawn on the area beforehand, off the grid's lines.
    Page& page = *pages().PicBack;
    // A scale of 0 to 100 on both axes makes page coordinates into the same percentages that at
    // uses.
    page.setScaleLeft(0);
    page.setScaleWidth(100);
    page.setScaleTop(0);
    page.setScaleHeight(100);
    // Width 9 makes the line thick enough that its middle at (33,33) is hit.
    page.setDrawWidth(9);
    page.Line(25, 25, 42, 42, Qt::red);
    ASSERT_EQ(at(33, 33), QColor(Qt::red));
    values().chkBakcGrid->setChecked(true);
    // With the grid checked, the pixels at 10 and 50 percent are black, while the red line between
    // the grid lines is still there.
    EXPECT_EQ(at(10, 33), QColor(Qt::black));
    EXPECT_EQ(at(50, 33), QColor(Qt::black));
    EXPECT_EQ(at(33, 50), QColor(Qt::black));
    EXPECT_EQ(at(33, 33), QColor(Qt::red));
    // Unchecked, the area is cleared: the grid goes, and what else was drawn there with it.
    values().chkBakcGrid->setChecked(false);
    EXPECT_EQ(at(10, 33), background);
    EXPECT_EQ(at(50, 33), background);
    EXPECT_EQ(at(33, 33), background);
}

} // namespace
