#pragma once
#include "shared/Origin.h"
#include <QColor>
#include <QList>
#include <QStringList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <sys/resource.h>

class QPlainTextEdit;
class QWidget;

namespace testsupport {

// Each test case gets a fresh HOME and XDG_CONFIG_HOME, so no test ever
// reads or writes the real user's settings or documents.
QString homeDir();
QString configDir();

// How long a wait for something that must come gives it before the test
// fails: far past what an idle machine takes, so that a machine busy with
// other work only makes the test slower. Waits return as soon as their
// condition holds, so the length costs nothing when all is well.
constexpr int kPatienceMs = 30000;

// Lets the event loop run until pred() holds or the time runs out.
bool waitFor(const std::function<bool()>& pred, int timeoutMs = kPatienceMs);

// Lets run every event that waits now, and what those queue at once in turn,
// for `rounds` rounds: each round ends when a zero timer started at its
// beginning has fired. A check that something did not happen comes after
// this, instead of after a wait of some fixed length.
void runPendingEvents(int rounds = 3);

// Time as this thread had it: the wall time since the start, less the time
// it stood ready while the machine gave its processors to others. On a busy
// machine a gap between two turns of the event loop measured this way is
// the gap the program made, not the one the machine's load added.
class OwnTime {
public:
    OwnTime() { restart(); }
    // The milliseconds since the last start, and starts again.
    qint64 restart();
    qint64 elapsed() const;

private:
    static qint64 nowUs();
    qint64 startUs_ = 0;
};

// The colour a widget shows in its top left corner, as it paints itself
// now: what reaches the screen, whatever its palette says.
QColor cornerColour(QWidget* widget);

// The pixels along the edges of the widget (all four unless told) as it
// paints itself now, and the share (0 to 1) of them that differ between two
// such shots of it: a frame drawn round what it shows changes most of them.
QList<QRgb> edgePixels(QWidget* widget, Qt::Edges edges = Qt::TopEdge | Qt::BottomEdge | Qt::LeftEdge | Qt::RightEdge);
double differingShare(const QList<QRgb>& before, const QList<QRgb>& after);

// A text written as the tests like to read it: "\r" and "\n" spelled out.
QString visible(const QString& s);

// The texts of entries kept with their origins, as a list shows them.
QStringList textsOf(const QList<KeptText>& entries);

// The caret put right after the first text found in the box; false where
// the box holds no such text.
bool caretAfter(QPlainTextEdit* box, const QString& text);

// The focus comes to the widget and goes on, as it does when Tab passes
// through.
void passFocus(QWidget* widget);

// While it lives, this process can open no further file: a file it would
// write cannot be opened, whoever runs the test (root as well), while the
// files already open stay usable.
class NoNewFiles {
public:
    NoNewFiles();
    NoNewFiles(const NoNewFiles&) = delete;
    NoNewFiles& operator=(const NoNewFiles&) = delete;
    ~NoNewFiles();

private:
    rlimit before_{};
};

// While it lives, no file of this process grows past `bytes`, as on a disk
// with that much room left: a write that would pass it takes only what
// fits, and the next one fails ("File too large").
class RoomOnDisk {
public:
    explicit RoomOnDisk(rlim_t bytes);
    RoomOnDisk(const RoomOnDisk&) = delete;
    RoomOnDisk& operator=(const RoomOnDisk&) = delete;
    ~RoomOnDisk();

private:
    rlimit before_{};
    void (*signalBefore_)(int) = nullptr;
};

} // namespace testsupport
