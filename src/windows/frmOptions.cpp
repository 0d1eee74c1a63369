#include "windows/frmOptions.h"
#include "windows/Placement.h"
#include "core/Forms.h"
#include "core/frmMain.h"
#include "core/SerialLink.h"
#include "core/TcpLink.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "platform/SerialControl.h"
#include "plot/Conversions.h"
#include "plot/PlotEngine.h"
#include "windows/ColorBox.h"
#include "windows/frmLog.h"
#include <QAction>
#include <QGroupBox>
#include <cmath>
#include "platform/SettingsStore.h"
#include "plot/PlotState.h"
#include "shared/Units.h"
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
    QObject::connect(o.txtPassword, &QLineEdit::editingFinished, &o, [&o] {
        saveSecretSetting(appSettingsName(), "Settings", "PSWD", o.txtPassword->text());
    });
    QObject::connect(o.optSer, &QRadioButton::toggled, &o, [&o](bool on) { if (on) o.optSer_Click(); });
    QObject::connect(o.optTCP, &QRadioButton::toggled, &o, [&o](bool on) { if (on) o.optTCP_Click(); });
}

const QStringList kBaudRates = {"300", "600", "1200", "2400", "4800", "9600",
                                "14400", "19200", "28800", "38400", "56000"};

QString setting(const QString& key, const QString& def) {
    return getSetting(appSettingsName(), "Settings", key, def);
}

void selectPosition(QComboBox* box, const QString& stored) {
    const int pos = static_cast<int>(roundHalfEven(textValue(stored)));
    if (pos >= 0 && pos < box->count()) box->setCurrentIndex(pos);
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
        cmdMacButton[i] = new QPushButton(this);
        cmdMacButton[i]->setObjectName(QString("cmdMacButton_%1").arg(i));
        cmdMacButton[i]->hide();
    }
}

void frmOptions::Form_Load() {
    QCoreApplication::processEvents();

    const StoredPlacement p = readPlacement("Settings", {840, 1545, 5355, 6300});
    move(twipsToPixels(p.left), twipsToPixels(p.top));
    resize(twipsToPixels(p.width), twipsToPixels(p.height));

    cboBaud->addItems(kBaudRates);
    // The first reference to the main window loads it, nested in this load.
    MainForm().cboBaud->addItems(kBaudRates);

    cboBits->addItems({"4", "5", "6", "7", "8"});
    cboParity->addItems({"N", "E", "O"});
    cboStopBits->addItems({"1", "1.5", "2"});
    cmdCommLoad_Click();

    cboCom->setEditText(setting("Port", "1"));
    selectPosition(cboBaud, setting("Baud", "5"));
    selectPosition(cboBits, setting("Bits", "4"));
    selectPosition(cboParity, setting("Parity", "0"));
    selectPosition(cboStopBits, setting("StopBits", "0"));
    txtBuffer->setText(setting("Queue", "3000"));
    chkDTR->setChecked(textValue(setting("DTR", "0")) != 0);
    chkRts->setChecked(textValue(setting("RTS", "0")) != 0);
    chkRTS_ON->setChecked(textValue(setting("RTS_on", "0")) != 0);
    chkMicroEcho->setChecked(textValue(setting("Echo_On", "0")) != 0);
    MainForm().cboCom->setEditText(cboCom->currentText());
    MainForm().cboBaud->setCurrentIndex(cboBaud->currentIndex());

    const QString transport = setting("SER_TCP", "SER");
    txtIP->setText(setting("IP", ""));
    txtPort->setText(setting("Portnum", "9001"));
    txtPassword->setText(setting("PSWD", ""));
    txtMaxDataPoints->setText(setting("DPNTS", "500"));
    Plot().MaxPoints = static_cast<int>(textValue(txtMaxDataPoints->text()));
    if (transport == "SER") optSer->setChecked(true);
    if (transport == "TCP") optTCP->setChecked(true);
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
    connect(chkLogY, &QCheckBox::toggled, this, [this] { chkLogY_Click(); });
    connect(chkRealTime, &QCheckBox::toggled, this, [this] { chkRealTime_Click(); });
    connect(optSec, &QRadioButton::toggled, this, [this](bool on) { if (on) timeUnit_Click("Seconds"); });
    connect(optMin, &QRadioButton::toggled, this, [this](bool on) { if (on) timeUnit_Click("Minutes"); });
    connect(optHr, &QRadioButton::toggled, this, [this](bool on) { if (on) timeUnit_Click("Hours"); });

    auto [data, df] = group("fraData", "Data");
    optACSII = option(data, df, "optACSII", "Use Default Data (comma separated ASCII)");
    optBinary = option(data, df, "optBinary", "Use Binary Data");
    optParse = option(data, df, "optParse", "Use Special Parse Delimter");
    optACSII->setChecked(true);
    chkUseChecksum = check(data, df, "chkUseChecksum", "Use Checksum Byte");
    txtBinNum = line(data, df, "txtBinNum", "Bytes:", "1");
    txtParseChar = line(data, df, "txtParseChar", "Delimiter:", ",");
    chkFlush = check(data, df, "chkFlush", "Flush old Data");
    connect(chkFlush, &QCheckBox::toggled, this, [](bool on) {
        if (frmMain* m = frmMain::instance(); m && m->mnuCircBuffer) m->mnuCircBuffer->setChecked(on);
    });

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
    const QString savedMin = savedAxisLimits[1], savedMax = savedAxisLimits[0];
    savedAxisLimits[1] = txtmin->text();
    savedAxisLimits[0] = txtmax->text();
    txtmin->setText(savedMin);
    txtmax->setText(savedMax);
    const bool logarithmic = chkLogY->isChecked();
    if (txtmin->text().isEmpty()) txtmin->setText(logarithmic ? ".1" : "0");
    if (txtmax->text().isEmpty()) txtmax->setText(logarithmic ? "1000" : "250");
}

