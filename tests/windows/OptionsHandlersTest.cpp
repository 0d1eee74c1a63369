// The configuration window's rules between its boxes: the button Enter
// presses, whole-text selection, the scale and time-label rules, the
// transport, the colour boxes and the boxes that show menu check marks.
#include "OptionsFixture.h"
#include "TestSupport.h"
#include "commands/StatusBar.h"
#include "core/PlotState.h"
#include "links/Gateway.h"
#include "objects_runtime/ObjectDrag.h"
#include "plot/PlotEngine.h"
#include "state/Session.h"
#include "windows/ColorBox.h"
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

using OptionsHandlersTest = OptionsFixture;

// The window opens with no default button. An edit on a tab makes that tab's apply button the
// default, so Return in any box presses it.
TEST_F(OptionsHandlersTest, AnEditChoosesTheButtonEnterPresses) {
    frmOptions& o = options();
    chooseTab("Axis");
    EXPECT_EQ(o.defaultButton(), nullptr);
    type(o.txtmax, "300");
    EXPECT_EQ(o.defaultButton(), o.OK);
    QTest::keyClick(o.txtmax, Qt::Key_Return);
    // Return in the box reaches OK, so the typed 300 reaches the plot, and the main window's span
    // list shows the pair as "min,max" with the minimum still 0.
    EXPECT_EQ(Plot().AMax.toNumber(), 300);
    EXPECT_EQ(main().cboASpans->currentText(), "0,300");

    // After a tab change Enter presses nothing until the next edit.
    chooseTab("Data");
    // Switching tabs and back clears the default button again.
    chooseTab("Axis");
    EXPECT_EQ(o.defaultButton(), nullptr);
    o.txtmax->setFocus();
    // AMax is changed behind the window's back. The box still shows 300, so AMax staying 42 after
    // Return proves that Return applied nothing.
    Plot().AMax = 42;
    QTest::keyClick(o.txtmax, Qt::Key_Return);
    EXPECT_EQ(Plot().AMax.toNumber(), 42);

    // A width chosen from its list does not count; one typed does.
    chooseTab("Colors + Scale");
    // The setting follows the box whether the width is chosen from the list or typed (typed "7" is
    // kept as 6). Only typing makes "Set" the default.
    QTest::keyClick(o.cboAWidth, Qt::Key_Down);
    EXPECT_EQ(settings().cboAWidth(), 2);
    EXPECT_EQ(o.defaultButton(), nullptr);
    type(o.cboAWidth->lineEdit(), "7");
    EXPECT_EQ(o.defaultButton(), o.cmdColorSet);
    EXPECT_EQ(settings().cboAWidth(), 6);

    chooseTab("Data");
    // A check box on the Data tab counts as an edit there and chooses that tab's button.
    click(o.chkUseChecksum);
    EXPECT_EQ(o.defaultButton(), o.cmdSetData);
    // A program's write counts as an edit as well; writing the same value does not.
    chooseTab("Axis");
    // The box already shows 300 from the edit above, so this write changes nothing and chooses no
    // button. The 400 below does.
    run("!AMAX 300");
    EXPECT_EQ(o.defaultButton(), nullptr);
    run("!AMAX 400");
    EXPECT_EQ(o.defaultButton(), o.OK);
}

// Focus selects all the text, whether it comes from setFocus or from a mouse click, which would
// otherwise only place the cursor. The test polls because the selection need not be there the
// moment focus moves.
TEST_F(OptionsHandlersTest, BoxesSelectTheirWholeTextOnFocus) {
    frmOptions& o = options();
    chooseTab("Axis");
    o.txtTLines->setFocus();
    EXPECT_TRUE(testsupport::waitFor([&] { return o.txtTLines->selectedText() == "10"; }));
    QTest::mouseClick(o.txtmin, Qt::LeftButton);
    EXPECT_TRUE(testsupport::waitFor([&] { return o.txtmin->selectedText() == "0"; }));
    chooseTab("Colors + Scale");
    o.txtAinOffset[6]->setFocus();
    EXPECT_TRUE(testsupport::waitFor([&] { return o.txtAinOffset[6]->selectedText() == "0"; }));
}

// The linear and the log scale each keep their own limits. Edits made under log (1/100) are hidden
// while linear shows 0/250, and they come back when log is chosen again.
TEST_F(OptionsHandlersTest, LogAxisKeepsOnePairOfLimitsPerScale) {
    frmOptions& o = options();
    chooseTab("Axis");
    auto limits = [&] { return o.txtmin->text() + "/" + o.txtmax->text(); };
    ASSERT_EQ(limits(), "0/250");
    click(o.chkLogY);
    EXPECT_EQ(limits(), ".1/1000");
    click(o.chkLogY);
    EXPECT_EQ(limits(), "0/250");
    click(o.chkLogY);
    EXPECT_EQ(limits(), ".1/1000");
    type(o.txtmin, "1");
    type(o.txtmax, "100");
    click(o.chkLogY);
    EXPECT_EQ(limits(), "0/250");
    click(o.chkLogY);
    EXPECT_EQ(limits(), "1/100");
    // Edits to the limits count as edits, so OK is the default.
    EXPECT_EQ(o.defaultButton(), o.OK);
}

