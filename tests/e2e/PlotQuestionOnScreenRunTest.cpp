// The question a plot file asks while it opens, with the program on a real
// X screen of a laptop's size under a window manager, linked over TCP to a
// controller that streams 200 lines a second. The open's progress box comes
// up while the question waits; the person answers the question all the
// same, by Enter and by a click, Yes and No alike, and the progress box is
// gone once the open has ended.
#include "RunningProgram.h"
#include "TestSupport.h"
#include "XScreen.h"
#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace {

using testsupport::waitFor;

// How long the person takes to read the question: more than the moment
// after which long work shows its progress box.
constexpr qint64 kReadingMs = 1500;

// A controller that sends data lines at 200 a second, catching up after
// the moments the test spends in xdotool, and keeps what the program sends.
class StreamingController {
public:
    explicit StreamingController(QTcpSocket* peer) : peer_(peer) {
        QObject::connect(peer_, &QTcpSocket::readyRead, [this] { received_ += peer_->readAll(); });
        QObject::connect(&tick_, &QTimer::timeout, [this] {
            for (const qint64 due = clock_.elapsed() / 5; sent_ < due; ++sent_)
                peer_->write(QByteArray::number(sent_ % 100) + ",50," + QByteArray::number(sent_ % 7) + "\r");
        });
        clock_.start();
        tick_.start(5);
    }
    void say(const QByteArray& line) { peer_->write(line); }
    qsizetype receivedCount(const QByteArray& text) const { return received_.count(text); }

private:
    QTcpSocket* peer_;
    QByteArray received_;
    QElapsedTimer clock_;
    QTimer tick_;
    qint64 sent_ = 0;
};

class PlotQuestionOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        const QString missing = e2e::XScreen::missing({"Xvfb", "openbox", "xdotool"});
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString() << " is not installed";
        ASSERT_TRUE(screen_.start("1366x768"));
        ASSERT_TRUE(screen_.startWindowManager());
    }
    // Keys as the keyboard gives them, one after the other ("ctrl+o Return").
    bool key(const QString& keys) {
        return screen_.xdotool(QStringList{"key", "--clearmodifiers"} + keys.split(u' ')).has_value();
    }
    // The one window whose title matches, once it is on the screen and has
    // the input; "" when it never came or never took the input.
    QString activeWhenShown(const QString& title) {
        const QString shown = screen_.shownWindow(title);
        if (shown.isEmpty()) return {};
        // As a person clicks a window that has come up behind another.
        screen_.xdotool({"windowactivate", shown});
        return waitFor([&] { return screen_.activeWindow() == shown; }) ? shown : QString();
    }

    // A plot file with no points whose time axis ends at `tMax`, holding a
    // button named `button` and the object lines `lines` after it.
    static void writePlot(const QString& path, const QString& tMax, const QString& button, const QString& lines) {
        e2e::writePlotFile(path, tMax, "!POBJ OBUTTON." + button + "=1,98,12,6,Go\n" + lines);
    }
    // The main window, once it is on the screen; "" when it never came.
    QString mainWindow() { return screen_.shownWindow("^Untitled"); }
    // Ctrl+O in the main window, then the file's name typed into the open dialog.
    void openPlot(const QString& mainWindow, const QString& plot) {
        screen_.xdotool({"windowactivate", mainWindow});
        ASSERT_TRUE(waitFor([&] { return screen_.activeWindow() == mainWindow; }));
        ASSERT_TRUE(key("ctrl+o"));
        ASSERT_FALSE(activeWhenShown("^Open$").isEmpty());
        ASSERT_TRUE(key("ctrl+a"));
        ASSERT_TRUE(screen_.xdotool({"type", "--delay", "5", plot}));
        ASSERT_TRUE(key("Return"));
    }

    e2e::XScreen screen_;
};

