// Long work seen from the main window: a progress box over it, shown once the
// work has taken a moment. The box keeps the person from starting another
// command meanwhile; the window itself stays live (it paints, the link
// receives, the timers tick) because the work lets events through.
//
// A box that asks the person something while the work runs (the work's own
// question, a controller's box) would sit behind the progress box, which is
// modal to the window the question belongs to, and take no input: the
// progress box stays out of sight while such a box is up and comes back a
// moment after it, if the work still runs.
#include "windows/frmMain.h"
#include "platform/Prompts.h"
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <algorithm>
#include <limits>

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

// Runs out a moment after the outermost work started; from then on the box
// is shown whenever no question is up.
QPointer<QTimer>& shownAfter() {
    static QPointer<QTimer> kept;
    return kept;
}

void showIfDue() {
    QProgressDialog* d = box();
    if (!d || workDepth() == 0 || shownAfter()->isActive() || askingPerson()) return;
    d->show();
    d->raise();
}

// The box goes while a question is up; once answered, the work may end
// at once, so the box waits another moment before it comes back.
void askingChanged(bool asking) {
    QProgressDialog* d = box();
    if (!d) return;
    if (asking) d->hide();
    else if (workDepth() > 0) shownAfter()->start();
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
        // Shown here, by the moment and the questions, never by itself.
        d->setMinimumDuration(std::numeric_limits<int>::max());
        d->setWindowTitle(windowTitle());
        connect(this, &QWidget::windowTitleChanged, d, &QWidget::setWindowTitle);
        d->reset();
        d->hide();
        workDepth() = 0;
        shownAfter() = new QTimer(d);
        shownAfter()->setSingleShot(true);
        shownAfter()->setInterval(kShownAfterMs);
        connect(shownAfter(), &QTimer::timeout, d, &showIfDue);
        plugAskingPerson(&askingChanged);
    }
    d->setLabelText(task);
    if (workDepth()++ > 0) return;
    d->reset();
    d->setRange(0, 0); // busy until the work knows how far it has come
    d->setValue(0);
    shownAfter()->start();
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
    shownAfter()->stop();
    d->reset();
    d->hide();
}
