// The "&File" menu picked in the program started in-process: new, open and
// save plot, the printer set-up and print options, snapshots, the clipboard
// copy and exit.
#include "MenuCommandsFixture.h"
#include "commands/StatusBar.h"
#include "core/Globals.h"
#include "core/ObjectTable.h"
#include "core/PlotState.h"
#include "links/Gateway.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "plot/PlotEngine.h"
#include "state/DocumentsService.h"
#include "state/Settings.h"
#include "windows/frmOptions.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTimer>

namespace {

using Kind = ScriptedPrompts::Kind;

// Adds three helpers to the menu fixture and a temporary folder for the files the tests write and
// pick. The folder and what is in it are removed when the fixture is destroyed.
class FileCommandsTest : public MenuCommandsFixture {
protected:
    // Reads the status bar panel at index 2, where the clipboard command reports its result with a
    // time prefix.
    QString panel2() { return main().sbStatusBar->panelText(2); }
    // Only joins the name to the temporary folder's path. It never checks that the file exists, so
    // tests also use it for names that must be missing.
    QString file(const QString& name) const { return files_.path() + "/" + name; }
    // The labels the progress box showed while events ran during `work`.
    QStringList progressSeen(const std::function<void()>& work) {
        QStringList seen;
        // A zero-interval timer ticks each time the event loop runs inside `work`. If `work` lets
        // no events through, `seen` stays empty. The dialog is looked up by object name on each
        // tick because it may first be made during `work`.
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            if (auto* box = main().findChild<QProgressDialog*>("WorkProgress")) seen << box->labelText();
        });
        sampler.start(0);
        work();
        // Stopped before returning, because its lambda captures `seen` by reference.
        sampler.stop();
        return seen;
    }
    // Created anew for each test, so no file carries over from one test to the next.
    QTemporaryDir files_;
};

TEST_F(FileCommandsTest, NewPlotActsOnEachAnswerAndKeepsWaitingLines) {
    struct Case {
        int first, second;
        bool newPlot, objectsGone;
    };
    // The first answer goes to the new-plot question and the second to the delete-objects
    // question. The row {No, Yes} shows that the second question is still asked, and acted on,
    // after the first was refused.
    const Case cases[] = {
        {Prompts::No, Prompts::No, false, false},
        {Prompts::Yes, Prompts::No, true, false},
        {Prompts::Yes, Prompts::Yes, true, true},
        {Prompts::No, Prompts::Yes, false, true},
    };
    setPlotData(true);
    for (const Case& c : cases) {
        // Built from the two answer values, so a failure message names the row that failed.
        const std::string name = std::to_string(c.first) + "," + std::to_string(c.second);
        // Fed again for each row, so every row starts from no objects but one button, a 50% plot
        // area, the title "Kept" and at least one point.
        feed("!POBJ clear\r!PPER 50,50\r!TITL Kept\r!POBJ oButton.b1=10,80,30,5,Go,12\r1,2,3\r");
        // Set each round so the test can see that deleting the objects clears it and keeping them
        // leaves it.
        settings().mnuNewPStartup.set(true);
        ASSERT_EQ(objectTable().ObjCount, 1) << name;
        const int points = session().points.DatPointer;
        ASSERT_GT(points, 0);
        // A line left waiting in the raw input. It must survive the new plot and stay at the end
        // of the queue.
        session().rawdatain.setText("waiting\r");
        holdTimers(); // the pump would work the line off while the new plot lets events run
        prompts_.clearAsked();
        // Answers are taken in the order the questions are asked.
        prompts_.answerMsg(c.first);
        prompts_.answerMsg(c.second);

        pick("mnuNew");
        EXPECT_EQ(asked(), QStringList({"Start a new plot?", "Delete all obects?"})) << name;
        EXPECT_TRUE(queue().endsWith("waiting\r")) << name;
        // Only rows that answered Yes to deleting the objects put the object-clear and full
        // plot-area lines at the head of the queue, ahead of the waiting line.
        EXPECT_EQ(queue().startsWith("!POBJ clear(CR)!PPER 100,100\r\n"), c.objectsGone) << name;
        EXPECT_EQ(settings().mnuNewPStartup(), !c.objectsGone) << name;
        // Once the queue is worked off, the last message is the waiting line, so it was
        // interpreted after the reset lines.
        drain();
        EXPECT_EQ(session().lastMessage.read(), "waiting") << name;
        // A Yes to the first question resets the title to "Untitled" and the point count to zero.
        // A No keeps "Kept" and the earlier count.
        EXPECT_EQ(Plot().plotTitle.read().trimmed(), c.newPlot ? "Untitled" : "Kept") << name;
        EXPECT_EQ(session().points.DatPointer, c.newPlot ? 0 : points) << name;
        EXPECT_EQ(objectTable().ObjCount, c.objectsGone ? 0 : 1) << name;
        if (c.objectsGone) {
            // The plot area is back to 100% only in the rows that deleted the objects.
            EXPECT_EQ(session().PPerX, 100) << name;
        }
    }
}