TEST_F(PlotQuestionOnScreen, AnsweredByEnterAndByAClickWhileTheControllerStreams) {
    QTemporaryDir dir;
    const QString plot = dir.path() + "/sensor.plt";
    // The file's own line presses its button, which sends.
    writePlot(plot, "60", "b", "!POBJ b.C=!SEND INIT SENSOR\n!POBJ b.RUN\n");
    e2e::LinkedProgram linked("", {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + screen_.display()});
    QTcpSocket* peer = linked.accept();
    ASSERT_NE(peer, nullptr);
    StreamingController controller(peer);
    const QString mainWindow = this->mainWindow();
    ASSERT_FALSE(mainWindow.isEmpty());

    struct Case {
        const char* name;
        bool yes;
        bool click;
    };
    const Case cases[] = {
        {"No by Enter", false, false},
        {"No by a click", false, true},
        {"Yes by a click", true, true},
        {"Yes by Enter on its button", true, false},
    };
    int mark = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(openPlot(mainWindow, plot));

        const qsizetype sentBefore = controller.receivedCount("INIT SENSOR");
        const QString question = activeWhenShown("^Plot File$");
        ASSERT_FALSE(question.isEmpty());
        // The person reads the question; meanwhile the open, which waits for
        // the answer, has run long enough to show its progress box.
        QElapsedTimer reading;
        reading.start();
        waitFor([&] { return reading.elapsed() >= kReadingMs; });
        if (c.click) {
            const std::optional<QList<QPoint>> buttons = e2e::buttonsOf(screen_.display(), question);
            ASSERT_TRUE(buttons.has_value());
            ASSERT_EQ(buttons->size(), 3); // Yes, "Yes, and trust this file as my own", No
            const QPoint at = c.yes ? buttons->first() : buttons->last();
            ASSERT_TRUE(screen_.xdotool({"mousemove", "--window", question, QString::number(at.x()),
                                         QString::number(at.y()), "click", "1"}));
        } else {
            // No is the default; Yes is two buttons before it.
            ASSERT_TRUE(key(c.yes ? "shift+Tab shift+Tab Return" : "Return"));
        }
        EXPECT_TRUE(waitFor([&] { return screen_.windows("^Plot File$").isEmpty(); }));
        // The progress box, which takes the window's title, is gone with the open.
        EXPECT_TRUE(waitFor([&] { return screen_.windows("^Untitled") == QStringList{mainWindow}; }));
        if (c.yes) {
            EXPECT_TRUE(waitFor([&] { return controller.receivedCount("INIT SENSOR") == sentBefore + 1; }));
        } else {
            // Once the controller's own line after the answer has come back,
            // whatever the file would have sent would have come before it.
            const QByteArray seen = "seen " + QByteArray::number(++mark);
            controller.say("!SEND " + seen + "\r");
            EXPECT_TRUE(waitFor([&] { return controller.receivedCount(seen) == 1; }));
            EXPECT_EQ(controller.receivedCount("INIT SENSOR"), sentBefore);
        }
    }
}

// A name the plot file's work gave stands in a slot the controller names
// anew after forgetting the names: the controller's value is its own and
// goes out unasked.
TEST_F(PlotQuestionOnScreen, AValueTheControllerNamesAnewGoesOutUnasked) {
    QTemporaryDir dir;
    const QString plot = dir.path() + "/poll.plt";
    // Every data line runs the file's action, which names a value.
    writePlot(plot, "77", "DA_b", "!POBJ DA_b.C=!MVAR poll=FILEvalue\n");
    e2e::LinkedProgram linked("!PLOT ON\n", {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + screen_.display()});
    QTcpSocket* peer = linked.accept();
    ASSERT_NE(peer, nullptr);
    QByteArray received;
    QObject::connect(peer, &QTcpSocket::readyRead, [&] { received += peer->readAll(); });
    const QString mainWindow = this->mainWindow();
    ASSERT_FALSE(mainWindow.isEmpty());
    ASSERT_NO_FATAL_FAILURE(openPlot(mainWindow, plot));
    // The plot is open once the axis ends where the file sets it: the
    // controller asks, one question at a time.
    ASSERT_TRUE(waitFor([&] {
        const qsizetype asked = received.count("T=");
        peer->write("!SEND T=(TMAX)\r");
        return waitFor([&] { return received.count("T=") > asked; }) && received.endsWith("T=77\r");
    }));
    // The file's action has run once the controller's next line comes back.
    peer->write("!PLOT ON\r1,2,3\r!SEND named\r");
    ASSERT_TRUE(waitFor([&] { return received.contains("named"); }));

    peer->write("!CVAR\r!MVAR poll=OWNvalue\r!SEND poll\r");
    EXPECT_TRUE(waitFor([&] { return received.contains("OWNvalue"); })) << received.toStdString();
    EXPECT_TRUE(screen_.windows("^Plot File$").isEmpty());
}