// While real time is on, the label reads "Time" whatever unit is chosen. Once it is off, the label
// names the unit, and it follows any later unit change.
TEST_F(OptionsHandlersTest, RealTimeAndTheUnitsSetTheTimeLabel) {
    frmOptions& o = options();
    chooseTab("Axis");
    click(o.chkRealTime);
    EXPECT_EQ(o.txtXlabel->text(), "Time");
    click(o.optMin);
    EXPECT_EQ(o.txtXlabel->text(), "Time");
    click(o.chkRealTime);
    EXPECT_EQ(o.txtXlabel->text(), "Minutes");
    click(o.optHr);
    EXPECT_EQ(o.txtXlabel->text(), "Hours");
}

TEST_F(OptionsHandlersTest, ChoosingATransportEndsAStandingLink) {
    frmOptions& o = options();
    // A local listener, so the TCP link has a real peer to open against.
    Gateway gateway;
    chooseTab("Port");
    click(o.optTCP);
    EXPECT_TRUE(o.frmSerial->isHidden());
    EXPECT_FALSE(o.frmTCP->isHidden());
    EXPECT_FALSE(main().mnuConnect->isChecked());
    type(o.txtIP, "127.0.0.1");
    type(o.txtPort, QString::number(gateway.port()));
    // The menu handler is called directly to open the link. holdTimers keeps the program's timers
    // from acting before the check.
    main().mnuConnect_Click();
    holdTimers();
    ASSERT_TRUE(main().mnuConnect->isChecked());

    click(o.optSer);
    // Choosing the other transport closes the open link at once.
    EXPECT_FALSE(main().mnuConnect->isChecked());
    EXPECT_FALSE(o.frmSerial->isHidden());
    EXPECT_TRUE(o.frmTCP->isHidden());
    // Queued events are run so that a reconnect, had one been scheduled, would already show.
    testsupport::runPendingEvents();
    EXPECT_FALSE(main().mnuConnect->isChecked()); // not reopened

    // Returning to TCP only swaps the frames; it does not open the link.
    click(o.optTCP);
    EXPECT_FALSE(main().mnuConnect->isChecked());
    EXPECT_FALSE(o.frmTCP->isHidden());
}