TEST_F(FileCommandsTest, OpenPlotStartsInThePlotsFolderWithItsFilter) {
    // With the remembered name set to the Plots folder itself, the dialog proposes that folder
    // with a "*.plt" pattern.
    session().CommonDialog1.FileName = G().PlotPath;
    pick("mnuOpenPlot");
    // No file answer is scripted, so the dialog counts as cancelled and asks nothing further.
    ASSERT_EQ(prompts_.asked().size(), 1);
    const ScriptedPrompts::Question& q = prompts_.asked()[0];
    EXPECT_EQ(q.kind, Kind::OpenFile);
    EXPECT_EQ(q.text, G().PlotPath + "*.plt");
    // Pairs of label and pattern, separated by "|".
    EXPECT_EQ(q.defaultText,
              "Plots (*.plt)|*.plt|Macros (*.zmc)|*.zmc|Logs (*.txt)|*.txt|Snapshots (*.jpg)|*.jpg| All Files (*.*)|*.*");
    EXPECT_TRUE(launched().isEmpty()); // cancelled: nothing else happened
}

// A fresh start names "Untitled.plt" in the documents' Plots folder, which is
// made: a dialog asked for a folder that is not there opens the folder the
// program was started from instead.
TEST_F(FileCommandsTest, OpenPlotOnAFreshStartOpensTheMadePlotsFolder) {
    // Removing the folder mimics a fresh start. Opening must make the folder again and propose
    // "Untitled.plt" inside it.
    QDir(G().PlotPath).removeRecursively();
    pick("mnuOpenPlot");
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_EQ(prompts_.asked()[0].text, G().PlotPath + "Untitled.plt");
    EXPECT_TRUE(QDir(G().PlotPath).exists());
}

TEST_F(FileCommandsTest, OpenPlotRunsAMacrosStartSectionEvenAfterARoutineWasNamed) {
    // Holds a start section, ended by ENDMAC, and then a routine R1 that sets a different title.
    write(file("x.zmc"), "!TITL FromStart\nENDMAC\nR1:\n!TITL FromR1\nENDMAC\n");
    // A routine named by an earlier call must not stop the start section from running; the title
    // ends as "FromStart", not "FromR1".
    session().macCall = ".R1";
    session().macRoutine = "R1";
    // Set so the test can check that opening a macro clears it.
    settings().mnuNewPStartup.set(true);
    const unsigned redraws = redrawPasses();
    prompts_.answerFile(file("x.zmc"));
    pick("mnuOpenPlot");
    EXPECT_GT(redrawPasses(), redraws);
    EXPECT_FALSE(settings().mnuNewPStartup());
    // The macro's name is kept in the second dialog's name, not in the plot dialog's.
    EXPECT_EQ(session().CommonDialog2.FileName.read(), file("x.zmc"));
    // The macro's lines are queued, so the title changes only once they are worked off.
    drain();
    EXPECT_EQ(Plot().plotTitle.read().trimmed(), "FromStart");
}

