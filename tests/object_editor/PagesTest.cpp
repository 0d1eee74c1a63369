// The object area's pages and the "Config" tab: what each edit sends, and
// what the next pick shows once the interpreter has run it.
#include "EditorFixture.h"
#include "TestSupport.h"
#include "commands/StatusBar.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "state/Settings.h"
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using testsupport::visible;

class PagesTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        showActive();
    }
    void TearDown() override {
        PTimer(0).stop();
        PTimer(1).stop();
        EditorFixture::TearDown();
    }
};

// A timer whose boxes were left as they were shown runs on as it runs.
TEST_F(PagesTest, LeavingATimerBoxStopsTheTimerChangedStoresItsCodeAndPutsItsIntervalInFront) {
    frmObjSet& e = editor();
    PTimer(0).start(1000);
    PTimer(1).start(1000);
    e.txtTimer0->setPlainText("a\nb");
    e.txtTimer0T->setText("2.5");
    session().rawdatain.append(QString("X\r"));
    leave(e.txtTimer1);
    EXPECT_FALSE(PTimer(0).isActive());
    EXPECT_TRUE(PTimer(1).isActive());
    EXPECT_EQ(G().PTimerTag[0].text, "a(ER)b");
    EXPECT_EQ(visible(queued()), visible("!POBJ oTimer0=2.5\rX\r"));
}

TEST_F(PagesTest, TimerLinesRunAndTheNextPickShowsTheSameTexts) {
    frmObjSet& e = editor();
    e.txtTimer0->setPlainText("a\nb");
    e.txtTimer0T->setText("2.5");
    e.txtTimer1T->setText("0");
    // Enter in an interval box applies the timers too.
    e.txtTimer0T->setFocus();
    QTest::keyClick(e.txtTimer0T, Qt::Key_Return);
    EXPECT_EQ(e.txtTimer0T->selectedText(), "2.5");
    drain();
    EXPECT_EQ(G().PTimerTag[0].text, "a(ER)b");
    EXPECT_EQ(G().PTimerTag[1].text, "");
    EXPECT_EQ(PTimer(0).interval(), 2500);
    EXPECT_TRUE(PTimer(0).isActive());
    EXPECT_FALSE(PTimer(1).isActive());

    // Away from the timer boxes first: leaving them applies what they hold.
    e.drpObjects->setFocus();
    for (auto* box : {e.txtTimer0, e.txtTimer1}) box->setPlainText("stale");
    for (auto* box : {e.txtTimer0T, e.txtTimer1T}) box->setText("stale");
    pick(3);
    pick(0);
    EXPECT_EQ(e.txtTimer0->toPlainText(), "a\nb");
    EXPECT_EQ(e.txtTimer0T->text(), "2.5");
    EXPECT_EQ(e.txtTimer1->toPlainText(), "");
    EXPECT_EQ(e.txtTimer1T->text(), "0");

    PTimer(1).setInterval(1500);
    pick(1);
    EXPECT_EQ(e.txtTimer1T->text(), "1.5");
}

TEST_F(PagesTest, ATimerCodePastedWithTabsIsStoredWholeAndNothingOfItRunsYet) {
    frmObjSet& e = editor();
    e.txtTimer0->setPlainText("!LOGD a\t!TITL tabbed\n\t!BELL");
    e.txtTimer0T->setText("0");
    e.txtTimer1T->setText("0");
    leave(e.txtTimer0);
    drain();
    // A TAB ends a line when the code runs, as a line break does.
    EXPECT_EQ(G().PTimerTag[0].text, "!LOGD a(ER)!TITL tabbed(ER)(ER)!BELL");
    EXPECT_FALSE(MainForm().windowTitle().contains("tabbed")) << MainForm().windowTitle().toStdString();
    EXPECT_TRUE(logged().isEmpty()) << logged().join('|').toStdString();
}

