#include "windows/frmOptions.h"
#include "windows/Placement.h"
#include "windows/Forms.h"
#include "windows/frmMain.h"
#include "links/SerialLink.h"
#include "links/TcpLink.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "platform/SerialControl.h"
#include "plot/Conversions.h"
#include "plot/OptionsApply.h"
#include "plot/PlotEngine.h"
#include "windows/ColorBox.h"
#include "windows/frmLog.h"
#include <QAction>
#include <QGroupBox>
#include <cmath>
#include "core/PlotState.h"
#include "shared/Units.h"
#include "state/Settings.h"
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGuiApplication>
#include <QScreen>

namespace {
// The parts of the link that are not plain settings boxes: the port probe,
// the TCP status text and the handlers. The socket is the links'.
void buildLinkControls(frmOptions& o, QFormLayout& form) {
    o.cmdCommLoad = new QPushButton("?", &o);
    o.cmdCommLoad->setObjectName("cmdCommLoad");
    o.cmdCommLoad->setToolTip("List the serial ports");
    form.addRow(o.cmdCommLoad);
    QObject::connect(o.cmdCommLoad, &QPushButton::clicked, &o, [] { cmdCommLoad_Click(); });
    o.lblStatus = new QLabel("Status", &o);
    o.lblStatus->setObjectName("lblStatus");
    o.lblStatus->setTextFormat(Qt::PlainText);
    form.addRow(o.lblStatus);
    // A password the user types is kept, privately, for the next start.
    QObject::connect(o.txtPassword, &QLineEdit::editingFinished, &o, [] { settings().savePassword(); });
}
} // namespace

frmOptions::frmOptions(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("frmOptions");
    setWindowTitle("Configuration");
    auto* form = new QFormLayout(this);
    auto line = [&](const char* name, const char* caption, const char* text = "") {
        auto* e = new QLineEdit(QString::fromLatin1(text), this);
        e->setObjectName(QString::fromLatin1(name));
        form->addRow(QString::fromLatin1(caption), e);
        return e;
    };
    auto combo = [&](const char* name, const char* caption, bool editable) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(editable);
        form->addRow(QString::fromLatin1(caption), c);
        return c;
    };
    auto check = [&](const char* name, const char* caption) {
        auto* c = new QCheckBox(QString::fromLatin1(caption), this);
        c->setObjectName(QString::fromLatin1(name));
        form->addRow(c);
        return c;
    };
    optSer = new QRadioButton("Serial", this);
    optSer->setObjectName("optSer");
    optSer->setChecked(true);
    optTCP = new QRadioButton("TCP", this);
    optTCP->setObjectName("optTCP");
    form->addRow(optSer, optTCP);
    cboCom = combo("cboCom", "Port:", true);
    cboBaud = combo("cboBaud", "Baud:", true);
    cboParity = combo("cboParity", "Parity:", false);
    cboBits = combo("cboBits", "Bits:", false);
    cboStopBits = combo("cboStopBits", "Stop Bits:", false);
    chkDTR = check("chkDTR", "DTR Enabled ");
    chkRts = check("chkRts", "Use RTS/CTS to control flow");
    chkRTS_ON = check("chkRTS_ON", "RTS Always on");
    chkMicroEcho = check("chkMicroEcho", "Micro echoes data");
    txtIP = line("txtIP", "IP:");
    txtPort = line("txtPort", "Port:");
    txtPassword = line("txtPassword", "PSWD:");
    txtPassword->setEchoMode(QLineEdit::Password);
    txtBuffer = line("txtBuffer", "Queue Size:", "4096");
    buildLinkControls(*this, *form);
    txtSUMacro = line("txtSUMacro", "Start-Up Macro:");
    txtSUParams = line("txtSUParams", "Parameters:");
    chkUseStartup = check("chkUseStartup", "Use Macro on Ombrix Load");
    txtMaxDataPoints = line("txtMaxDataPoints", "Max Data Points:");
    txtDatFileName = line("txtDatFileName", "File Name:", "SDat.txt");
    txtDatFileName->setToolTip("File name for data saves");
    txtMsgFileName = line("txtMsgFileName", "File Name:", "SMsg.txt");
    txtMsgFileName->setToolTip("File name for Message saves");
    buildChannelControls();
    buildAxisControls();
    for (size_t i = 0; i < cmdMacButton.size(); ++i) {
        cmdMacButton[i] = new QPushButton(QStringLiteral("b%1").arg(i), this);
        cmdMacButton[i]->setObjectName(QString("cmdMacButton_%1").arg(i));
        cmdMacButton[i]->hide();
    }
}