TEST_F(FileCommandsTest, OpenPlotOpensAPlotFileWhateverTheCaseOfItsType) {
    setPlotData(true);
    // One setting and one data line, so the test can see both come back after the plot is reset.
    feed("!TMAX 77\r1,2,3\r");
    const int points = session().points.DatPointer;
    ASSERT_GT(points, 0);
    ASSERT_TRUE(documents().SavePlot(file("p.Plt")));
    newplot();
    ASSERT_NE(Plot().TMax.toNumber(), 77);
    ASSERT_EQ(session().points.DatPointer, 0);
    const unsigned redraws = redrawPasses();
    prompts_.answerFile(file("p.Plt"));
    pick("mnuOpenPlot");
    drain();
    EXPECT_EQ(Plot().TMax.toNumber(), 77);
    EXPECT_EQ(session().points.DatPointer, points);
    EXPECT_EQ(session().CommonDialog1.FileName.read(), file("p.Plt"));
    EXPECT_GT(redrawPasses(), redraws);
    // A plot file is loaded in the program and never handed to the desktop.
    EXPECT_TRUE(launched().isEmpty());
}

TEST_F(FileCommandsTest, AnOpenedPlotHoldsAsManyPointsAsItsSettingsAsk) {
    setPlotData(true);
    // The plot keeps its point store size of 2000 in the saved file.
    feed("!PNTS 2000\r!MAXP\r1\r2\r3\r");
    ASSERT_EQ(session().points.DatPointer, 3);
    const PointRecord first = session().points.at(0);
    ASSERT_TRUE(documents().SavePlot(file("p.plt")));
    newplot();
    prompts_.answerFile(file("p.plt"));
    pick("mnuOpenPlot");
    drain();
    ASSERT_EQ(Plot().MaxPoints, 2000);
    setPlotData(true);
    QString lines;
    for (int i = 0; i < 150; ++i) lines += QString::number(i) + "\r";
    feed(lines);
    // The three reopened points plus 150 fed lines give 3 + 150 = 153. The store kept the old
    // points and had room for the new ones.
    EXPECT_EQ(session().points.DatPointer, 153);
    // The first point is still the one saved, not a fed line.
    EXPECT_EQ(session().points.at(0).text, first.text);
}

// A plot of a few points in a large store shows, reopened, how little of
// the store they take.
TEST_F(FileCommandsTest, AnOpenedPlotsPointsBarShowsTheShareOfItsStoreUsed) {
    setPlotData(true);
    // Five points in a store asked to hold 200000.
    feed("!PNTS 200000\r1\r2\r3\r4\r5\r");
    ASSERT_EQ(session().points.DatPointer, 5);
    ASSERT_TRUE(documents().SavePlot(file("few.plt")));
    newplot();
    prompts_.answerFile(file("few.plt"));
    pick("mnuOpenPlot");
    drain();
    ASSERT_EQ(Plot().MaxPoints, 200000);
    const QProgressBar& bar = *main().PbarPoints;
    EXPECT_EQ(bar.value(), 5);
    // The maximum is the store's MaxPoints() plus the five points held. The bar therefore fills 5
    // parts in at least 200000 and looks almost empty.
    EXPECT_EQ(bar.maximum(), session().points.MaxPoints() + 5);
    EXPECT_GE(bar.maximum(), 200000);
}