// A code whose last line ends in "(;)" is stored so, as in any code box;
// it never carries the timer's interval line on, which would then never run.
TEST_F(PagesTest, ATimerCodeEndingInTheJoiningMarkKeepsItsIntervalLine) {
    frmObjSet& e = editor();
    for (const bool framed : {false, true}) {
        SCOPED_TRACE(framed);
        if (framed) {
            settings().mnuErrT = true;
            feed("{!PLOT ON}\r");
            ASSERT_NE(session().bracecheck, kFalse);
        }
        PTimer(0).stop();
        PTimer(1).stop();
        const int seconds = framed ? 4 : 2;
        e.txtTimer0->setPlainText("!LOGD a(;)");
        e.txtTimer0T->setText(QString::number(seconds));
        e.txtTimer1->setPlainText("!LOGD b\n!LOGD c(;)");
        e.txtTimer1T->setText(QString::number(seconds + 1));
        leave(e.txtTimer0);
        drain();
        EXPECT_EQ(G().PTimerTag[0].text.toStdString(), "!LOGD a(;)");
        EXPECT_EQ(G().PTimerTag[1].text.toStdString(), "!LOGD b(ER)!LOGD c(;)");
        EXPECT_EQ(PTimer(0).interval(), seconds * 1000);
        EXPECT_EQ(PTimer(1).interval(), (seconds + 1) * 1000);
        EXPECT_TRUE(PTimer(0).isActive());
        EXPECT_TRUE(PTimer(1).isActive());
        for (const QString& entry : logged()) EXPECT_FALSE(entry.contains("Bad Data")) << entry.toStdString();
    }
}

// What the person typed into a timer box or the back colour box is applied
// when they turn to another window, as it is when they leave the box for
// another of the editor's: the next refill of the pages (a line that makes an
// object, an object loaded from the main window) would show the live state
// over it. A box left untouched sends nothing then.
TEST_F(PagesTest, TypingInATimerOrBackColourBoxIsAppliedWhenAnotherWindowIsActivated) {
    frmObjSet& e = editor();
    const auto away = [] {
        MainForm().activateWindow();
        return QTest::qWaitForWindowActive(&MainForm());
    };
    pick(0);
    e.txtTimer0T->setText("0");
    e.txtTimer1T->setText("0");
    e.txtTimer0->setFocus();
    QTest::keyClicks(e.txtTimer0, "!LOGD typed");
    ASSERT_TRUE(away());
    drain();
    feed("!POBJ OBUTTON.b1=10,90\r");
    e.Load_object(1);
    EXPECT_EQ(G().PTimerTag[0].text, "!LOGD typed");
    pick(0);
    EXPECT_EQ(e.txtTimer0->toPlainText(), "!LOGD typed");

    showActive();
    e.txtTimer1T->setFocus();
    QCoreApplication::processEvents(); // the whole text selected, as the focus does
    drain();
    QTest::keyClicks(e.txtTimer1T, "4");
    ASSERT_TRUE(away());
    drain();
    EXPECT_EQ(PTimer(1).interval(), 4000);
    showActive();
    ASSERT_TRUE(away());
    EXPECT_TRUE(queued().isEmpty()) << visible(queued()).toStdString();

    pick(1);
    showActive();
    e.txtBackColor->setFocus();
    QCoreApplication::processEvents();
    drain();
    QTest::keyClicks(e.txtBackColor, "12");
    ASSERT_TRUE(away());
    EXPECT_EQ(visible(queued()), visible("!POBJ oBack=12\r\n"));
    drain();
    EXPECT_EQ(pages().PicBack->BackColor(), QColor(255, 0, 0));
    showActive();
    ASSERT_TRUE(away());
    EXPECT_TRUE(queued().isEmpty()) << visible(queued()).toStdString();
}

TEST_F(PagesTest, LeavingACodeBoxStoresItsTextAtOnce) {
    frmObjSet& e = editor();
    const struct {
        int row;
        QPlainTextEdit* box;
        QString* code;
    } boxes[] = {{1, e.txtBackCode, &G().oBackCode.text},       {2, e.txtoAnalogCode, &G().oAnalogCode.text},
                 {3, e.txtDigitalCode, &G().oDigitalCode.text}, {4, e.txtoMessageCode, &G().oMessageCode.text},
                 {5, e.txtReset, &G().oResetCode.text},         {6, e.txtoDblClickCode, &G().oDblClickCode.text}};
    for (const auto& [row, box, code] : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        pick(row);
        e.editPending = kTrue;
        // A pasted TAB ends its line when the code runs: it is kept as the
        // line break it stands for, or a saved macro would cut the code there.
        box->setPlainText("!A\n!B\t!C");
        leave(box);
        EXPECT_EQ(*code, "!A(ER)!B(ER)!C");
        EXPECT_EQ(e.editPending != kFalse, box != e.txtReset);
    }
    EXPECT_TRUE(queued().isEmpty());
    G().oResetCode = KeptText{"!X(ER)!Y"};
    pick(5);
    EXPECT_EQ(e.txtReset->toPlainText(), "!X\n!Y");
}