void frmOptions::Form_Load() {
    QCoreApplication::processEvents();

    const StoredPlacement p = readPlacement("Settings", {840, 1545, 5355, 6300});
    move(twipsToPixels(p.left), twipsToPixels(p.top));
    resize(twipsToPixels(p.width), twipsToPixels(p.height));

    Settings& s = settings();
    cboBaud->addItems(Settings::baudRates());
    // The first reference to the main window loads it, nested in this load.
    MainForm().cboBaud->addItems(Settings::baudRates());

    cboBits->addItems(Settings::dataBits());
    cboParity->addItems(Settings::parities());
    cboStopBits->addItems(Settings::stopBits());
    cmdCommLoad_Click();

    s.loadOptions();
    Plot().MaxPoints = static_cast<int>(textValue(s.txtMaxDataPoints()));
}

// The window's own rules between its settings, whoever changes them (a
// click, an instruction, a load). Set up after the bindings, so that each
// rule sees its settings as the boxes now show them: an option button
// pressed has already released the other one of its set.
void frmOptions::followSettings() {
    Settings& s = settings();
    connect(&s, &Settings::changed, this, [this, &s](const SettingBase* f) {
        if (f == &s.optSer && s.optSer()) optSer_Click();
        else if (f == &s.optTCP && s.optTCP()) optTCP_Click();
        else if (f == &s.chkLogY) chkLogY_Click();
        else if (f == &s.chkRealTime) chkRealTime_Click();
        else if (f == &s.optSec && s.optSec()) timeUnit_Click("Seconds");
        else if (f == &s.optMin && s.optMin()) timeUnit_Click("Minutes");
        else if (f == &s.optHr && s.optHr()) timeUnit_Click("Hours");
    });
}

frmOptions::~frmOptions() = default;

void frmOptions::optSer_Click() {
    if (MainForm().mnuConnect->isChecked()) MainForm().mnuConnect_Click();
}

void frmOptions::optTCP_Click() {
    if (MainForm().mnuConnect->isChecked()) MainForm().mnuConnect_Click();
}

void frmOptions::Form_Unload() {
    if (isMinimized()) return;
    savePlacement(*this, "Settings");
}

void frmOptions::closeEvent(QCloseEvent* event) {
    // Its own close box only hides it; it is unloaded with the main window.
    event->ignore();
    hide();
}

// ---------------------------------------------------------------- axes, data format, file names