TEST_F(OptionsHandlersTest, ColourBoxesAskAndTakeDrops) {
    frmOptions& o = options();
    chooseTab("Colors + Scale");
    const QColor picked(12, 200, 34);
    prompts_.answerColor(picked);
    // Clicking a colour box asks for a colour. The prompt's text is the box's current colour by
    // name, here palette entry 1.
    click(o.PicColorAnalog[1]);
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_EQ(prompts_.asked()[0].kind, ScriptedPrompts::Kind::Color);
    EXPECT_EQ(prompts_.asked()[0].text, toQColor(kPalette[1]).name());
    EXPECT_EQ(o.PicColorAnalog[1]->BackColor(), fromQColor(picked));
    EXPECT_EQ(o.defaultButton(), o.cmdColorSet);

    // Cancelled, the colour stays and "Set" still becomes the default.
    chooseTab("Axis");
    chooseTab("Colors + Scale");
    // With the dialog cancelled, the background keeps palette entry 15.
    prompts_.cancelColor();
    click(o.PicColorBack);
    EXPECT_EQ(o.PicColorBack->BackColor(), kPalette[15]);
    EXPECT_EQ(o.defaultButton(), o.cmdColorSet);

    // Drops change the colour and no default.
    chooseTab("Axis");
    chooseTab("Colors + Scale");
    // A drag over the box, dropped there when the box takes it.
    auto drop = [](ColorBox* box, const QMimeData& data) {
        const QPoint at = box->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(box, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent event(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(box, &event);
        return true;
    };
    QMimeData colour;
    colour.setColorData(QColor(1, 2, 3));
    ASSERT_TRUE(drop(o.PicColorBack, colour));
    EXPECT_EQ(o.PicColorBack->BackColor(), fromQColor(QColor(1, 2, 3)));
    // A dropped colour reaches the setting too, held as the packed colour value.
    EXPECT_EQ(settings().PicColorBack(), std::int64_t(fromQColor(QColor(1, 2, 3))));
    run("!POBJ OCHECK.chk=10,50");
    run("!POBJ chk.BC=12");
    ASSERT_EQ(objectTable().ObjCount, 1);
    // A plot object's drag data carries its back colour, palette entry 12 as set above.
    const std::unique_ptr<QMimeData> object = objectDragData(objectAt(1).Ctl);
    ASSERT_TRUE(drop(o.PicColorDigital, *object));
    EXPECT_EQ(o.PicColorDigital->BackColor(), kPalette[12]);
    QMimeData text;
    text.setText("red");
    // Plain text is refused at drag-enter, so the grid colour stays at palette entry 10.
    EXPECT_FALSE(drop(o.picColormGrid, text));
    EXPECT_EQ(o.picColormGrid->BackColor(), kPalette[10]);
    // The tab switch above cleared the default, and none of the three drops set one.
    EXPECT_EQ(o.defaultButton(), nullptr);
}

TEST_F(OptionsHandlersTest, MenuItemsAndBoxesShowOneChoice) {
    frmOptions& o = options();
    frmMain& m = main();
    const bool flushing = o.chkFlush->isChecked();
    // The circular-buffer menu item and the flush box mirror each other, each trigger flipping the
    // box.
    m.mnuCircBuffer->trigger();
    EXPECT_EQ(o.chkFlush->isChecked(), !flushing);
    m.mnuCircBuffer->trigger();
    EXPECT_EQ(o.chkFlush->isChecked(), flushing);

    struct Row {
        QAction* item;
        QCheckBox* box;
        QChar letter;
    };
    // Each menu item pairs with its box and the letter it shows on the status bar's macro panel.
    const Row rows[] = {{m.mnuUseStartup, o.chkUseStartup, 'S'}, {m.mnuUseDefault, o.chkUseDefault, 'D'},
                        {m.mnuMacTimed, o.optMacTimer, 'T'},     {m.mnuMacClick, o.chkMacClick, 'C'},
                        {m.mnuUsePlotMax, o.chkPlotMax, 'P'}};
    auto macroPanel = [&] { return m.sbStatusBar->panel("Macro")->text(); };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.box->objectName().toStdString());
        const bool was = r.item->isChecked();
        // These boxes are hidden, so they are clicked through click() rather than at their mark. A
        // trigger flips the box, and the box's click flips the item back.
        r.item->trigger();
        EXPECT_EQ(r.box->isChecked(), !was);
        r.box->click();
        EXPECT_EQ(r.item->isChecked(), was);
        // The letter shows exactly when the item is checked, which after the two flips is its
        // first state.
        EXPECT_EQ(macroPanel().contains(r.letter), was);
    }

    chooseTab("Files");
    m.mnuForm->trigger();
    EXPECT_TRUE(o.chkForm->isChecked());
    click(o.chkForm);
    EXPECT_FALSE(m.mnuForm->isChecked());
    click(o.chkForm);
    EXPECT_TRUE(m.mnuForm->isChecked());
    newplot(); // a new plot takes the whole window out of snapshots, box and all
    EXPECT_FALSE(o.chkForm->isChecked());
    EXPECT_FALSE(settings().mnuForm());
}

TEST_F(OptionsHandlersTest, BaudBoxAndItsSettingShowEachOtherOnce) {
    frmOptions& o = options();
    Settings& s = settings();
    int changes = 0;
    QObject counter;
    // Only change signals for the baud text are counted. The QObject context drops the connection
    // when the test ends.
    QObject::connect(&s, &Settings::changed, &counter, [&](const SettingBase* f) { changes += f == &s.cboBaudText; });
    s.cboBaudText.set("19200");
    EXPECT_EQ(o.cboBaud->currentText(), "19200");
    // Each direction produces one change signal, so box and setting do not echo each other.
    EXPECT_EQ(changes, 1);
    changes = 0;
    o.cboBaud->setEditText("38400");
    EXPECT_EQ(s.cboBaudText(), "38400");
    EXPECT_EQ(changes, 1);
}

// Leaving the tab strip hands the hidden start-up parameters on.
TEST_F(OptionsHandlersTest, LeavingTheTabsCopiesTheStartUpParameters) {
    frmOptions& o = options();
    chooseTab("Port");
    o.txtSUParams->setText("4,5");
    session().startUpParams = KeptText{};
    // Focus entering the tab strip copies nothing yet.
    o.SSTab1->tabBar()->setFocus();
    ASSERT_TRUE(testsupport::waitFor([&] { return o.SSTab1->tabBar()->hasFocus(); }));
    EXPECT_EQ(session().startUpParams.text, "");
    // Focus moving from the strip to another box copies the box's text into the session.
    o.txtIP->setFocus();
    ASSERT_TRUE(testsupport::waitFor([&] { return o.txtIP->hasFocus(); }));
    EXPECT_EQ(session().startUpParams.text, "4,5");
}

} // namespace
