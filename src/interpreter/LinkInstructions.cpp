// The link instructions: port settings, echo, modem lines, queue size,
// error trap, binary format, history start and the connection itself. They
// change the same settings that the configuration window and the menus show;
// port settings take effect at the next connect.
#include "core/ErrorLog.h"
#include "shared/Steps.h"
#include "core/Globals.h"
#include "core/FieldSplit.h"
#include "links/Links.h"
#include "links/SerialLink.h"
#include "platform/SerialControl.h"
#include "interpreter/Instructions.h"
#include "core/LineTime.h"
#include "shared/MacroDates.h"
#include "platform/Clock.h"
#include "links/BinaryFrames.h"
#include "plot/Grid.h"
#include "plot/PlotEngine.h"
#include "core/PlotState.h"
#include "shared/Value.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"

namespace {

QString trimBlanks(const QString& text) {
    qsizetype start = 0, end = text.size();
    while (start < end && text.at(start) == ' ') ++start;
    while (end > start && text.at(end - 1) == ' ') --end;
    return text.mid(start, end - start);
}

bool present(const QString& field) { return !trimBlanks(field).isEmpty(); }

[[noreturn]] void invalidValue() { throw RuntimeError("Invalid property value"); }

// A list box takes only a text it lists.
void setListText(IntSetting& position, const QStringList& entries, const QString& text) {
    const qsizetype index = entries.indexOf(text);
    if (index < 0) invalidValue();
    position.set(int(index));
}

// Check box values: 0 unchecked, 1 checked, 2 greyed.
void setCheckValue(IntSetting& box, const QString& field) {
    const std::int64_t v = roundHalfEven(textValue(field));
    if (v < 0 || v > 2) invalidValue();
    box.set(int(v));
}

// One transport is chosen at a time.
void chooseTransport(bool tcp) {
    Settings& s = settings();
    (tcp ? s.optTCP : s.optSer).set(true);
    (tcp ? s.optSer : s.optTCP).set(false);
}

// Each field is its own step: a bad one is reported and the rest still apply.
// (Only the serial fields come here, so no password reaches the log.)
void fieldStep(const QString& field, const std::function<void()>& step) {
    tryStep<RuntimeError>(step, [&](const RuntimeError& e) {
        session().ErrText = "Error in Port instruction --" + field + " -- " + e.description();
        ErrLog();
    });
}

void portTcp(const QStringList& f) {
    Settings& s = settings();
    const QString oldHost = trimBlanks(s.txtIP());
    if (present(f[1])) s.txtIP.set(f[1]);
    if (present(f[2])) s.txtPort.set(f[2]);
    if (present(f[3])) {
        s.txtPassword.set(f[3]);
    } else if (present(f[1]) && trimBlanks(f[1]).compare(oldHost, Qt::CaseInsensitive) != 0) {
        // A password belongs to the gateway it was given for; a line that
        // points the link elsewhere must not carry it to the new host.
        s.txtPassword.set(QString());
    }
    chooseTransport(true);
}

void portSerial(const QStringList& f) {
    Settings& s = settings();
    if (present(f[0])) s.cboCom.set(f[0]);
    if (present(f[1])) s.cboBaudText.set(f[1]);
    if (present(f[2])) fieldStep(f[2], [&] { setListText(s.cboBits, Settings::dataBits(), numberText(textValue(f[2]))); });
    // Parity letters are listed in capitals; the line may write them either way.
    if (present(f[3])) fieldStep(f[3], [&] { setListText(s.cboParity, Settings::parities(), trimBlanks(f[3]).toUpper()); });
    if (present(f[4]))
        fieldStep(f[4], [&] { setListText(s.cboStopBits, Settings::stopBits(), numberText(textValue(f[4]))); });
    if (present(f[5])) s.txtBuffer.set(f[5]);
    if (present(f[6])) fieldStep(f[6], [&] { setCheckValue(s.chkDTR, f[6]); });
    if (present(f[7])) fieldStep(f[7], [&] { setCheckValue(s.chkRts, f[7]); });
    if (present(f[8])) fieldStep(f[8], [&] { setCheckValue(s.chkRTS_ON, f[8]); });
    chooseTransport(false);
}

void PORT(const Instruction& ins) {
    // Fields keep their letters as written: a host name, a password or a
    // device path is not ours to upper-case. Only the keyword ignores case.
    parseData(ins.P);
    const QStringList f = G().ParsedFields.mid(0, 9);
    if (trimBlanks(f[0]).compare("TCP", Qt::CaseInsensitive) == 0) portTcp(f);
    else portSerial(f);
}

void NUMB(const Instruction& ins) {
    const double bytes = textValue(ins.P);
    if (!validFrameBytes(bytes)) {
        session().ErrText = "Error in Number of Bytes instruction --" + ins.P;
        ErrLog();
        return;
    }
    session().lenBinary = static_cast<int>(bytes);
    engineView().binaryFrameSizeShown(numberText(session().lenBinary));
    // The "Data" tab shows it, so that its "Set for current" keeps it.
    settings().txtBinNum.set(numberText(session().lenBinary));
}

// The link applies the input mode as the setting changes.
// The "Data" tab shows the format, so that its "Set for current" keeps it;
// switched off, binary data gives way to plain text, not to the delimiter.
void USEB(const Instruction& ins) {
    Settings& s = settings();
    s.mnuUseBinary.set(switchOn(ins.P));
    if (s.mnuUseBinary()) {
        s.optACSII.set(false);
        s.optParse.set(false);
        s.optBinary.set(true);
    } else if (s.optBinary()) {
        s.optBinary.set(false);
        s.optACSII.set(true);
    }
}

void CSUM(const Instruction& ins) {
    Settings& s = settings();
    s.mnuUseChecksum.set(switchOn(ins.P));
    s.chkUseChecksum.set(s.mnuUseChecksum());
}

void CONN(const Instruction& ins) {
    const BoolSetting& connected = settings().mnuConnect;
    if (switchOn(ins.P)) {
        if (connected()) mnuConnect_Click();
        if (!connected()) mnuConnect_Click();
    } else if (connected()) {
        mnuConnect_Click();
    }
}

void HISS(const Instruction& ins) {
    const QDateTime now = appClock().now();
    const QString text = trimBlanks(ins.P);
    QDateTime start = now;
    if (!text.isEmpty()) {
        // Stamps are written "mm/dd/yy hh:mm:ss" (the data log's own form), so
        // they are read in that order whatever the system's date order.
        const QString full = text.contains('/') ? text : formatDateTime(now, "mm/dd/yy") + ' ' + text;
        // An unreadable start is reported and the history starts now.
        if (const std::optional<double> days = readDateTime(full)) {
            start = dateFromNumber(*days);
        } else {
            session().ErrText = "Error in History Start instruction --" + ins.P;
            ErrLog();
        }
    }
    ResetPlot();
    PlotState& p = Plot();
    p.fileStartDate = start;
    p.plotStartDate = start;
    p.plotStartTimer = dateValue(start);
    session().historyMode = kTrue;
    session().lineStamp = wallStamp(now);
    // History lines add their steps to the line time from the start on.
    session().lineTime = 0;
    Grid(0);
}

void setSwitch(BoolSetting& menu, const Instruction& ins) { menu.set(switchOn(ins.P)); }

} // namespace

void registerLinkInstructions() {
    registerInstruction("ECHO", [](const Instruction& ins) { settings().chkMicroEcho.set(switchOn(ins.P)); });
    registerInstruction("SRTS",
                        [](const Instruction& ins) { links().SerialComm->setRTSEnable(switchOn(ins.P)); },
                        Reach::Outside);
    registerInstruction("SDTR",
                        [](const Instruction& ins) { links().SerialComm->setDTREnable(switchOn(ins.P)); },
                        Reach::Outside);
    registerInstruction("QSIZ", [](const Instruction& ins) { settings().txtBuffer.set(trimBlanks(ins.P)); });
    registerInstruction("HISS", HISS);
    registerInstruction("PORT", PORT, Reach::Outside);
    registerInstruction("ERRT", [](const Instruction& ins) { setSwitch(settings().mnuErrT, ins); });
    registerInstruction("USEB", USEB);
    registerInstruction("NUMB", NUMB);
    registerInstruction("CSUM", CSUM);
    registerInstruction("CONN", CONN, Reach::Outside);
}
