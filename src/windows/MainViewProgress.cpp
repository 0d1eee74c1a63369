// Long work seen from the main window: a progress box over it, shown once the
// work has taken a moment. The box keeps the person from starting another
// command meanwhile; the window itself stays live (it paints, the link
// receives, the timers tick) because the work lets events through.
#include "windows/frmMain.h"
#include <QPointer>
#include <QProgressDialog>
#include <algorithm>

namespace {
constexpr int kShownAfterMs = 500;
constexpr int kSteps = 1000;

QPointer<QProgressDialog>& box() {
    static QPointer<QProgressDialog> kept;
    return kept;
}

// Work nests (a plot file that replays a log); the box goes with the outermost.
int& workDepth() {
    static int kept = 0;
    return kept;
}
} // namespace

void frmMain::workStarted(const QString& task) {
    QPointer<QProgressDialog>& d = box();
    if (!d) {
        d = new QProgressDialog(this);
        d->setObjectName(QStringLiteral("WorkProgress"));
        d->setWindowModality(Qt::WindowModal);
        d->setCancelButton(nullptr);
        d->setAutoClose(false);
        d->setAutoReset(false);
        d->setMinimumDuration(kShownAfterMs);
        d->reset();
        d->hide();
        workDepth() = 0;
    }
    d->setLabelText(task);
    if (workDepth()++ > 0) return;
    d->setWindowTitle(windowTitle());
    d->reset();
    d->setRange(0, 0); // busy until the work knows how far it has come
    d->setValue(0);    // from here the box shows itself after a moment
}

void frmMain::workProgress(const QString& task, qint64 done, qint64 total) {
    QProgressDialog* d = box();
    if (!d || workDepth() == 0 || total <= 0) return;
    d->setLabelText(task);
    if (d->maximum() != kSteps) d->setRange(0, kSteps);
    d->setValue(int(std::clamp<qint64>(done * kSteps / total, 0, kSteps)));
}

void frmMain::workDone() {
    QProgressDialog* d = box();
    if (!d || workDepth() == 0 || --workDepth() > 0) return;
    d->reset();
    d->hide();
}
