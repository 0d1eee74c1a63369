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
#include "plot/PlotState.h"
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

    Settings& s = settings();
    cboBaud->addItems(Settings::baudRates());
    // The first reference to the main window loads it, nested in this load.
    MainForm().cboBaud->addItems(Settings::baudRates());

    cboBits->addItems(Settings::dataBits());
    cboParity->addItems(Settings::parities());
    cboStopBits->addItems(Settings::stopBits());
    cmdCommLoad_Click();

    s.loadOptions();
    MainForm().cboCom->setEditText(s.cboCom());
    MainForm().cboBaud->setCurrentIndex(s.cboBaud());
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
        else
            for (std::size_t i = 0; i < std::size_t(Settings::kChannels); ++i)
                if (f == s.chkShowAnalog[i]) Plot().showChannel[i] = (*s.chkShowAnalog[i])();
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
    Settings& s = settings();
    m.addRaw("!TITL " + s.txtTitle(), kFalse);
    s.mnuRealTime.set(s.chkRealTime());
    if (s.chkLogY()) {
        p.AMin = decadeLimit(p.AMin.toNumber(), 1);
        p.AMax = decadeLimit(p.AMax.toNumber(), 1000);
        s.txtmax.set(p.AMax.toText());
        s.txtmin.set(p.AMin.toText());
        s.mnuLogY.set(true);
    } else {
        s.mnuLogY.set(false);
    }
    p.AMin = textValue(s.txtmin());
    p.AMax = textValue(s.txtmax());
    const double unit = s.optSec() ? 1 : s.optMin() ? 60 : s.optHr() ? 3600 : 0;
    if (unit != 0) {
        p.TMin = textValue(s.txtTimeMin()) * unit;
        p.TMax = textValue(s.txtTimeMax()) * unit;
        p.TDiv = unit;
    }
    p.Tunits = s.txtXlabel();
    p.Aunits = s.txtYLabel();
    p.AMul = textValue(s.txtMult());
    p.ALines = textValue(s.txtALines());
    p.TLines = textValue(s.txtTLines());
    showSpanPreset(m.cboASpans, s.txtmin() + "," + s.txtmax());
    showSpanPreset(m.cboTSpans, s.txtTimeMin() + "," + s.txtTimeMax());
    redraw();
}

void frmOptions::cmdColorSet_Click() {
    PlotState& p = Plot();
    ChannelTables& t = G().chan;
    const Settings& s = settings();
    p.GridColor = ColorValue(s.picColorGrid());
    p.AnalogColor = ColorValue((*s.PicColorAnalog[0])());
    p.DigitalColor = ColorValue(s.PicColorDigital());
    p.PlotBackColor = ColorValue(s.PicColorBack());
    p.PlotTextColor = ColorValue(s.picColorText());
    p.MGridColor = ColorValue(s.picColormGrid());
    for (size_t i = 0; i < 10; ++i) {
        t.ChanColor[i] = double(ColorValue((*s.PicColorAnalog[i])()));
        t.ChanSpan[i] = Value((*s.txtAinSpan[i])());
        t.ChanOffset[i] = Value((*s.txtAinOffset[i])());
    }
    // Entry i of a width list shows the width i + 1; a list without a usable
    // width keeps the width in force.
    auto width = [](const IntSetting& entry, double& out) {
        const int i = entry();
        const double w = i >= 0 && i < 10 ? i + 1 : 0;
        if (validPenWidth(w)) out = w;
    };
    width(s.cboAWidth, p.AnalogWidth);
    width(s.cboDWidth, p.DigitalWidth);
    width(s.cboGridWidth, p.GridWidth);
    p.BIMG = s.txtPlotImage();
    redraw();
}

void frmOptions::cmdSetData_Click() {
    frmMain& m = MainForm();
    Settings& s = settings();
    s.mnuUseBinary.set(s.optBinary());
    m.SerialComm->setNullDiscard(!s.mnuUseBinary());
    s.mnuUseChecksum.set(s.chkUseChecksum());
    s.mnuSpecialParse.set(s.optParse());
    G().ParseChar = s.txtParseChar();
    const double points = textValue(s.txtMaxDataPoints());
    if (points != Plot().MaxPoints) {
        if (validPointCount(points)) {
            Plot().MaxPoints = static_cast<int>(roundHalfEven(points));
            ResetPlot();
        } else {
            m.ErrText = QString("Max Data Points must lie from 1 to %1: ").arg(kMostPoints) + s.txtMaxDataPoints();
            ErrLog();
        }
    }
    const double bytes = textValue(s.txtBinNum());
    if (std::abs(bytes) < 32768) m.lenBinary = static_cast<int>(roundHalfEven(bytes));
    m.mnuSetBytes->setText("Number of Bytes (" + shortText(m.lenBinary) + ")");
}
