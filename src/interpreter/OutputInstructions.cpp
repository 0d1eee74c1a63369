// The snapshot and print instructions: taking a snapshot, naming the
// automatic one, its quality and date suffix, whole-window capture, and
// printing with its size, page sharing and job cancelling.
#include "core/ErrorLog.h"
#include "state/DocumentsService.h"
#include "documents/Printing.h"
#include "interpreter/Instructions.h"
#include "core/PlotState.h"
#include "shared/Value.h"
#include "state/Settings.h"
#include <QCoreApplication>

namespace {
void step(const std::function<void()>& f) { runStep(f, true); }

void SNAP(const Instruction& ins) {
    QString name = ins.P.trimmed();
    if (name.isEmpty()) name = Plot().plotTitle.trimmed();
    if (name.isEmpty()) name = QStringLiteral("Untitled");
    documents().snapshot(name);
    QCoreApplication::processEvents();
}
} // namespace

void registerOutputInstructions() {
    registerInstruction("SNAP", SNAP);
    registerInstruction("NAMS", [](const Instruction& ins) {
        step([&] { settings().txtAutoSnap.set(ins.P.trimmed()); });
    });
    registerInstruction("JPGQ", [](const Instruction& ins) {
        step([&] { settings().txtJPEGQ.set(ins.P.trimmed()); });
    });
    registerInstruction("APDT", [](const Instruction& ins) {
        step([&] { settings().chkAppendDT.set(switchOn(ins.P)); });
    });
    registerInstruction("FORM", [](const Instruction& ins) {
        step([&] { settings().mnuForm.set(switchOn(ins.P)); });
    });
    registerInstruction("PRNT", [](const Instruction&) { documents().PrintPlot(); });
    registerInstruction("PSIZ", [](const Instruction& ins) { step([&] { setPrintSize(textValue(ins.P)); }); });
    registerInstruction("MPRN", [](const Instruction& ins) {
        step([&] { settings().mnuMultiPrint.set(switchOn(ins.P)); });
    });
    registerInstruction("DPRN", [](const Instruction&) { step([] { cancelPrintJob(); }); });
}