TEST_F(PagesTest, BackColourIsSentWhenLeftAndShownAgainOnceItRan) {
    frmObjSet& e = editor();
    pick(1);
    e.txtBackColor->setText("12");
    leave(e.txtBackColor);
    EXPECT_EQ(visible(queued()), visible("!POBJ oBack=12\r\n"));
    drain();
    EXPECT_EQ(pages().PicBack->BackColor(), QColor(255, 0, 0));
    e.txtBackColor->setText("3");
    pick(0);
    pick(1);
    EXPECT_EQ(e.txtBackColor->text(), "12");

    // The button face, which "7" gives, shows as "7".
    feed("!POBJ oBack=7\r");
    pick(0);
    pick(1);
    EXPECT_EQ(e.txtBackColor->text(), "7");
    // Left unchanged, the box sends its colour again.
    session().rawdatain.clear();
    leave(e.txtBackColor);
    EXPECT_EQ(visible(queued()), visible("!POBJ oBack=7\r\n"));
}

TEST_F(PagesTest, APictureFromTheMediaFolderShowsByItsNameThere) {
    QTemporaryDir app;
    ASSERT_TRUE(QDir(app.path()).mkpath("Media/pics"));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(app.path() + "/Media/pics/a.jpg"));
    session().AppPath = app.path();
    feed("!POBJ oBack=pics/a.jpg\r");
    ASSERT_EQ(G().backImage.withOrigin().value, app.path() + "/Media/pics/a.jpg");
    pick(1);
    EXPECT_EQ(editor().txtBackColor->text(), "pics/a.jpg");
    // A drag of the media file list does the same, and sends it.
    editor().txtBackColor_DragDrop("File1", app.path() + "/Media/pics/b.jpg");
    EXPECT_EQ(editor().txtBackColor->text(), "pics/b.jpg");
    EXPECT_EQ(visible(queued()), visible("!POBJ oBack=pics/b.jpg\r\n"));
}

TEST_F(PagesTest, APictureDraggedFromAnotherFolderOfTheBrowserShowsOnTheArea) {
    // The browser may go to any folder; a file dragged from it is the person's own choice.
    QTemporaryDir elsewhere;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString path = elsewhere.path() + "/a.jpg";
    ASSERT_TRUE(picture.save(path));
    pick(1);
    editor().txtBackColor_DragDrop("File1", path);
    EXPECT_EQ(editor().txtBackColor->text(), path);
    drain();
    EXPECT_EQ(G().backImage.withOrigin().value, path);
    EXPECT_TRUE(logged().isEmpty()) << logged().join('|').toStdString();
}

TEST_F(PagesTest, AFileWhoseNameWouldSplitItsLineIsNotSentAndIsReported) {
    pick(1);
    editor().txtBackColor->setText("7");
    const QString names[] = {"/tmp/a(CR)!TITL x.jpg", "/tmp/a(cr)!TITL x.jpg", "/tmp/a(;)!TITL x.jpg",
                             "/tmp/a\t!TITL x.jpg",   "/tmp/a\n!TITL x.jpg",  "/tmp/a\r!TITL x.jpg",
                             "/tmp/a(ER)!TITL x.jpg", "/tmp/tank, side.jpg"};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const int before = int(logged().size());
        editor().txtBackColor_DragDrop("File1", name);
        EXPECT_EQ(editor().txtBackColor->text(), "7");
        EXPECT_TRUE(queued().isEmpty()) << queued().toStdString();
        drain();
        ASSERT_EQ(logged().size(), before + 1);
        EXPECT_TRUE(logged().last().contains("File name not usable: " + name)) << logged().last().toStdString();
    }
    EXPECT_FALSE(MainForm().windowTitle().contains(" x")) << MainForm().windowTitle().toStdString();
}

TEST_F(PagesTest, SetPutsThePlotPercentInFrontAndTheNextLoadShowsIt) {
    frmObjSet& e = editor();
    EXPECT_EQ(e.txtPPERX->text(), "100"); // the load showed the live values
    e.txtPPERX->setText("60");
    e.txtPPERY->setText("40");
    session().rawdatain.append(QString("X\r"));
    e.cmdPPER->click();
    EXPECT_EQ(visible(queued()), visible("!PPER 60,40\rX\r"));
    drain();
    e.txtPPERX->clear();
    e.txtPPERY->clear();
    e.Load_object(0);
    EXPECT_EQ(e.txtPPERX->text(), "60");
    EXPECT_EQ(e.txtPPERY->text(), "40");
}

