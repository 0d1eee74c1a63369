/*
 * Hands out the installed macro builder, or a default one whose calls do nothing.
 */
#include "state/MacroBuilderService.h"

namespace {
MacroBuilderService g_default;
MacroBuilderService* g_current = &g_default;
} // namespace

MacroBuilderService& macroBuilder() { return *g_current; }
void setMacroBuilder(MacroBuilderService* service) { g_current = service ? service : &g_default; }
