#pragma once
#include <QColor>
#include <QString>
#include <functional>
#include <sys/resource.h>

class QWidget;

namespace testsupport {

// Each test case gets a fresh HOME and XDG_CONFIG_HOME, so no test ever
// reads or writes the real user's settings or documents.
QString homeDir();
QString configDir();

// Lets the event loop run until pred() holds or the time runs out.
bool waitFor(const std::function<bool()>& pred, int timeoutMs = 5000);

// The colour a widget shows in its top left corner, as it paints itself
// now: what reaches the screen, whatever its palette says.
QColor cornerColour(QWidget* widget);

// A text written as the tests like to read it: "\r" and "\n" spelled out.
QString visible(const QString& s);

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
