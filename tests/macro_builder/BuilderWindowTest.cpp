// The builder's window: its frames and layout, captions, the immediate line,
// the last log entry, and the commands that bring it up.
#include "BuilderFixture.h"
#include "TestSupport.h"
#include "commands/FileCommands.h"
#include "commands/ImmediateLine.h"
#include "commands/MacroCommands.h"
#include "macro/MacroFiles.h"
#include "macro/MacroRunner.h"
#include "object_editor/frmObjSet.h"
#include "shared/Units.h"
#include "state/Settings.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using testsupport::visible;

// Fixture for the builder window; its helpers act on the immediate line through real key events,
// so the widget's own handling of Return, Shift+Return and the arrow keys runs as it would for a
// person.
class BuilderWindowTest : public BuilderFixture {
protected:
    // keyClicks sends one key event per character, so each character reaches the immediate line's
    // key handler in turn.
    void type(const QString& text) { QTest::keyClicks(builder().txtImmediate, text); }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(builder().txtImmediate, k, mods); }
    // The immediate line is read as plain text, so a "(CR)" typed with Shift+Return shows up here
    // as those four characters.
    QString line() { return builder().txtImmediate->toPlainText(); }
};

// At the start only the INIT: frame is shown. Choosing a row in the section list swaps in exactly
// one frame, so shownFrames() holds one title each time.
TEST_F(BuilderWindowTest, TheListBringsOneFrameToTheFront) {
    EXPECT_EQ(shownFrames(), QStringList{"INIT:"});
    QStringList entries;
    // The list texts are collected in row order, so the expected list also fixes the order of the
    // five entries.
    for (int i = 0; i < builder().lstSections->count(); ++i) entries << builder().lstSections->item(i)->text();
    EXPECT_EQ(entries, (QStringList{"Initialize", "Objects", "User Defined", "Constant Drawings", "Menu Buttons"}));
    builder().lstSections->setCurrentRow(2);
    EXPECT_EQ(shownFrames(), QStringList{"User Defined:"});
    builder().lstSections->setCurrentRow(4);
    EXPECT_EQ(shownFrames(), QStringList{"Menu Buttons:"});
    // Frames 20 and 30 are not list entries, yet they exist and carry their own titles.
    EXPECT_EQ(builder().frmMac(20)->title(), "TIMER:");
    EXPECT_EQ(builder().frmMac(30)->title(), "DEFAULT:");
}

