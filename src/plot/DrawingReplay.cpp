#include "plot/DrawingReplay.h"

namespace {
DrawLineProc g_drawLine = nullptr;
void (*g_drawBackground)() = nullptr;
} // namespace

void plugDrawing(DrawLineProc drawLine, void (*drawBackground)()) {
    g_drawLine = drawLine;
    g_drawBackground = drawBackground;
}

QString replayDrawLine(const QString& Dtype, const QString& Data, int datp, int Dflag) {
    return g_drawLine ? g_drawLine(Dtype, Data, datp, Dflag) : QString();
}

void replayBackground() {
    if (g_drawBackground) g_drawBackground();
}
