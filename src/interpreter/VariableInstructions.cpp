// The macro variable instructions: names for the math variables "%m0" to
// "%m99", which the substitution of every later line puts in for the names.
#include "core/Globals.h"
#include "interpreter/Instructions.h"
#include "interpreter/LinePass.h"
#include "macro/MacroValues.h"
#include "state/EngineView.h"
#include <algorithm>

namespace {

constexpr std::int16_t kLastNamedSlot = 99;

// "!MVAR name[=value]": names the next slot; a value "&" is the slot's own
// number.
void defineVariable(const Instruction& ins) {
    Globals& g = G();
    const std::size_t slot = std::size_t(std::clamp<std::int16_t>(g.MathVarCount, 0, kLastNamedSlot));
    const QString& P = ins.P;
    const qsizetype eq = P.indexOf(u'=');
    // The slot lies past the names in use, so no line reads the name it held,
    // nor the value it held under it: defining them is a write anew, the
    // definer's whatever text stood there. A value read from another store
    // keeps that store's origin, through the reading.
    const auto define = [&](const QString& name) { g.MathVarNames[slot].restore(trimBlanks(name), workOrigin()); };
    if (eq >= 0) {
        define(P.left(eq));
        // A value that cannot be looked up is reported; the name still takes its slot.
        guarded([&] {
            const OriginReadScope reading;
            QString right = P.mid(eq + 1);
            Value value = trimBlanks(right) == u"&" ? Value(shortText(double(slot))) : Value(macValues(right));
            g.MathVars[slot].restore(std::move(value), workOrigin());
        });
    } else {
        define(P);
    }
    if (++g.MathVarCount >= kLastNamedSlot + 1) {
        engineView().logEntry(QStringLiteral(" Out of variable space"));
        engineView().statusMessage(QStringLiteral(" Out of variable space"));
        g.MathVarCount = kLastNamedSlot;
    }
}

} // namespace

void registerVariableInstructions() {
    registerInstruction("MVAR", defineVariable);
    registerInstruction("CVAR", [](const Instruction&) { G().MathVarCount = 0; });
}
