#include "state/EngineView.h"

namespace {
EngineView g_quiet;
EngineView* g_view = &g_quiet;
} // namespace

EngineView& engineView() { return *g_view; }

void setEngineView(EngineView* v) { g_view = v ? v : &g_quiet; }
