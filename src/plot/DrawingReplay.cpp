#include "plot/DrawingReplay.h"
#include "state/Session.h"
#include "state/WorkOrigin.h"

namespace {
DrawLineProc g_drawLine = nullptr;
void (*g_drawBackground)() = nullptr;
} // namespace

void plugDrawing(DrawLineProc drawLine, void (*drawBackground)()) {
    g_drawLine = drawLine;
    g_drawBackground = drawBackground;
}

QString replayDrawLine(const QString& Dtype, const QString& Data, int datp, int Dflag) {
    if (!g_drawLine) return QString();
    // A kept drawing that runs a macro or an object's action acts as the
    // work of the plot file it came from, joined with the work running now.
    WorkOriginScope origin(joinedOrigin(session().plotOrigin));
    return g_drawLine(Dtype, Data, datp, Dflag);
}

void notePlotWork() {
    if (!workOrigin()) return;
    if (const OriginRef& joined = joinedOrigin(session().plotOrigin); joined != session().plotOrigin)
        session().plotOrigin = joined;
}

bool emptiesKeptDrawings(QStringView line) {
    return line.mid(1, 4).compare(QLatin1String("CLRC"), Qt::CaseInsensitive) == 0;
}

void replayBackground() {
    if (g_drawBackground) g_drawBackground();
}
