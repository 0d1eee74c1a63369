// The status line: a message stays until the next one, also over the redraw
// that a resize or the end of a plot's opening runs, and the longest messages
// the program writes there are readable whole on a laptop's screen: shown
// whole, or cut with the whole text as the panel's tip and in the log window.
#include "MenuCommandsFixture.h"
#include "ProgramFixture.h"
#include "PacedGateway.h"
#include "TestSupport.h"
#include "links/Pump.h"
#include "commands/StatusBar.h"
#include "documents/OwnPlots.h"
#include "interpreter/ProcessData.h"
#include "plot/PlotEngine.h"
#include "state/QueueText.h"
#include "state/WorkOrigin.h"
#include "windows/frmLog.h"
#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

namespace {

const char* const kLaptopScreen = VZ_SOURCE_DIR "/tests/support/screen-1366.json";

QLabel& statusLine() { return *MainForm().sbStatusBar->panel(2); }

// What the person reads when pointing at the status line: its tip.
QString tipShown() {
    QLabel& line = statusLine();
    const QPoint at = line.rect().center();
    QHelpEvent ask(QEvent::ToolTip, at, line.mapToGlobal(at));
    QApplication::sendEvent(&line, &ask);
    const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return tip;
}

class StatusLineTest : public MenuCommandsFixture {};

// A file's button that sends, pressed by the file's own line while it opens.
const char* const kPressedWhileOpening = "\"Ver 1.0\"\n"
                                         "\"!SPAN  0, 100\n!TMAX 60\n\"\n"
                                         "\"!POBJ Clear\n!PPER 100,100\n!POBJ OBUTTON.b=1,98,12,6,Go\n"
                                         "!POBJ b.C=!SEND INIT SENSOR\n!POBJ b.RUN\n\"\n"
                                         "\"\"\n\"\"\nSTARTDATA:\n46000\n0\n\"   \",\"\",0,\"\",0\n";

// No, given while the plot still opens (a controller's lines arriving keep
// its work going), is said in the status line, and the redraw that ends the
// opening leaves it there.
TEST_F(StatusLineTest, TheNoteAfterNoOutlivesTheOpeningsRedraw) {
    QTemporaryDir dir;
    const QString plot = dir.path() + "/sensor.plt";
    write(plot, kPressedWhileOpening);
    bool askedWhileOpening = false;
    prompts_.whileMessageBoxUp([&] { askedWhileOpening = session().openingPlot != nullptr; });
    prompts_.answerFile(plot);
    prompts_.answerMsg(Prompts::No);
    setPlotData(true);
    testsupport::PacedGateway controller;
    ASSERT_TRUE(linkTo(controller.port()));
    pump().Timer3.start();
    controller.stream(1000000, 5);
    ASSERT_TRUE(testsupport::waitFor([] { return session().points.DatPointer > 20; }));
    pick("mnuOpenPlot");
    ASSERT_TRUE(testsupport::waitFor([&] { return prompts_.asked().size() == 2; }));
    ASSERT_TRUE(askedWhileOpening) << asked().join('|').toStdString();
    const QString note = "Not run: the plot file sensor.plt may not reach outside the program, as you answered No "
                         "(the log window lists what it asked)";
    EXPECT_TRUE(statusLine().text().endsWith(":" + note)) << statusLine().text().toStdString();
    EXPECT_TRUE(logged().contains(note)) << logged().join('\n').toStdString();
}

// A redraw shows what it does while it runs; the message it covered, also
// one that came while it ran, is there after it.
TEST_F(StatusLineTest, AMessageStaysOverARedraw) {
    main().statusMessage("Snapshot Taken");
    const QString shown = statusLine().text();
    redraw();
    EXPECT_EQ(statusLine().text(), shown);
    main().resize(main().width() - 40, main().height());
    testsupport::runPendingEvents();
    EXPECT_EQ(statusLine().text(), shown);
}

class LaptopStatusLine : public ProgramOnScreen {
protected:
    LaptopStatusLine() : ProgramOnScreen(kLaptopScreen) {}
};

// Each message, as the program writes it, on the window as it first opens on
// a 1366 x 768 screen: where the panel cannot show it whole, its tip is the
// whole text, and the log window lists it whole as well.
TEST_F(LaptopStatusLine, TheLongestMessagesAreReadableWhole) {
    if (ranOnItsScreen()) return;
    main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
    QTemporaryDir dir;
    const QString plot = dir.path() + "/a plot somebody sent me with a long name.plt";
    struct Case {
        const char* name;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"the plot's work refused",
         [&] {
             const auto origin = std::make_shared<WorkOrigin>(plot);
             session().rawdatain.append(QStringLiteral("!SEND INIT SENSOR\r"), origin);
             while (firstLineEnd(session().rawdatain.view()) >= 0) ProcessData();
         }},
        {"a trusted plot not kept as one's own",
         [&] {
             QFile f(plot);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("changed since it was opened");
             f.close();
             recordOpenedPlot(plot, QByteArray("what was opened"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = int(LogForm().entries().size());
        c.write();
        const QString whole = statusLine().text();
        const QString message = whole.mid(9); // after the time and its mark
        ASSERT_GT(message.size(), 80);
        const QString tip = tipShown();
        const bool fits = statusLine().fontMetrics().horizontalAdvance(whole) < statusLine().contentsRect().width();
        EXPECT_TRUE(fits || tip == "<p>" + whole.toHtmlEscaped() + "</p>") << tip.toStdString();
        EXPECT_TRUE(LogForm().entries().mid(before).contains(message))
            << LogForm().entries().mid(before).join('\n').toStdString();
    }
}

} // namespace
