// The link instructions: port settings, echo, modem lines, queue size,
// error trap, binary format, history start and the connection itself. They
// change the same controls and check marks that the configuration window and
// the menus show; port settings take effect at the next connect.
#include "core/ErrorLog.h"
#include "core/Forms.h"
#include "core/Globals.h"
#include "core/SerialLink.h"
#include "core/frmMain.h"
#include "interpreter/FieldSplit.h"
#include "interpreter/Instructions.h"
#include "interpreter/LineTime.h"
#include "macro/MacroDates.h"
#include "platform/Clock.h"
#include "platform/SerialControl.h"
#include "plot/Grid.h"
#include "plot/PlotEngine.h"
#include "plot/PlotState.h"
#include "shared/Value.h"
#include "state/Session.h"
#include "windows/frmOptions.h"
#include <QAction>
#include <QComboBox>

namespace {

// The largest frame the decoder takes: the program's 16-bit whole numbers.
constexpr double kMaxFrameBytes = 32767;

QString trimBlanks(const QString& text) {
    qsizetype start = 0, end = text.size();
    while (start < end && text.at(start) == ' ') ++start;
    while (end > start && text.at(end - 1) == ' ') --end;
    return text.mid(start, end - start);
}

bool present(const QString& field) { return !trimBlanks(field).isEmpty(); }

[[noreturn]] void invalidValue() { throw RuntimeError("Invalid property value"); }

// A list box takes only a text it lists.
void setListText(QComboBox* box, const QString& text) {
    if (box->isEditable()) {
        box->setEditText(text);
        return;
    }
    const int index = box->findText(text);
    if (index < 0) invalidValue();
    box->setCurrentIndex(index);
}

// Check box values: 0 unchecked, 1 checked, 2 greyed.
void setCheckValue(QCheckBox* box, const QString& field) {
    const std::int64_t v = roundHalfEven(textValue(field));
    if (v < 0 || v > 2) invalidValue();
    box->setCheckState(v == 0 ? Qt::Unchecked : v == 1 ? Qt::Checked : Qt::PartiallyChecked);
}

// Each field is its own step: a bad one is reported and the rest still apply.
// (Only the serial fields come here, so no password reaches the log.)
void fieldStep(const QString& field, const std::function<void()>& step) {
    try {
        step();
    } catch (const RuntimeError& e) {
        session().ErrText = "Error in Port instruction --" + field + " -- " + e.description();
        ErrLog();
    }
}

void portTcp(const QStringList& f) {
    frmOptions& o = OptionsForm();
    const QString oldHost = trimBlanks(o.txtIP->text());
    if (present(f[1])) o.txtIP->setText(f[1]);
    if (present(f[2])) o.txtPort->setText(f[2]);
    if (present(f[3])) {
        o.txtPassword->setText(f[3]);
    } else if (present(f[1]) && trimBlanks(f[1]).compare(oldHost, Qt::CaseInsensitive) != 0) {
        // A password belongs to the gateway it was given for; a line that
        // points the link elsewhere must not carry it to the new host.
        o.txtPassword->clear();
    }
    o.optTCP->setChecked(true);
}

void portSerial(const QStringList& f) {
    frmMain& m = MainForm();
    frmOptions& o = OptionsForm();
    if (present(f[0])) {
        o.cboCom->setEditText(f[0]);
        m.cboCom->setEditText(f[0]);
    }
    if (present(f[1])) {
        o.cboBaud->setEditText(f[1]);
        m.cboBaud->setEditText(f[1]);
    }
    if (present(f[2])) fieldStep(f[2], [&] { setListText(o.cboBits, numberText(textValue(f[2]))); });
    // Parity letters are listed in capitals; the line may write them either way.
    if (present(f[3])) fieldStep(f[3], [&] { setListText(o.cboParity, trimBlanks(f[3]).toUpper()); });
    if (present(f[4])) fieldStep(f[4], [&] { setListText(o.cboStopBits, numberText(textValue(f[4]))); });
    if (present(f[5])) o.txtBuffer->setText(f[5]);
    if (present(f[6])) fieldStep(f[6], [&] { setCheckValue(o.chkDTR, f[6]); });
    if (present(f[7])) fieldStep(f[7], [&] { setCheckValue(o.chkRts, f[7]); });
    if (present(f[8])) fieldStep(f[8], [&] { setCheckValue(o.chkRTS_ON, f[8]); });
    o.optSer->setChecked(true);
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
    frmMain& m = MainForm();
    const double bytes = textValue(ins.P);
    // A frame must hold at least one whole byte, or the decoder could never
    // consume what arrives.
    if (bytes < 1 || bytes != static_cast<double>(static_cast<std::int64_t>(bytes)) || bytes > kMaxFrameBytes) {
        session().ErrText = "Error in Number of Bytes instruction --" + ins.P;
        ErrLog();
        return;
    }
    session().lenBinary = static_cast<int>(bytes);
    m.mnuSetBytes->setText("Number of Bytes (" + numberText(bytes) + ")");
}

void USEB(const Instruction& ins) {
    frmMain& m = MainForm();
    m.mnuUseBinary->setChecked(switchOn(ins.P));
    applyInputMode();
}

void CONN(const Instruction& ins) {
    frmMain& m = MainForm();
    if (switchOn(ins.P)) {
        if (m.mnuConnect->isChecked()) m.mnuConnect_Click();
        if (!m.mnuConnect->isChecked()) m.mnuConnect_Click();
    } else if (m.mnuConnect->isChecked()) {
        m.mnuConnect_Click();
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

void setSwitch(QAction* menu, const Instruction& ins) { menu->setChecked(switchOn(ins.P)); }

} // namespace

void registerLinkInstructions() {
    registerInstruction("ECHO", [](const Instruction& ins) { OptionsForm().chkMicroEcho->setChecked(switchOn(ins.P)); });
    registerInstruction("SRTS", [](const Instruction& ins) { MainForm().SerialComm->setRTSEnable(switchOn(ins.P)); });
    registerInstruction("SDTR", [](const Instruction& ins) { MainForm().SerialComm->setDTREnable(switchOn(ins.P)); });
    registerInstruction("QSIZ", [](const Instruction& ins) { OptionsForm().txtBuffer->setText(trimBlanks(ins.P)); });
    registerInstruction("HISS", HISS);
    registerInstruction("PORT", PORT);
    registerInstruction("ERRT", [](const Instruction& ins) { setSwitch(MainForm().mnuErrT, ins); });
    registerInstruction("USEB", USEB);
    registerInstruction("NUMB", NUMB);
    registerInstruction("CSUM", [](const Instruction& ins) { setSwitch(MainForm().mnuUseChecksum, ins); });
    registerInstruction("CONN", CONN);
}