TEST_F(FileCommandsTest, APlotPickedWhileAnotherOpensIsRefusedAndTheFirstLoadsWhole) {
    setPlotData(true);
    feed("1,2,3\r4,5,6\r7,8,9\r");
    const int points = session().points.DatPointer;
    ASSERT_TRUE(documents().SavePlot(file("first.plt")));
    newplot();
    feed("1\r");
    ASSERT_TRUE(documents().SavePlot(file("second.plt")));
    newplot();
    prompts_.answerFile(file("first.plt"));
    // Two answers queued: the first pick takes the first file and the second pick takes the
    // second.
    prompts_.answerFile(file("second.plt"));
    // The second pick comes while the first file's settings are being run.
    QTimer again;
    QObject::connect(&again, &QTimer::timeout, [&] {
        // Waits until plotReady is cleared, which happens while the first file is still opening.
        if (session().plotReady) return;
        again.stop();
        pick("mnuOpenPlot");
    });
    again.start(0);
    pick("mnuOpenPlot");
    // The questions are the two file dialogs and then the refusal box.
    ASSERT_EQ(prompts_.asked().size(), 3);
    EXPECT_EQ(asked()[2], "An error occured - Plot not opened: " + file("second.plt"));
    // The first plot loaded whole: its point count, a store of points + 100, and a kind on its
    // last point.
    EXPECT_EQ(session().points.DatPointer, points);
    EXPECT_EQ(session().points.MaxPoints(), points + 100);
    EXPECT_FALSE(session().points.at(points - 1).kind.isEmpty());
    const QStringList log = logged();
    // Exactly one log line names the refusal, so the second pick was turned away once and not
    // retried.
    EXPECT_TRUE(log.filter("another plot is still being opened").size() == 1) << log.join('|').toStdString();
}

TEST_F(FileCommandsTest, OpenPlotShowsOtherFilesOnTheDesktopButNeverRunsThem) {
    write(file("pic.jpg"), "not really a picture");
    write(file("run.desktop"), "[Desktop Entry]\nExec=touch ran\n");
    write(file("tool"), "#!/bin/sh\n");
    // The owner-execute bit makes the desktop able to run the file, so the program must refuse it.
    QFile::setPermissions(file("tool"), QFile::permissions(file("tool")) | QFile::ExeOwner);

    const unsigned redraws = redrawPasses();
    prompts_.answerFile(file("pic.jpg"));
    pick("mnuOpenPlot");
    // A picture is handed to the desktop to be shown. Task 1 is recorded and the window is
    // redrawn.
    EXPECT_EQ(launched(), QStringList{file("pic.jpg")});
    EXPECT_EQ(session().appTask.toNumber(), 1);
    EXPECT_GT(redrawPasses(), redraws);

    for (const char* name : {"run.desktop", "tool"}) {
        prompts_.clearAsked();
        prompts_.answerFile(file(name));
        pick("mnuOpenPlot");
        // The questions are the file dialog and the refusal box.
        ASSERT_EQ(asked().size(), 2) << name;
        EXPECT_TRUE(asked()[1].startsWith("An error occured - Not opened, the desktop would run it")) << name;
    }
    // Only the picture was ever launched.
    EXPECT_EQ(launched().size(), 1);
}

TEST_F(FileCommandsTest, SavePlotStartsAtUntitledThenAtTheLastNameAndCancelWritesNothing) {
    QDir(G().PlotPath).removeRecursively();
    // Typed without its type, the name is saved as "first.plt".
    prompts_.answerFile(file("first"));
    pick("mnuFileSavePlot");
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_EQ(prompts_.asked()[0].kind, Kind::SaveFile);
    // With no name remembered, the dialog proposes "untitled.plt" in the Plots folder, which it
    // makes again.
    EXPECT_EQ(prompts_.asked()[0].text, G().PlotPath + "untitled.plt");
    EXPECT_EQ(prompts_.asked()[0].defaultText, "Plots (*.plt)|*.plt|All Files (*.*)|*.*");
    EXPECT_TRUE(QDir(G().PlotPath).exists());
    EXPECT_TRUE(QFile::exists(file("first.plt")));
    EXPECT_EQ(session().CommonDialog1.FileName.read(), file("first.plt"));

    // The second save is not answered, so it counts as cancelled. It proposes the remembered name,
    // and the file removed here must stay absent.
    QFile::remove(file("first.plt"));
    pick("mnuFileSavePlot");
    ASSERT_EQ(prompts_.asked().size(), 2);
    EXPECT_EQ(prompts_.asked()[1].text, file("first.plt"));
    EXPECT_FALSE(QFile::exists(file("first.plt")));
}

