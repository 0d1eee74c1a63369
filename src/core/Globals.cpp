#include "core/Globals.h"
#include <memory>

namespace {
std::unique_ptr<Globals> g_record = std::make_unique<Globals>();
}

Globals& G() { return *g_record; }
void resetGlobals() { g_record = std::make_unique<Globals>(); }
