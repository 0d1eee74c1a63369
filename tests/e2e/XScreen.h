#pragma once
// A virtual X display of the test's own (Xvfb), if asked with a window
// manager (openbox) that places, raises and focuses windows as a desktop
// does, and the person's keys and clicks on it through xdotool. What it
// starts goes with this process, however this process ends.
#include "TestSupport.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <sys/prctl.h>

namespace e2e {

// The window as the screen shows it, or the whole screen for ""; a null
// image when it cannot be read.
QImage windowImage(const QString& display, const QString& window);
// The window's frame on the screen, title bar and borders included; empty
// until the window manager has framed the window.
QRect frameOf(const QString& display, const QString& window);
// The text the program holds as the copy ("CLIPBOARD") or as the mouse
// selection ("PRIMARY"); nothing when no text came.
std::optional<QString> copiedText(const QString& display, const char* selection);
// Where, in a box, its row of buttons stands: the buttons from left to
// right, each by its middle, in the window's own pixels.
std::optional<QList<QPoint>> buttonsOf(const QString& display, const QString& window);

class XScreen {
public:
    XScreen() = default;
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;
    ~XScreen() { stop(); }

    // The first of these programs that is not installed, or "".
    static QString missing(const QStringList& programs) {
        for (const QString& program : programs)
            if (QStandardPaths::findExecutable(program).isEmpty()) return program;
        return {};
    }

    // One screen of `size` ("640x480"); false when the display did not come.
    bool start(const QString& size) {
        startOwned(xvfb_, QStringLiteral("Xvfb"),
                   {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", size + QStringLiteral("x24")});
        // Xvfb takes the first free display and names it on its output.
        if (!testsupport::waitFor([&] { return xvfb_.canReadLine(); })) return false;
        const QByteArray number = xvfb_.readLine().trimmed();
        if (number.isEmpty()) return false;
        display_ = QStringLiteral(":") + QString::fromLatin1(number);
        return true;
    }

    // The window manager, once it manages the screen.
    bool startWindowManager() {
        const QString managing = marks_.filePath(QStringLiteral("managing"));
        startOwned(manager_, QStringLiteral("openbox"), {"--sm-disable", "--startup", "touch " + managing});
        return testsupport::waitFor([&] { return QFile::exists(managing); });
    }

    void stop() {
        for (QProcess* p : {&manager_, &xvfb_}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->kill();
            p->waitForFinished(testsupport::kPatienceMs);
        }
    }

    // ":n"
    QString display() const { return display_; }

    // xdotool's output on this display, one entry a line; nullopt when it
    // failed (a search that found nothing fails).
    std::optional<QStringList> xdotool(const QStringList& arguments) const {
        QProcess run;
        run.setProcessEnvironment(onThisDisplay());
        run.start(QStringLiteral("xdotool"), arguments);
        if (!run.waitForFinished(testsupport::kPatienceMs) || run.exitStatus() != QProcess::NormalExit ||
            run.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(run.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

    // The windows on the screen whose title matches `title` (a regular expression).
    QStringList windows(const QString& title) const {
        return xdotool({"search", "--onlyvisible", "--name", title}).value_or(QStringList());
    }

    // The one window whose title matches `title`, once it is on the screen;
    // "" when none came, or more than one.
    QString shownWindow(const QString& title) const {
        QString shown;
        testsupport::waitFor([&] {
            const QStringList found = windows(title);
            shown = found.size() == 1 ? found[0] : QString();
            return !shown.isEmpty();
        });
        return shown;
    }

    QString activeWindow() const {
        const QStringList active = xdotool({"getactivewindow"}).value_or(QStringList());
        return active.value(0);
    }

private:
    QProcessEnvironment onThisDisplay() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        return env;
    }
    void startOwned(QProcess& p, const QString& program, const QStringList& arguments) {
        p.setProcessEnvironment(onThisDisplay());
        p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        p.start(QStandardPaths::findExecutable(program), arguments);
    }

    QProcess xvfb_, manager_;
    QString display_;
    QTemporaryDir marks_;
};

// A test on a virtual screen of its own, of `size` ("1366x768"), with a
// window manager; skipped where those programs are missing, or where the
// program is built without X11, through which the test reads the screen.
class ScreenTest : public ::testing::Test {
protected:
    explicit ScreenTest(QString size) : size_(std::move(size)) {}
    void SetUp() override {
        const QString missing = XScreen::missing({"Xvfb", "openbox", "xdotool"});
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString() << " is not installed";
#ifndef VZ_X11_KEYS
        GTEST_SKIP() << "built without X11";
#endif
        ASSERT_TRUE(screen_.start(size_));
        ASSERT_TRUE(screen_.startWindowManager());
    }
    XScreen screen_;

private:
    QString size_;
};

} // namespace e2e