TEST_F(BuilderWindowTest, OptionBoxesStandOnTheirPagesAsDesigned) {
    // One row per option box: its object name, caption, the index of the frame it belongs to,
    // whether it starts ticked, and whether it is visible within that frame.
    struct Case {
        const char* name;
        const char* caption;
        int frame;
        bool ticked, shown;
    };
    const Case cases[] = {{"chkComments", "Generate Comments Code", 0, true, true},
                          {"chkNEWP", "Start New Plot on Initialization", 0, true, true},
                          {"chkSaveDat", "Save Data Values (labels always save)", 0, false, true},
                          {"chkButtons", "Save User Menu", 0, false, true},
                          {"chkSaveCustomColor", "Save Object Editor Custom Colors", 0, false, true},
                          {"chkConnect", "Connect and Plot on Initialization", 0, false, true},
                          {"chkPaging", "Use Page Switching", 0, false, false},
                          {"chkPort", "Save Port Configuration", 0, false, true},
                          {"chkAPER", "Set application size percent", 1, false, false},
                          {"chkCLRC", "Clear all constant drawings first", 3, true, true},
                          {"chkClearVar", "Clear variables from memory before initializing", 21, true, true},
                          {"chkUseA", "Use analog data for macro only", 30, false, true},
                          {"chkUseM", "Use messages for macro", 30, false, true},
                          {"chkTmrEnable", "Enable Timer", 20, false, true}};
    for (const Case& c : cases) {
        // The box is looked up by object name. ASSERT ends the test at the first missing box,
        // because the lines after it dereference the pointer.
        auto* box = builder().findChild<QCheckBox*>(QString::fromLatin1(c.name));
        ASSERT_NE(box, nullptr) << c.name;
        EXPECT_EQ(box->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(box->parentWidget(), builder().frmMac(c.frame)) << c.name;
        EXPECT_EQ(box->isChecked(), c.ticked) << c.name;
        // optionTicked, asked by name, must agree with the box's own state for every row.
        EXPECT_EQ(builder().optionTicked(QString::fromLatin1(c.name)), c.ticked) << c.name;
        // isVisibleTo(parent) tests visibility within the frame, so the result does not depend on
        // whether the window itself is shown. Only chkPaging and chkAPER are expected hidden.
        EXPECT_EQ(box->isVisibleTo(box->parentWidget()), c.shown) << c.name;
    }
    // The timer interval box starts at "10" and sits on the timer frame, 20.
    EXPECT_EQ(builder().txtTmrInterval->text(), "10");
    EXPECT_EQ(builder().txtTmrInterval->parentWidget(), builder().frmMac(20));
}

TEST_F(BuilderWindowTest, EveryWidthIsFollowedAndTheNarrowestIsKept) {
    frmMacro& b = builder();
    // As designed, taller by what the section list needs beyond its designed height.
    EXPECT_EQ(b.size(), QSize(twipsToPixels(5505), twipsToPixels(7455) + b.lstSections->height() - twipsToPixels(840)));
    b.show();
    // At 6000 twips wide, frame 22 is 300 twips narrower (5700). The reset box is 600 narrower
    // (5400) at (60,240), the header 2200 narrower (3800), and the immediate line and log label
    // 500 narrower (5500).
    b.resize(twipsToPixels(6000), b.height());
    // processEvents lets the resize and layout events run before any width is measured.
    QCoreApplication::processEvents();
    EXPECT_EQ(b.width(), twipsToPixels(6000));
    EXPECT_EQ(b.frmMac(22)->width(), twipsToPixels(5700));
    EXPECT_EQ(b.txtReset->width(), twipsToPixels(5400));
    EXPECT_EQ(b.txtReset->pos(), QPoint(twipsToPixels(60), twipsToPixels(240)));
    EXPECT_EQ(b.txtHeader->width(), twipsToPixels(3800));
    EXPECT_EQ(b.txtImmediate->width(), twipsToPixels(5500));
    EXPECT_EQ(b.lblLastErr->width(), twipsToPixels(5500));
    // 50 pixels is below the window's minimum. The width stops at 4400 twips, and frame 0 follows
    // it to 4100 twips, the same 300-twip margin.
    b.resize(50, b.height());
    QCoreApplication::processEvents();
    EXPECT_EQ(b.width(), twipsToPixels(4400));
    EXPECT_EQ(b.frmMac(0)->width(), twipsToPixels(4100));
}

TEST_F(BuilderWindowTest, CaptionsNameTheFileByItsFolder) {
    // Calling ObjSetForm() first creates the object editor, so both captions can be checked after
    // each timer tick.
    ObjSetForm();
    // Each row is a macro file name and the caption tail it gives. An empty name gives an empty
    // tail. A file under MacroPath gets "Docs: " plus its path relative to DocPath. A file in the
    // program's macro folder gets "Programs:  /Macro/" with two spaces. Any other file shows its
    // full path.
    const std::pair<QString, QString> cases[] = {
        {QString(), ""},
        {G().MacroPath + "x.zmc", "Docs: " + G().MacroPath.mid(G().DocPath.size()) + "x.zmc"},
        {programMacroFolder() + "x.zmc", "Programs:  /Macro/x.zmc"},
        {"/elsewhere/x.zmc", "/elsewhere/x.zmc"}};
    for (const auto& [file, tail] : cases) {
        s().cdlMacro.FileName = file;
        // The timer slot is called directly, so the captions are updated without waiting for
        // Timer1 to fire.
        builder().Timer1_Timer();
        EXPECT_EQ(builder().windowTitle(), "Macro Editor - " + tail);
        EXPECT_EQ(ObjSetForm().windowTitle(), "Object Editor - " + tail);
    }
    // MacroPath is DocPath followed by "Macros/", so the second row reads "Docs: Macros/x.zmc".
    EXPECT_EQ(G().MacroPath.mid(G().DocPath.size()), "Macros/");
    EXPECT_TRUE(builder().Timer1.isActive());
}

TEST_F(BuilderWindowTest, TheImmediateLineGoesInFrontOfWhatWaits) {
    type("a");
    // Shift+Return writes "(CR)" into the line instead of sending it, so "a", Shift+Return, "b"
    // gives "a(CR)b".
    key(Qt::Key_Return, Qt::ShiftModifier);
    type("b");
    EXPECT_EQ(line(), "a(CR)b");
    session().rawdatain.setText("X\r");
    // Plain Return puts the line, ended by "\r", in front of the "X\r" already waiting, then
    // empties the line.
    key(Qt::Key_Return);
    EXPECT_EQ(visible(queue()), visible("a(CR)b\rX\r"));
    EXPECT_TRUE(line().isEmpty());

    session().rawdatain.setText("X\r");
    // With bracecheck on, only the typed line is wrapped in braces. The waiting "X\r" stays as it
    // was.
    session().bracecheck = kTrue;
    type("c");
    key(Qt::Key_Return);
    EXPECT_EQ(visible(queue()), visible("{c}\rX\r"));
}

TEST_F(BuilderWindowTest, ALineAloneRunsAtOnce) {
    spyOn("LOGD");
    // With nothing waiting, Return runs the line at once: the spy sees one LOGD and nothing is
    // left queued.
    session().rawdatain.clear();
    type("!LOGD now");
    key(Qt::Key_Return);
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_TRUE(queue().isEmpty());
}

TEST_F(BuilderWindowTest, TheHistoryKeepsElevenLines) {
    for (int i = 1; i <= 12; ++i) {
        type(QStringLiteral("l%1").arg(i));
        key(Qt::Key_Return);
        // The queue is emptied after every entry, so each line is sent onto an empty queue.
        session().rawdatain.clear();
    }
    QStringList recalled;
    // Twelve lines were entered, but eleven Up presses reach only back to l2. The history holds
    // the newest eleven, newest first.
    for (int i = 0; i < 11; ++i) {
        key(Qt::Key_Up);
        recalled << line();
    }
    EXPECT_EQ(recalled.first(), "l12");
    EXPECT_EQ(recalled.last(), "l2");
    EXPECT_FALSE(recalled.contains("l1"));
    // Down right after the eleventh Up leaves l2 in the line.
    key(Qt::Key_Down);
    EXPECT_EQ(line(), "l2");
}

TEST_F(BuilderWindowTest, ClosingHidesAndKeepsEverything) {
    frmMacro& b = builder();
    b.show();
    b.txtUser->setPlainText("mine");
    s().cdlMacro.FileName = G().MacroPath + "kept.zmc";
    // close() only hides the window. MacroForm() still returns the same object, and the text, the
    // file name, the labels and the tooltips all survive.
    b.close();
    EXPECT_TRUE(b.isHidden());
    EXPECT_EQ(&MacroForm(), &b);
    EXPECT_EQ(b.txtUser->toPlainText(), "mine");
    EXPECT_EQ(s().cdlMacro.FileName.read(), G().MacroPath + "kept.zmc");
    EXPECT_EQ(b.lblLastErr->text(), "Last Log Entry");
    EXPECT_EQ(b.txtHeader->toolTip(), "Header information for macro - creator, etc");
    EXPECT_EQ(b.findChild<QAction*>("Run")->toolTip(), "Run current Macro--Be sure to save first!");
    // Under the interface lock the builder does not stay up.
    G().UILock = kTrue;
    b.show();
    b.activateWindow();
    // waitFor polls, because the window may be hidden only after show and activateWindow have
    // returned.
    EXPECT_TRUE(testsupport::waitFor([&] { return b.isHidden(); }));
}

TEST_F(BuilderWindowTest, TheLastLogEntryComesFromTheLogWindow) {
    // chkScroll is on before the log window's timer slot runs, and the slot copies the newest
    // entry into the builder's lblLastErr.
    settings().chkScroll = true;
    LogForm().addEntry("latest entry");
    LogForm().Timer1_Timer();
    EXPECT_EQ(builder().lblLastErr->text(), "latest entry");
}

TEST_F(BuilderWindowTest, CommandsAndTheEditorBringTheBuilderUp) {
    // Three routes are checked in turn, each from a hidden builder: the main menu's save item, the
    // object editor's menu item and its save button.
    main().findChild<QAction*>("mnuSaveCurrent")->trigger();
    EXPECT_TRUE(builder().isVisible());
    builder().hide();
    ObjSetForm().mnuOpenBuilder->trigger();
    EXPECT_TRUE(builder().isVisible());
    builder().hide();
    ObjSetForm().cmdSave->click();
    EXPECT_TRUE(builder().isVisible());
}

TEST_F(BuilderWindowTest, NewPlotStartsANewMacro) {
    builder().txtInit->setPlainText("old");
    s().MacUntitled = kFalse;
    // Two answers are queued, Yes then No, for the message prompts mnuNew_Click raises, in the
    // order they come.
    prompts_.answerMsg(Prompts::Yes);
    prompts_.answerMsg(Prompts::No);
    mnuNew_Click();
    EXPECT_TRUE(builder().txtInit->toPlainText().isEmpty());
    // The new header is today's date in MM-dd-yyyy form, and the file name becomes Untitled.zmc in
    // the Macros folder.
    EXPECT_EQ(builder().txtHeader->toPlainText(), QDate::currentDate().toString("MM-dd-yyyy"));
    EXPECT_EQ(s().cdlMacro.FileName.read(), inMacros("Untitled.zmc"));
    EXPECT_EQ(s().MacUntitled, kTrue);
}

TEST_F(BuilderWindowTest, RunMacroShowsTheFileInTheBuilder) {
    const QString file = inMacros("shown.zmc");
    // The file uses the layout writeMacroText produces: a blank header line, an INIT section
    // closed by ENDMAC, then blank lines.
    writeFile(file, "\r\nINIT:\r\n!NEWP\r\nENDMAC\r\n\r\n\r\n\r\n");
    s().MacUntitled = kFalse;
    prompts_.answerFile(file);
    mnuMacLoad_Click();
    EXPECT_EQ(builder().txtInit->toPlainText(), "!NEWP");
    EXPECT_EQ(s().cdlMacro.FileName.read(), file);
    // After loading, MacUntitled is kTrue even though a real file is named. runStartupMacro below
    // is expected to set it the same way.
    EXPECT_EQ(s().MacUntitled, kTrue);

    s().MacUntitled = kFalse;
    runStartupMacro();
    EXPECT_EQ(s().MacUntitled, kTrue);
}
