#include "core/Globals.h"
#include <memory>

namespace {
std::unique_ptr<Globals> g_record = std::make_unique<Globals>();
}

Globals* globals_detail::current = g_record.get();
PlotState* globals_detail::plot = &g_record->plot;

void resetGlobals() {
    // The new record is in place before the old one goes, as it always was.
    std::unique_ptr<Globals> fresh = std::make_unique<Globals>();
    globals_detail::current = fresh.get();
    globals_detail::plot = &fresh->plot;
    g_record = std::move(fresh);
}