// The person selects the question's text with the mouse, from the end of its
// first line down past its last, and copies it with Ctrl+C: both the
// selection and the copy hold the file's line as the question quotes it, on
// one line, and none of the marks the box joins a code to its "!" with. A
// no-break space stays one, so that the line pasted runs; a noncharacter,
// which the box's layout would take as the end of a block, is quoted by its
// code.
struct CopiedLine {
    const char* name;
    QString line;
    QString quoted;
    friend void PrintTo(const CopiedLine& line, std::ostream* os) { *os << line.name; }
};

class QuestionCopy : public PlotQuestionOnScreen, public ::testing::WithParamInterface<CopiedLine> {};

INSTANTIATE_TEST_SUITE_P(
    Lines, QuestionCopy,
    ::testing::Values(CopiedLine{"NoBreakSpace", QStringLiteral("!SEND A\u00A0B"), QStringLiteral("!SEND A\u00A0B")},
                      CopiedLine{"Noncharacter", QStringLiteral("!SEND A\uFDD0B"), QStringLiteral("!SEND A\\ufdd0B")}),
    [](const ::testing::TestParamInfo<CopiedLine>& info) { return std::string(info.param.name); });

TEST_P(QuestionCopy, TheQuestionCopiesAsItQuotesTheFile) {
    QTemporaryDir dir;
    const QString plot = dir.path() + "/copied.plt";
    const QString line = GetParam().line;
    writePlot(plot, "60", "b", "!POBJ b.C=" + line + "\n!POBJ b.RUN\n");
    e2e::RunningProgram program({plot}, {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + screen_.display()});
    ASSERT_TRUE(program.started());
    const QString question = activeWhenShown("^Plot File$");
    ASSERT_FALSE(question.isEmpty());
    // The end of the text's first line: the first rows from the top with
    // dark pixels in the right half of the box (the icon stands at its
    // left), and the last of those pixels along them; once the box is drawn.
    QImage box;
    QPoint lineEnd;
    ASSERT_TRUE(waitFor([&] {
        box = e2e::windowImage(screen_.display(), question);
        auto dark = [&](int column, int row) { return qGray(box.pixel(column, row)) < 100; };
        auto rowDark = [&](int row) {
            for (int column = box.width() / 2; column < box.width(); ++column)
                if (dark(column, row)) return true;
            return false;
        };
        int top = 0;
        while (top < box.height() / 2 && !rowDark(top)) ++top;
        int bottom = top;
        while (bottom < box.height() / 2 && rowDark(bottom + 1)) ++bottom;
        for (int row = top; row <= bottom; ++row)
            for (int column = box.width() / 2; column < box.width(); ++column)
                if (dark(column, row)) lineEnd = QPoint(std::max(lineEnd.x(), column), (top + bottom) / 2);
        return top < box.height() / 2 && lineEnd.x() > 0;
    }));
    const auto at = [](int n) { return QString::number(n); };
    ASSERT_TRUE(
        screen_.xdotool({"mousemove", "--window", question, at(lineEnd.x()), at(lineEnd.y()), "mousedown", "1"}));
    ASSERT_TRUE(screen_.xdotool({"mousemove", "--window", question, at(box.width() / 2), at(box.height() / 2)}));
    ASSERT_TRUE(screen_.xdotool(
        {"mousemove", "--window", question, at(box.width() - 3), at(box.height() - 3), "mouseup", "1"}));
    ASSERT_TRUE(key("ctrl+c"));
    const QString quoted = QChar(0x201C) + GetParam().quoted + QChar(0x201D);
    for (const char* held : {"PRIMARY", "CLIPBOARD"}) {
        SCOPED_TRACE(held);
        std::optional<QString> copy;
        EXPECT_TRUE(waitFor([&] {
            copy = e2e::copiedText(screen_.display(), held);
            return copy && copy->contains(quoted);
        })) << copy.value_or(QString()).toStdString();
        EXPECT_FALSE(copy.value_or(QString()).contains(QChar(0x2060)));
    }
}

} // namespace
