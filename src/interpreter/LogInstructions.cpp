// The log file instructions: naming the data and message logs, switching
// logging and time stamps, writing the controller's own lines into the data
// log, cutting down, deleting, showing and replaying the logs.
#include "core/ErrorLog.h"
#include "documents/DataLog.h"
#include "state/DocumentsService.h"
#include "core/FileGuard.h"
#include "interpreter/Instructions.h"
#include "plot/PlotEngine.h"
#include "shared/Value.h"
#include "state/Settings.h"
#include <QCoreApplication>

namespace {
// The guard sees the parameter as received; the setting takes the trimmed name.
void nameLog(TextSetting& name, const QString& P) {
    if (CheckKill(P)) name.set(P.trimmed());
}
} // namespace

void registerLogInstructions() {
    registerInstruction("NAMD", [](const Instruction& i) { nameLog(settings().txtDatFileName, i.P); }, Reach::Outside);
    registerInstruction("NAMM", [](const Instruction& i) { nameLog(settings().txtMsgFileName, i.P); }, Reach::Outside);
    registerInstruction("SAVD", [](const Instruction& i) {
        settings().mnuSavDat.set(switchOn(i.P));
        updatelogging();
    }, Reach::Outside);
    registerInstruction("SAVM", [](const Instruction& i) {
        settings().mnuSaveMsgs.set(switchOn(i.P));
        updatelogging();
    }, Reach::Outside);
    registerInstruction("TSMP", [](const Instruction& i) { settings().mnuTimeStamp.set(switchOn(i.P)); });
    registerInstruction("LOGD", [](const Instruction& i) { LogDataText(i.P); }, Reach::Outside);
    registerInstruction("LOGR", [](const Instruction& i) { LogRawText(i.P.mid(1)); }, Reach::Outside);
    registerInstruction("LIMD", [](const Instruction& i) { LimData(textValue(i.P)); }, Reach::Outside);
    registerInstruction("LIMM", [](const Instruction& i) { LimMsg(textValue(i.P)); }, Reach::Outside);
    registerInstruction("DELD", [](const Instruction&) {
        CloseDatFile();
        QCoreApplication::processEvents();
        DelDatFile();
    }, Reach::Outside);
    registerInstruction("DELM", [](const Instruction&) { DelMsgFile(); }, Reach::Outside);
    registerInstruction("OPND", [](const Instruction&) {
        CloseDatFile();
        showLog(dataLogPath());
    }, Reach::Outside);
    registerInstruction("OPNM", [](const Instruction&) {
        CloseMsgLog();
        showLog(msgLogPath());
    }, Reach::Outside);
    // Once the log is open, the replays empty the input queue themselves, so
    // lines waiting behind these are dropped.
    registerInstruction("PLOG", [](const Instruction&) {
        CloseDatFile();
        documents().PlotLog(dataLogPath());
    });
    registerInstruction("HLOG", [](const Instruction&) {
        CloseDatFile();
        documents().PlotLogTime(dataLogPath());
    });
}
