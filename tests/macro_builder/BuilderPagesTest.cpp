// The builder's page buttons and mirrors, clicked as the person does: the
// updates and "Build" fill their boxes from the running program, "Test Code"
// queues its section, "Set" sets the macro timer, the mirrors follow the
// menu, and the object editor's save items build and write the file.
#include "BuilderFixture.h"
#include "TestSupport.h"
#include "core/ObjectTable.h"
#include "object_editor/frmObjSet.h"
#include "state/MacroOptions.h"
#include "state/Settings.h"
#include "commands/StatusBar.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using testsupport::visible;

namespace {

// Drives the builder's pages through their own buttons. click fails the test on a null button
// instead of clicking it, and macroPanel reads the text of the status bar's "Macro" panel so a
// test can check that a click left it as it was.
class BuilderPagesTest : public BuilderFixture {
protected:
    void click(QAbstractButton* b) {
        ASSERT_NE(b, nullptr);
        b->click();
    }
    QString macroPanel() { return main().sbStatusBar->panel("Macro")->text(); }
};

// Ticking a mirror box ticks its menu item and nothing more. The macro panel's text stays the
// same, and feeding "!USEA ON" ticks the box back from the program's side.
TEST_F(BuilderPagesTest, MirrorsSetOnlyTheMenuMarks) {
    const QString panel = macroPanel();
    click(builder().chkUseA);
    EXPECT_TRUE(main().mnuUseA->isChecked());
    click(builder().chkUseM);
    EXPECT_TRUE(main().mnuUseMsgs->isChecked());
    EXPECT_EQ(macroPanel(), panel);

    click(builder().chkUseA);
    EXPECT_FALSE(main().mnuUseA->isChecked());
    feed("!USEA ON\r");
    EXPECT_TRUE(builder().chkUseA->isChecked());

    // Taken before the tick, because ticking the timer box must neither start nor stop the macro
    // timer.
    const bool running = macroTimer().isActive();
    click(builder().chkTmrEnable);
    EXPECT_TRUE(main().mnuMacTimed->isChecked());
    EXPECT_EQ(macroTimer().isActive(), running);
}

// Each row holds the typed text, the box's text after Set, and the timer's interval in
// milliseconds. "75" is held to "60" and gives 60000 ms. "-3" shows "0" and gives 0 ms. "2.5"
// gives 2500 ms. "abc" stays in the box but gives 0 ms.
TEST_F(BuilderPagesTest, SetHoldsTheIntervalBoxToSixtySeconds) {
    const struct {
        const char* typed;
        const char* shown;
        int ms;
    } rows[] = {{"75", "60", 60000}, {"-3", "0", 0}, {"2.5", "2.5", 2500}, {"abc", "abc", 0}};
    for (const auto& row : rows) {
        // Every row starts from a running 10-second timer, so a row giving 0 ms shows that Set
        // stopped the timer.
        macroTimer().setInterval(10000);
        macroTimer().start();
        QLineEdit* box = builder().txtTmrInterval;
        box->selectAll();
        QTest::keyClicks(box, row.typed);
        // Typing alone already writes the setting, before Set is pressed.
        EXPECT_EQ(settings().txtTmrInterval(), row.typed);
        click(builder().cmdTmrSet);
        EXPECT_EQ(box->text(), row.shown) << row.typed;
        EXPECT_EQ(settings().txtTmrInterval(), row.shown) << row.typed;
        EXPECT_EQ(macroTimer().interval(), row.ms) << row.typed;
        // The timer runs only where the interval came out above zero.
        EXPECT_EQ(macroTimer().isActive(), row.ms > 0) << row.typed;
    }
    macroTimer().stop();
    // The field shows in the box, whoever sets it.
    settings().txtTmrInterval.set("25");
    EXPECT_EQ(builder().txtTmrInterval->text(), "25");
}

// The fed lines make two variables and one drawing line, and user button 1's caption and code are
// set directly.
TEST_F(BuilderPagesTest, UpdatesAndBuildFillTheirBoxes) {
    frmMacro& b = builder();
    feed("!MVAR a\r!MVAR b\r@LINE 0,0,50,50,12\r");
    G().MacButtonCaption[1] = KeptText{"Connect/Plot"};
    G().MacButtonCode[1] = KeptText{"!PLOT ON(CR)!CONN ON"};

    click(b.cmdUpdateVar);
    EXPECT_EQ(b.txtVariables->toPlainText(), "!CVAR\n!MVAR a\n!MVAR b\n");
    click(b.cmdDCONSTUpdate);
    // Two lines: "!CLRC" and then the one drawn line, with no empty line after it.
    EXPECT_EQ(b.txtConstDraw->toPlainText().split('\n').size(), 2);
    EXPECT_TRUE(b.txtConstDraw->toPlainText().startsWith("!CLRC\n@LINE 0,0,50,50,12"));
    click(b.cmdbuttonUpdate);
    const QStringList menu = b.txtButtons->toPlainText().split('\n');
    ASSERT_EQ(menu.size(), 14);
    // Button 1's line, with its caption and code as set above.
    EXPECT_EQ(menu[1], "!BUTC  1,Connect/Plot,!PLOT ON(CR)!CONN ON");
    // With no object on the plot, Get empties the box, even of typed text.
    b.txtObjects->setPlainText("typed");
    click(b.cmdPOBJGet);
    EXPECT_EQ(b.txtObjects->toPlainText(), "");
    feed("!POBJ OBUTTON.b1=10,90\r");
    click(b.cmdPOBJGet);
    ASSERT_EQ(objectTable().ObjCount, 1);
    EXPECT_TRUE(b.txtObjects->toPlainText().contains("oButton")) << b.txtObjects->toPlainText().toStdString();
    click(b.cmdInitGet);
    EXPECT_TRUE(b.txtInit->toPlainText().contains("!NEWP")) << b.txtInit->toPlainText().toStdString();

    // "Build" leaves VARIABLES alone and gives a blank routine its placeholder.
    for (QPlainTextEdit* box : {b.txtInit, b.txtObjects, b.txtConstDraw, b.txtButtons}) box->clear();
    b.txtVariables->setPlainText("!MVAR kept");
    b.txtReset->setPlainText("  ");
    // With the reset item ticked, "Build" puts the placeholder in a reset box that holds only
    // spaces.
    main().mnuMacReset->setChecked(true);
    press("Build");
    EXPECT_EQ(b.txtReset->toPlainText(), "'Enter reset code");
    EXPECT_TRUE(b.txtInit->toPlainText().contains("!USER ON"));
    EXPECT_TRUE(b.txtObjects->toPlainText().contains("oButton"));
    EXPECT_TRUE(b.txtConstDraw->toPlainText().startsWith("!CLRC\n@LINE 0,0,50,50,12"));
    EXPECT_EQ(b.txtButtons->toPlainText().split('\n').size(), 14);
    EXPECT_EQ(b.txtVariables->toPlainText(), "!MVAR kept");
}

// Both boxes are unticked first, so that nothing is put in front of a section when it is queued.
TEST_F(BuilderPagesTest, EveryTestCodeButtonQueuesItsSection) {
    frmMacro& b = builder();
    b.chkCLRC->setChecked(false);
    b.chkClearVar->setChecked(false);
    const std::pair<QPushButton*, QPlainTextEdit*> pages[] = {
        {b.cmdTestInit, b.txtInit},     {b.cmdObjRun, b.txtObjects},      {b.cmdCDrawRun, b.txtConstDraw},
        {b.cmdVarRun, b.txtVariables},  {b.cmdResetRun, b.txtReset},      {b.cmdTestButton, b.txtButtons},
        {b.cmdTmrTest, b.txtTimer},     {b.cmdTestClick, b.txtdblClick},
    };
    for (const auto& [button, box] : pages) {
        // Each box holds its own name, so a button that queues the wrong box fails the comparison.
        box->setPlainText("!LOGD " + box->objectName() + "\n!BELL");
        s().rawdatain.setText("X\r");
        click(button);
        // The section goes ahead of the "X\r" already waiting: its first line ends in "\r\n" and
        // its last in "\r".
        EXPECT_EQ(visible(s().rawdatain.text()).toStdString(),
                  visible("!LOGD " + box->objectName() + "\r\n!BELL\rX\r").toStdString());
    }
    // With its box ticked the drawing test puts "!CLRC" in front, and shows it.
    b.chkCLRC->setChecked(true);
    b.txtConstDraw->setPlainText("@LINE 1");
    s().rawdatain.clear();
    click(b.cmdCDrawRun);
    EXPECT_EQ(b.txtConstDraw->toPlainText(), "!CLRC\n@LINE 1");
    // "!CLRC" goes out as a line of its own, ahead of the drawing line.
    EXPECT_EQ(visible(s().rawdatain.text()).toStdString(), visible("!CLRC\r\n@LINE 1\r").toStdString());
}

// The editor's Save writes the chosen file and remembers its path. Save As writes the other file
// but keeps the path remembered from the first save.
TEST_F(BuilderPagesTest, TheEditorsSaveItemsBuildAndWriteTheFile) {
    feed("!TITL Saved\r");
    frmObjSet& editor = ObjSetForm();
    const QString file = inMacros("saved.zmc");
    s().CommonDialog2.FileName = "before.zmc";
    prompts_.answerFile(file);
    // Answers the rebuild question that follows the save.
    prompts_.answerMsg(Prompts::No); // the paths are rebuilt already
    editor.mnuSave->trigger();
    EXPECT_TRUE(readAll(file).contains("!TITL Saved")) << readAll(file).toStdString();
    EXPECT_EQ(s().CommonDialog2.FileName.read(), file);

    feed("!TITL Again\r");
    const QString other = inMacros("other.zmc");
    prompts_.answerFile(other);
    prompts_.answerMsg(Prompts::No);
    editor.mnuSaveAs->trigger();
    EXPECT_TRUE(readAll(other).contains("!TITL Again")) << readAll(other).toStdString();
    // Save As left the remembered name on the first file.
    EXPECT_EQ(s().CommonDialog2.FileName.read(), file);
}
} // namespace
