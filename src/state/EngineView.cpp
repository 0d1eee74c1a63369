/*
 * Keeps the view the engine reports to, falling back to a silent default when none is set, and
 * passes each long piece of work to whichever view is current when it starts, reports or ends.
 */
#include "state/EngineView.h"
#include <algorithm>

namespace {
EngineView g_quiet;
EngineView* g_view = &g_quiet;
} // namespace

EngineView& engineView() { return *g_view; }

void setEngineView(EngineView* v) { g_view = v ? v : &g_quiet; }

WorkProgress::WorkProgress(QString task) : task_(std::move(task)) { engineView().workStarted(task_); }

WorkProgress::~WorkProgress() { engineView().workDone(); }

void WorkProgress::at(qint64 done, qint64 total) {
    if (total <= 0) return;
    // Progress is counted in thousandths: done 1234 of total 5000 gives 246, and only a change of
    // that count reaches the view.
    const qint64 permille = std::clamp<qint64>(done * 1000 / total, 0, 1000);
    if (permille == shownPermille_) return;
    shownPermille_ = permille;
    engineView().workProgress(task_, done, total);
}