void frmOptions::chkRealTime_Click() {
    if (chkRealTime->isChecked()) txtXlabel->setText("Time");
    else if (optSec->isChecked()) txtXlabel->setText("Seconds");
    else if (optMin->isChecked()) txtXlabel->setText("Minutes");
    else if (optHr->isChecked()) txtXlabel->setText("Hours");
}

void frmOptions::timeUnit_Click(const QString& unitLabel) {
    if (!chkRealTime->isChecked()) txtXlabel->setText(unitLabel);
}

void frmOptions::OK_Click() {
    if (!runStep([this] { applyAxes(); })) LogForm().addEntry("An error occurred setting the scales");
}

namespace {
// A limit fit for the logarithmic scale: a positive whole decade, else the fallback.
double decadeLimit(double v, double fallback) {
    if (!(v > 0)) return fallback;
    const double l = std::log10(v);
    return float(std::floor(l + 0.5)) == float(l) ? v : fallback;
}

// Selects the preset text in a span list, adding it at the end when absent;
// the list's own click does nothing meanwhile.
void showSpanPreset(QComboBox* list, const QString& preset) {
    G().ListFilling = kTrue;
    if (list->findText(preset, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) list->addItem(preset);
    G().ListFilling = kFalse;
    list->setCurrentText(preset);
}
} // namespace

void frmOptions::applyAxes() {
    frmMain& m = MainForm();
    PlotState& p = Plot();
    m.addRaw("!TITL " + txtTitle->text(), kFalse);
    m.mnuRealTime->setChecked(chkRealTime->isChecked());
    if (chkLogY->isChecked()) {
        p.AMin = decadeLimit(p.AMin.toNumber(), 1);
        p.AMax = decadeLimit(p.AMax.toNumber(), 1000);
        txtmax->setText(p.AMax.toText());
        txtmin->setText(p.AMin.toText());
        m.mnuLogY->setChecked(true);
    } else {
        m.mnuLogY->setChecked(false);
    }
    p.AMin = textValue(txtmin->text());
    p.AMax = textValue(txtmax->text());
    const double unit = optSec->isChecked() ? 1 : optMin->isChecked() ? 60 : optHr->isChecked() ? 3600 : 0;
    if (unit != 0) {
        p.TMin = textValue(txtTimeMin->text()) * unit;
        p.TMax = textValue(txtTimeMax->text()) * unit;
        p.TDiv = unit;
    }
    p.Tunits = txtXlabel->text();
    p.Aunits = txtYLabel->text();
    p.AMul = textValue(txtMult->text());
    p.ALines = textValue(txtALines->text());
    p.TLines = textValue(txtTLines->text());
    showSpanPreset(m.cboASpans, txtmin->text() + "," + txtmax->text());
    showSpanPreset(m.cboTSpans, txtTimeMin->text() + "," + txtTimeMax->text());
    redraw();
}

void frmOptions::cmdColorSet_Click() {
    PlotState& p = Plot();
    ChannelTables& t = G().chan;
    p.GridColor = picColorGrid->BackColor();
    p.AnalogColor = PicColorAnalog[0]->BackColor();
    p.DigitalColor = PicColorDigital->BackColor();
    p.PlotBackColor = PicColorBack->BackColor();
    p.PlotTextColor = picColorText->BackColor();
    p.MGridColor = picColormGrid->BackColor();
    for (size_t i = 0; i < 10; ++i) {
        t.ChanColor[i] = double(PicColorAnalog[i]->BackColor());
        t.ChanSpan[i] = Value(txtAinSpan[i]->text());
        t.ChanOffset[i] = Value(txtAinOffset[i]->text());
    }
    // A list without a usable width keeps the width in force.
    auto width = [](QComboBox* list, double& out) {
        const double w = textValue(list->currentText());
        if (validPenWidth(w)) out = w;
    };
    width(cboAWidth, p.AnalogWidth);
    width(cboDWidth, p.DigitalWidth);
    width(cboGridWidth, p.GridWidth);
    p.BIMG = txtPlotImage->text();
    redraw();
}

void frmOptions::cmdSetData_Click() {
    frmMain& m = MainForm();
    m.mnuUseBinary->setChecked(optBinary->isChecked());
    m.SerialComm->setNullDiscard(!m.mnuUseBinary->isChecked());
    m.mnuUseChecksum->setChecked(chkUseChecksum->isChecked());
    m.mnuSpecialParse->setChecked(optParse->isChecked());
    G().ParseChar = txtParseChar->text();
    const double points = textValue(txtMaxDataPoints->text());
    if (points != Plot().MaxPoints) {
        if (validPointCount(points)) {
            Plot().MaxPoints = static_cast<int>(roundHalfEven(points));
            ResetPlot();
        } else {
            m.ErrText = QString("Max Data Points must lie from 1 to %1: ").arg(kMostPoints) + txtMaxDataPoints->text();
            ErrLog();
        }
    }
    const double bytes = textValue(txtBinNum->text());
    if (std::abs(bytes) < 32768) m.lenBinary = static_cast<int>(roundHalfEven(bytes));
    m.mnuSetBytes->setText("Number of Bytes (" + shortText(m.lenBinary) + ")");
}