// The dialog asked about the name typed; the ".plt" added to it names
// another file, which is replaced only when the person agrees.
TEST_F(FileCommandsTest, SavePlotAsksBeforeTheNameWithItsTypeReplacesAFile) {
    write(file("kept.plt"), "old plot\n");
    setPlotData(true);
    feed("1,2,3\r");
    for (const int answer : {Prompts::No, Prompts::Yes}) {
        prompts_.clearAsked();
        prompts_.answerFile(file("kept"));
        // Answers the replace question that comes after the file dialog.
        prompts_.answerMsg(answer);
        pick("mnuFileSavePlot");
        ASSERT_EQ(asked().size(), 2) << answer;
        EXPECT_EQ(asked()[1], "kept.plt already exists.\r\nDo you want to replace it?");
        // Buttons are a sum of flags: Yes/No, an exclamation icon and the second button as
        // default.
        EXPECT_EQ(prompts_.asked()[1].buttons, Prompts::YesNo + Prompts::Exclamation + Prompts::DefaultButton2);
        QFile saved(file("kept.plt"));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        // The old contents survive only in the round answered No.
        EXPECT_EQ(saved.readAll() == "old plot\r\n", answer == Prompts::No) << answer;
    }
    EXPECT_EQ(session().CommonDialog1.FileName.read(), file("kept.plt"));
}

TEST_F(FileCommandsTest, SavePlotIntoAMissingFolderSaysSo) {
    // The folder "gone" is never created.
    prompts_.answerFile(file("gone/p.plt"));
    pick("mnuFileSavePlot");
    ASSERT_EQ(asked().size(), 2);
    EXPECT_TRUE(asked()[1].startsWith("An error occured - The folder does not exist")) << asked()[1].toStdString();
}

// A plot that cannot be written or read says so in a box, as the menu's
// other failures do: the status bar and the log window are out of sight.
TEST_F(FileCommandsTest, APlotThatCannotBeSavedOrOpenedSaysSo) {
    // A folder under the plot's name makes the save fail.
    QDir().mkpath(file("taken.plt") + "/inside"); // a folder stands where the file would go
    // A version line and one setting, too short to open. The last check shows that its TMAX was
    // not applied.
    write(file("short.plt"), "\"Ver 1.0\"\n\"!TMAX 77\"\n");
    const struct {
        const char* item;
        QString chosen;
        QString said;
    } cases[] = {
        {"mnuFileSavePlot", file("taken.plt"), "An error occured - Plot not saved: " + file("taken.plt")},
        {"mnuOpenPlot", file("short.plt"), "An error occured - Plot not opened: " + file("short.plt")},
        {"mnuOpenPlot", file("missing.plt"), "An error occured - Plot not opened: " + file("missing.plt")},
    };
    for (const auto& c : cases) {
        prompts_.clearAsked();
        prompts_.answerFile(c.chosen);
        pick(c.item);
        // The questions are the file dialog and the error box.
        ASSERT_EQ(asked().size(), 2) << c.item;
        EXPECT_EQ(asked()[1].toStdString(), c.said.toStdString());
    }
    EXPECT_NE(Plot().TMax.toNumber(), 77);
}

TEST_F(FileCommandsTest, SavingAndOpeningShowTheirProgressWhileTheWindowStaysLive) {
    // The first pick saves the plot to p.plt and the second opens that file.
    prompts_.answerFile(file("p.plt"));
    const QStringList saving = progressSeen([&] { pick("mnuFileSavePlot"); });
    EXPECT_TRUE(saving.contains("Saving Plot")) << saving.join('|').toStdString();
    prompts_.answerFile(file("p.plt"));
    const QStringList opening = progressSeen([&] { pick("mnuOpenPlot"); });
    EXPECT_TRUE(opening.contains("Opening Plot")) << opening.join('|').toStdString();
    auto* box = main().findChild<QProgressDialog*>("WorkProgress");
    ASSERT_NE(box, nullptr);
    // Both jobs are done, and the box is left made but hidden.
    EXPECT_FALSE(box->isVisible());
}