TEST_F(PagesTest, LinesWrittenInFrontAreFramedInFramedLineMode) {
    settings().mnuErrT = true;
    feed("{!PLOT ON}\r");
    ASSERT_NE(session().bracecheck, kFalse);
    frmObjSet& e = editor();
    e.txtPPERX->setText("60");
    e.txtPPERY->setText("40");
    e.cmdPPER->click();
    e.chkUnlock->click();
    e.txtTimer0->setPlainText("!A\n!B");
    leave(e.txtTimer0);
    EXPECT_TRUE(queued().startsWith("{!POBJ oTimer0=0}\r")) << visible(queued()).toStdString();
    drain();
    EXPECT_EQ(session().PPerX, 60);
    EXPECT_EQ(session().PPerY, 40);
    EXPECT_FALSE(objectTable().objLock);
    EXPECT_EQ(G().PTimerTag[0].text, "!A(ER)!B");
    for (const QString& entry : logged()) EXPECT_FALSE(entry.contains("Bad Data")) << entry.toStdString();
}

// A "(;)" typed at the end of a box never carries the editor's line on into
// the line waiting behind it, which would be lost.
TEST_F(PagesTest, ABoxEndingInTheJoiningMarkLeavesTheLineBehindToRun) {
    frmObjSet& e = editor();
    const std::function<void()> sends[] = {
        [&] {
            e.txtPPERX->setText("60");
            e.txtPPERY->setText("40(;)");
            e.cmdPPER->click();
        },
        [&] {
            e.txtTimer0T->setText("0(;)");
            e.txtTimer1T->setText("0");
            e.txtTimer0T->setFocus();
            QTest::keyClick(e.txtTimer0T, Qt::Key_Return);
        },
    };
    int n = 0;
    for (const auto& send : sends) {
        SCOPED_TRACE(n);
        const QString title = QString("after %1").arg(++n);
        session().rawdatain.append(QString("!TITL " + title + "\r"));
        send();
        drain();
        EXPECT_TRUE(MainForm().windowTitle().contains(title)) << MainForm().windowTitle().toStdString();
    }
}

TEST_F(PagesTest, UnlockWritesUnlockThenLock) {
    frmObjSet& e = editor();
    e.chkUnlock->click();
    EXPECT_EQ(visible(queued()), visible("!POBJ unlock\r"));
    drain();
    EXPECT_FALSE(objectTable().objLock);
    e.chkUnlock->click();
    EXPECT_EQ(visible(queued()), visible("!POBJ lock\r"));
}

TEST_F(PagesTest, ClearingAskedFirstAndAnsweredNoChangesNothing) {
    feed("!POBJ OBUTTON.b1=10,90\r");
    frmObjSet& e = editor();
    const QString before = session().CommonDialog2.FileName.read();
    session().MacUntitled = kFalse;
    const struct {
        QPushButton* button;
        QString question;
    } cases[] = {{e.cmdDelPOBJ, "Clear all Plot Objects and Controls?"},
                 {e.cmdnewplotClearObj, "Start a new plot and clear all\r\n Plot Objects and Controls?"}};
    for (const auto& c : cases) {
        prompts_.clearAsked();
        prompts_.answerMsg(Prompts::No);
        c.button->click();
        ASSERT_EQ(prompts_.asked().size(), 1);
        EXPECT_EQ(prompts_.asked().first().text, c.question);
        EXPECT_EQ(prompts_.asked().first().buttons, Prompts::YesNo);
        EXPECT_EQ(prompts_.asked().first().title, QCoreApplication::applicationName());
    }
    EXPECT_TRUE(queued().isEmpty());
    EXPECT_EQ(session().CommonDialog2.FileName.read(), before);
    EXPECT_EQ(session().MacUntitled, kFalse);
    EXPECT_EQ(rows().size(), 9);
}