void frmOptions::buildAxisControls() {
    auto* form = qobject_cast<QFormLayout*>(layout());
    auto group = [&](const char* name, const char* caption) {
        auto* g = new QGroupBox(QString::fromLatin1(caption), this);
        g->setObjectName(QString::fromLatin1(name));
        auto* f = new QFormLayout(g);
        form->addRow(g);
        return std::make_pair(g, f);
    };
    auto line = [](QWidget* parent, QFormLayout* f, const char* name, const char* caption, const char* text) {
        auto* e = new QLineEdit(QString::fromLatin1(text), parent);
        e->setObjectName(QString::fromLatin1(name));
        f->addRow(QString::fromLatin1(caption), e);
        return e;
    };
    auto check = [](QWidget* parent, QFormLayout* f, const char* name, const char* caption) {
        auto* c = new QCheckBox(QString::fromLatin1(caption), parent);
        c->setObjectName(QString::fromLatin1(name));
        f->addRow(c);
        return c;
    };
    // Option buttons are exclusive within their parent, so each set has its own.
    auto option = [](QWidget* parent, QFormLayout* f, const char* name, const char* caption) {
        auto* o = new QRadioButton(QString::fromLatin1(caption), parent);
        o->setObjectName(QString::fromLatin1(name));
        f->addRow(o);
        return o;
    };

    auto [axis, af] = group("fraAxis", "Axis");
    txtTitle = line(axis, af, "txtTitle", "Title:", "");
    txtmax = line(axis, af, "txtmax", "Analog Max:", "250");
    txtmin = line(axis, af, "txtmin", "Analog Min:", "0");
    txtTimeMax = line(axis, af, "txtTimeMax", "Time Max:", "120");
    txtTimeMin = line(axis, af, "txtTimeMin", "Time Min:", "0");
    txtALines = line(axis, af, "txtALines", "Y Grid Lines:", "10");
    txtTLines = line(axis, af, "txtTLines", "X Grid Lines:", "10");
    txtXlabel = line(axis, af, "txtXlabel", "X Label:", "Seconds");
    txtYLabel = line(axis, af, "txtYLabel", "Y Label:", "");
    chkLogY = check(axis, af, "chkLogY", "Use Log Axis");
    chkRealTime = check(axis, af, "chkRealTime", "Real Time");
    auto* units = new QGroupBox("Time Units", axis);
    auto* uf = new QFormLayout(units);
    af->addRow(units);
    optSec = option(units, uf, "optSec", "Sec");
    optMin = option(units, uf, "optMin", "Min");
    optHr = option(units, uf, "optHr", "Hrs");
    optSec->setChecked(true);

    auto [data, df] = group("fraData", "Data");
    optACSII = option(data, df, "optACSII", "Use Default Data (comma separated ASCII)");
    optBinary = option(data, df, "optBinary", "Use Binary Data");
    optParse = option(data, df, "optParse", "Use Special Parse Delimter");
    optACSII->setChecked(true);
    chkUseChecksum = check(data, df, "chkUseChecksum", "Use Checksum Byte");
    txtBinNum = line(data, df, "txtBinNum", "Bytes:", "1");
    txtParseChar = line(data, df, "txtParseChar", "Delimiter:", ",");
    chkFlush = check(data, df, "chkFlush", "Flush old Data");

    auto [files, ff] = group("fraAutoFiles", "At Max");
    txtAutoSnap = line(files, ff, "txtAutoSnap", "Snapshot name:", "ASave");
    txtAuotSaveTitle = line(files, ff, "txtAuotSaveTitle", "Auto save title:", "ASave");
    chkAppendDT = check(files, ff, "chkAppendDT", "Append Date and Time to file names");
    txtJPEGQ = line(files, ff, "txtJPEGQ", "JPEG Quality: (1-100)", "100");

    picColormGrid = new ColorBox(kPalette[10], this);
    picColormGrid->setObjectName("picColormGrid");
    picColormGrid->hide();
    auto* widths = new QWidget(this);
    auto* wf = new QFormLayout(widths);
    form->addRow(widths);
    auto widthList = [&](const char* name, const char* caption, int entry) {
        auto* c = new QComboBox(widths);
        c->setObjectName(QString::fromLatin1(name));
        for (int w = 1; w <= 10; ++w) c->addItem(QString::number(w));
        c->setCurrentIndex(entry);
        wf->addRow(QString::fromLatin1(caption), c);
        return c;
    };
    cboDWidth = widthList("cboDWidth", "Digital Width", 1);
    cboGridWidth = widthList("cboGridWidth", "Grid Width", 0);
    txtPlotImage = line(widths, wf, "txtPlotImage", "Background image:", "");
}

void frmOptions::chkLogY_Click() {
    Settings& s = settings();
    const QString savedMin = savedAxisLimits[1], savedMax = savedAxisLimits[0];
    savedAxisLimits[1] = s.txtmin();
    savedAxisLimits[0] = s.txtmax();
    s.txtmin.set(savedMin);
    s.txtmax.set(savedMax);
    const bool logarithmic = s.chkLogY();
    if (s.txtmin().isEmpty()) s.txtmin.set(logarithmic ? ".1" : "0");
    if (s.txtmax().isEmpty()) s.txtmax.set(logarithmic ? "1000" : "250");
}

void frmOptions::chkRealTime_Click() {
    Settings& s = settings();
    if (s.chkRealTime()) s.txtXlabel.set("Time");
    else if (s.optSec()) s.txtXlabel.set("Seconds");
    else if (s.optMin()) s.txtXlabel.set("Minutes");
    else if (s.optHr()) s.txtXlabel.set("Hours");
}

void frmOptions::timeUnit_Click(const QString& unitLabel) {
    if (!settings().chkRealTime()) settings().txtXlabel.set(unitLabel);
}

// The "Set" buttons run the engine's own steps.
void frmOptions::OK_Click() { ::OK_Click(); }
void frmOptions::applyAxes() { ::applyAxes(); }
void frmOptions::cmdColorSet_Click() { ::cmdColorSet_Click(); }
void frmOptions::cmdSetData_Click() { ::cmdSetData_Click(); }