TEST_F(FileCommandsTest, PageSetupGoesToThePrinterAndCancelChangesNothing) {
    // The recording printer keeps its default set-up orientation, so the first set-up counts as
    // cancelled and stays Portrait.
    pick("mnuFilePageSetup");
    ASSERT_EQ(printer_.ops.size(), 1);
    EXPECT_EQ(printer_.ops[0].kind, RecordingPrinter::Op::SetUp);
    EXPECT_EQ(printer_.Orientation(), Printer::Portrait);

    printer_.setUpOrientation = Printer::Landscape;
    pick("mnuFilePageSetup");
    EXPECT_EQ(printer_.ops.size(), 2);
    EXPECT_EQ(printer_.Orientation(), Printer::Landscape);
}

TEST_F(FileCommandsTest, PrintOptions) {
    // Only the leading digits count: "75abc" gives 75.
    prompts_.answerInput("75abc");
    pick("mnuSize");
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_EQ(prompts_.asked()[0].text, "Enter size of the printed plot in %");
    EXPECT_EQ(prompts_.asked()[0].defaultText, "");
    // The size is also shown in the menu item's text.
    EXPECT_EQ(session().printSizePct, 75);
    EXPECT_EQ(main().mnuSize->text(), "Plot Size (75%)");
    // Cancelled, the size stays 75. A reply without digits, "x", gives 0.
    pick("mnuSize"); // cancelled
    EXPECT_EQ(session().printSizePct, 75);
    prompts_.answerInput("x");
    pick("mnuSize");
    EXPECT_EQ(session().printSizePct, 0);

    pick("mnuMultiPrint");
    // Picking the item turns the multi-print setting on.
    EXPECT_TRUE(settings().mnuMultiPrint());
    session().printPosX = 10;
    // Printing now puts the next print position back to zero.
    pick("mnuPrintNow");
    EXPECT_EQ(session().printPosX, 0);
    pick("mnuKillPrint");
    // The two operations recorded are an end of document followed by a kill.
    ASSERT_EQ(printer_.ops.size(), 2);
    EXPECT_EQ(printer_.ops[0].kind, RecordingPrinter::Op::EndDoc);
    EXPECT_EQ(printer_.ops[1].kind, RecordingPrinter::Op::KillDoc);
}

TEST_F(FileCommandsTest, SnapshotOfATitleOfBlanksIsNamedUntilted) {
    Plot().plotTitle = "   ";
    // A title of only blanks gets the fixed name the code gives such snapshots.
    pick("mnuSnapshot");
    const QStringList shots = QDir(G().SnapPath).entryList({"*.jpg"});
    ASSERT_EQ(shots.size(), 1);
    EXPECT_TRUE(shots[0].startsWith("Untilted")) << shots[0].toStdString();
    // The file decodes as an image, so a real picture was written.
    EXPECT_FALSE(QImage(G().SnapPath + shots[0]).isNull());
}

// The title names a file, not a place: a title with slashes (a date, a
// ratio) is taken in the Snapshots folder like any other.
TEST_F(FileCommandsTest, SnapshotOfATitleWithSlashesIsTakenInTheSnapshotsFolder) {
    const struct {
        const char* title;
        const char* file;
    } cases[] = {{"Run 3/4", "Run 3-4_"}, {"Test 12/14/26", "Test 12-14-26_"},
                 {"a\\b", "a-b_"},        {"../up", "..-up_"},
                 {"/tmp/x", "-tmp-x_"}};
    for (const auto& c : cases) {
        // Emptied for each case, so exactly one file is expected.
        QDir(G().SnapPath).removeRecursively();
        Plot().plotTitle = c.title;
        pick("mnuSnapshot");
        // Hidden files are listed because "..-up_" begins with a dot.
        const QStringList shots = QDir(G().SnapPath).entryList(QDir::Files | QDir::Hidden);
        ASSERT_EQ(shots.size(), 1) << c.title;
        EXPECT_TRUE(shots[0].startsWith(c.file)) << shots[0].toStdString();
        EXPECT_FALSE(QImage(G().SnapPath + shots[0]).isNull()) << c.title;
    }
}