TEST_F(PagesTest, ClearingAnsweredYesClearsTheObjectsAndLeavesTheMacroUntitled) {
    feed("!POBJ OBUTTON.b1=10,90\r");
    session().MacUntitled = kFalse;
    prompts_.answerMsg(Prompts::Yes);
    editor().cmdDelPOBJ->click();
    EXPECT_EQ(visible(queued()), visible("!POBJ Clear\r\n"));
    const QString untitled = G().MacroPath + "Untitled.zmc";
    EXPECT_EQ(session().CommonDialog2.FileName.read(), untitled);
    EXPECT_EQ(session().cdlMacro.FileName.read(), untitled);
    EXPECT_EQ(session().MacUntitled, kTrue);
    drain();
    EXPECT_EQ(objectTable().ObjCount, 0);
    EXPECT_EQ(rows().size(), 8);

    prompts_.answerMsg(Prompts::Yes);
    editor().cmdnewplotClearObj->click();
    EXPECT_EQ(visible(queued()), visible("!NEWP(CR)!POBJ Clear\r\n"));
}

TEST_F(PagesTest, PageBoxesSetOnlyTheirMenuMarks) {
    frmObjSet& e = editor();
    StatusBar& bar = *main().sbStatusBar;
    const QString panel = bar.panel("Macro")->text();
    pick(2);
    e.chkUSEA->click();
    EXPECT_TRUE(settings().mnuUseA());
    EXPECT_TRUE(main().mnuUseA->isChecked());
    EXPECT_EQ(bar.panel("Macro")->text(), panel);
    pick(3);
    e.chkShowDig->click();
    EXPECT_FALSE(main().mnuDigital->isChecked());
    pick(4);
    e.chkUseMsg->click();
    EXPECT_TRUE(main().mnuUseMsgs->isChecked());
    EXPECT_TRUE(queued().isEmpty());

    feed("!USEA OFF\r");
    EXPECT_FALSE(e.chkUSEA->isChecked());
    feed("!USEA ON\r");
    EXPECT_TRUE(e.chkUSEA->isChecked());
}

// The editor, closed and opened again from the tool bar, shows each code
// and interval a line changed meanwhile, in the boxes left as they were
// shown.
struct Refill {
    const char* name;
    const char* row; // the selector's row that shows the box
    const char* line;
    QString (*shown)(const frmObjSet& e);
    const char* now;
};

void PrintTo(const Refill& r, std::ostream* os) { *os << r.name; }

const Refill kRefills[] = {
    {"AreaClick", "oBack", "!POBJ oBack.C=!LOGD new\r",
     [](const frmObjSet& e) { return e.txtBackCode->toPlainText(); }, "!LOGD new"},
    {"AreaAnalog", "oAnalog", "!POBJ oAnalog.C=!LOGD new\r",
     [](const frmObjSet& e) { return e.txtoAnalogCode->toPlainText(); }, "!LOGD new"},
    {"AreaDigital", "oDigital", "!POBJ oDigital.C=!LOGD new\r",
     [](const frmObjSet& e) { return e.txtDigitalCode->toPlainText(); }, "!LOGD new"},
    {"AreaMessage", "oMessage", "!POBJ oMessage.C=!LOGD new\r",
     [](const frmObjSet& e) { return e.txtoMessageCode->toPlainText(); }, "!LOGD new"},
    {"AreaReset", "oReset", "!POBJ oReset.C=!LOGD new\r",
     [](const frmObjSet& e) { return e.txtReset->toPlainText(); }, "!LOGD new"},
    {"AreaDoubleClick", "oDblClick", "!POBJ oDblClick.C=!LOGD new\r",
     [](const frmObjSet& e) { return e.txtoDblClickCode->toPlainText(); }, "!LOGD new"},
    {"Timer1Code", "oTimers", "!POBJ oTimer1.C=!LOGD new\r",
     [](const frmObjSet& e) { return e.txtTimer1->toPlainText(); }, "!LOGD new"},
    {"Timer0Interval", "oTimers", "!POBJ oTimer0=3\r", [](const frmObjSet& e) { return e.txtTimer0T->text(); },
     "3"},
};

class OpenedAgain : public PagesTest, public ::testing::WithParamInterface<Refill> {};

TEST_P(OpenedAgain, TheEditorShowsWhatALineChangedWhileItWasClosed) {
    frmObjSet& e = editor();
    pick(e.drpObjects->findText(GetParam().row));
    pressPOBJ();
    ASSERT_FALSE(e.isVisible());
    feed(GetParam().line);
    pressPOBJ();
    ASSERT_TRUE(e.isVisible());
    EXPECT_EQ(GetParam().shown(e), GetParam().now);
}

INSTANTIATE_TEST_SUITE_P(Boxes, OpenedAgain, ::testing::ValuesIn(kRefills),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
