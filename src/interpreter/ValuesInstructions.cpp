// The user data values and their labels ("!SETD", "!LBLD", "!CLRD") and the
// values window's statistics switches ("!CLMM", "!CMMR"). Slots 0 to 9 have
// boxes in the values window; slots 10 to 99 are values and labels only.
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "documents/PlotFileText.h"
#include "drawing/DrawData.h"
#include "core/DataValues.h"
#include "interpreter/Instructions.h"
#include "shared/MacroText.h"
#include "state/EngineView.h"
#include "state/Session.h"

namespace {

constexpr std::int64_t kSlots = 100;

// The slot a number before the comma names; a slot outside the table is
// refused before anything is stored.
std::size_t slotOf(const QString& P) {
    const std::int64_t slot = roundHalfEven(textValue(P));
    if (slot < 0 || slot >= kSlots) throw RuntimeError("Subscript out of range");
    return static_cast<std::size_t>(slot);
}

void SETD(const Instruction& ins) {
    const QString P = withoutKeptMark(ins.P);
    const qsizetype comma = P.indexOf(u',');
    if (comma < 0) {
        setDataValue(0, {P, workOrigin()});
        return;
    }
    const QString key = macrotext::trimBlanks(P.left(comma));
    const QString text = P.mid(comma + 1);
    if (isNumericText(key)) {
        setDataValue(slotOf(P), {text, workOrigin()});
        return;
    }
    // An empty key would match every slot that has no label yet and
    // overwrite them all.
    if (key.isEmpty()) throw RuntimeError(ins.code + QStringLiteral(" -- a slot number or a label is needed"));
    // By label: every slot that carries it, letter case ignored.
    Globals& g = G();
    for (std::size_t i = 0; i < g.DataLabel.size(); ++i)
        if (g.DataLabel[i].read().compare(key, Qt::CaseInsensitive) == 0) setDataValue(i, {text, workOrigin()});
}

void setLabel(std::size_t slot, const QString& label) {
    G().DataLabel[slot] = label;
    engineView().dataLabelSet(slot, G().DataLabel[slot].text());
}

void LBLD(const Instruction& ins) {
    const QString P = withoutKeptMark(ins.P);
    const qsizetype comma = P.indexOf(u',');
    if (comma < 0) setLabel(0, P);
    else setLabel(slotOf(P), P.mid(comma + 1));
}

} // namespace

void registerValuesInstructions() {
    registerInstruction("SETD", SETD);
    registerInstruction("LBLD", LBLD);
    registerInstruction("CLRD", [](const Instruction&) {
        Globals& g = G();
        // Emptied, they hold nobody's text.
        for (auto& v : g.DataVal) v.restore(Value(QString()), nullptr);
        for (auto& label : g.DataLabel) label.restore(QString(), nullptr);
        engineView().dataValuesCleared();
    });
    // The same as the drawing codes of these names, drawn once.
    for (const char* code : {"CLMM", "CMMR"}) {
        registerInstruction(code, [](const Instruction& ins) {
            DrawData(QStringLiteral("~"), u'~' + ins.line.mid(1), session().points.DatPointer);
        });
    }
}