TEST_F(FileCommandsTest, ClipboardTakesThePageShownOrSaysNothingWasCopied) {
    // A fixed clock makes the status text's time prefix predictable: 14:05:09.
    clock_.set(QDateTime(QDate(2024, 3, 1), QTime(14, 5, 9)));
    QClipboard* clipboard = QGuiApplication::clipboard();
    pick("mnuView1");
    ASSERT_FALSE(pages().PicData2->isHidden());
    // A red page lets the pixel at (0,0) prove that the copied image is this page.
    pages().PicData2->setBackColor(Qt::red);
    pick("mnuClipboard");
    EXPECT_EQ(panel2(), "14:05:09:Plot image placed on clipboard");
    EXPECT_EQ(clipboard->image().size(), pages().PicData2->Image().size());
    EXPECT_EQ(QColor(clipboard->image().pixel(0, 0)), QColor(Qt::red));

    // With both data pages hidden, nothing is copied and the clipboard holds no image.
    pages().PicData->hide();
    pages().PicData2->hide();
    pick("mnuClipboard");
    EXPECT_EQ(panel2(), "14:05:09:No plot page is shown, nothing placed on clipboard");
    EXPECT_TRUE(clipboard->image().isNull());

    // With the form setting on, the whole form is copied whatever pages are shown.
    settings().mnuForm.set(true);
    pick("mnuClipboard");
    EXPECT_EQ(panel2(), "14:05:09:Form image placed on clipboard");
    EXPECT_FALSE(clipboard->image().isNull());
}

TEST_F(FileCommandsTest, ExitAnsweredNoKeepsTheProgram) {
    prompts_.answerMsg(Prompts::No);
    pick("mnuFileExit");
    EXPECT_EQ(asked(), QStringList{"Exit Program?"});
    EXPECT_TRUE(isMainFormLoaded());
    EXPECT_EQ(endRequests_, 0);
}

TEST_F(FileCommandsTest, ExitWhileLinesAreWorkedOffInterpretsNoFurtherLine) {
    setPlotData(true);
    // A million-point store, so the 200000 lines cannot fill it before the close.
    run("!PNTS 1000000");
    QString lines;
    for (int i = 0; i < 200000; ++i) lines += QString::number(i) + "\r";
    session().rawdatain.setText(lines);
    prompts_.answerMsg(Prompts::Yes);
    int pointsAtEnd = -1;
    QTimer closer;
    // Fires once the first point arrives. It closes the window, answered Yes, and notes the count
    // at that moment.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (session().points.DatPointer == 0) return;
        closer.stop();
        main().close();
        pointsAtEnd = session().points.DatPointer;
    });
    closer.start(0);
    // The closer fires inside this drain. Afterwards the count must not have grown, so no line was
    // interpreted after the exit.
    drain();
    ASSERT_EQ(endRequests_, 1);
    EXPECT_EQ(session().points.DatPointer, pointsAtEnd);
}

TEST_F(FileCommandsTest, ExitWhileTheGatewayIsAwaitedClosesTheLinkAndEndsTheWait) {
    Gateway gateway(Gateway::OnFirstData::Silent);
    prompts_.answerMsg(Prompts::Yes);
    // The person exits while the program waits for the gateway's answer.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // Waits until the gateway has received the program's request, so the program is waiting
        // for an answer.
        if (gateway.received().isEmpty()) return;
        closer.stop();
        main().close();
    });
    closer.start(0);
    // Returns only once the wait ends. The exit must close the link and end the wait, as the
    // options window's status then says.
    linkTo(gateway.port());
    EXPECT_EQ(asked(), QStringList{"Exit Program?"});
    EXPECT_EQ(endRequests_, 1);
    EXPECT_EQ(OptionsForm().lblStatus->text().toStdString(), "TCP Connection Closed");
}

} // namespace
