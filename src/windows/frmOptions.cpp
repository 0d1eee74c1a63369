#include "windows/frmOptions.h"
#include "commands/MenuCommands.h"
#include "core/ErrorLog.h"
#include "core/FileGuard.h"
#include "core/MediaFiles.h"
#include "core/PlotState.h"
#include "engine/EngineStart.h"
#include "links/SerialLink.h"
#include "macro/MacroValues.h"
#include "macro_builder/MacButtons.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "plot/OptionsApply.h"
#include "shared/Units.h"
#include "state/MacroOptions.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "state/WorkOrigin.h"
#include "windows/ColorBox.h"
#include "windows/Forms.h"
#include "windows/OptionsBuild.h"
#include "windows/Placement.h"
#include "windows/frmMain.h"
#include <QApplication>
#include <QCloseEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

using namespace options_build;

namespace {
// A width box's text that "Set" takes as a line width.
bool namesWidth(const QString& text) {
    const double w = textValue(text);
    return isNumericText(text) && validPenWidth(w) && w == std::floor(w);
}
} // namespace

frmOptions::frmOptions(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("frmOptions");
    setWindowTitle("Configuration");
    setModal(false);
    auto* v = new QVBoxLayout(this);
    SSTab1 = named(new QTabWidget(this), "SSTab1");
    SSTab1->setUsesScrollButtons(false); // every tab in sight
    v->addWidget(SSTab1);
    auto page = [this](const char* caption) {
        auto* p = new QWidget(SSTab1);
        SSTab1->addTab(p, QString::fromLatin1(caption));
        return p;
    };
    buildAxisTab(page("Axis"));
    buildColorsTab(page("Colors + Scale"));
    buildFilesTab(page("Files"));
    buildPortTab(page("Port"));
    buildDataTab(page("Data"));
    tabUser = page("User/Pop-Up Menu");
    const MacButtonsTab userTab = placeMacButtons(tabUser);
    cmdMacButton = userTab.cmdMacButton;
    lblConfigure = userTab.lblConfigure;
    cmdDefSet = userTab.cmdDefSet;
    cmdDefLoad = userTab.cmdDefLoad;
    buildHiddenControls();
    SSTab1->setCurrentIndex(3);

    // A tab chosen: Enter presses nothing until the next edit. The tab strip
    // takes the focus when clicked, so that leaving it can be noticed.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { makeDefault(nullptr); });
    SSTab1->tabBar()->setFocusPolicy(Qt::StrongFocus);
    SSTab1->tabBar()->installEventFilter(this);
    for (QLineEdit* box : {txtmax, txtmin, txtTimeMin, txtTimeMax, txtALines, txtTLines, txtYLabel, txtPlotImage})
        box->installEventFilter(this);
    for (size_t i = 0; i < txtAinSpan.size(); ++i) {
        txtAinSpan[i]->installEventFilter(this);
        txtAinOffset[i]->installEventFilter(this);
    }

    connect(OK, &QPushButton::clicked, this, &frmOptions::OK_Click);
    connect(cmdColorSet, &QPushButton::clicked, this, &frmOptions::cmdColorSet_Click);
    connect(cmdSetData, &QPushButton::clicked, this, &frmOptions::cmdSetData_Click);
    connect(cmdPlotImage, &QPushButton::clicked, this, &frmOptions::cmdPlotImage_Click);
    connect(cmdDefault, &QPushButton::clicked, this, &frmOptions::cmdDefault_Click);
    connect(cmdTCPDef, &QPushButton::clicked, this, &frmOptions::cmdTCPDef_Click);
    connect(cmdDataSet, &QPushButton::clicked, this, &frmOptions::cmdDataSet_Click);
    connect(cmdCommLoad, &QPushButton::clicked, this, [] { cmdCommLoad_Click(); });

    std::vector<ColorBox*> clickable{picColorGrid, PicColorDigital, PicColorBack, picColorText};
    clickable.insert(clickable.end(), PicColorAnalog.begin(), PicColorAnalog.end());
    for (ColorBox* box : clickable) connect(box, &ColorBox::clicked, this, [this, box] { pickColor(box); });
    for (ColorBox* box : {PicColorBack, PicColorDigital, picColormGrid}) box->setAcceptDrops(true);
    // A width typed makes "Set" the default and is the width "Set" takes;
    // one chosen from the list does neither. A text that names no width
    // leaves the box without a choice, so "Set" keeps the width in force
    // rather than one a keystroke passed by.
    for (QComboBox* width : {cboGridWidth, cboAWidth, cboDWidth}) {
        IntSetting& entry = width == cboAWidth ? settings().cboAWidth
                            : width == cboDWidth ? settings().cboDWidth
                                                 : settings().cboGridWidth;
        connect(width->lineEdit(), &QLineEdit::textEdited, this, [this, width, &entry](const QString& typed) {
            makeDefault(cmdColorSet);
            const int listed = width->findText(typed);
            if (listed >= 0) {
                width->setCurrentIndex(listed);
                return;
            }
            if (width->currentIndex() >= 0) {
                // Leaving the list's entry would empty the box under the typing.
                QLineEdit* edit = width->lineEdit();
                const int cursor = edit->cursorPosition();
                const QSignalBlocker quiet(width);
                width->setCurrentIndex(-1);
                edit->setText(typed);
                edit->setCursorPosition(cursor);
            }
            entry.set(namesWidth(typed) ? int(textValue(typed)) - 1 : -1);
        });
        // A width put in force beyond the list (an instruction) leaves the
        // list without a choice; a width typed there before must not go on
        // showing, while a text that names no width is the person's own.
        connect(&settings(), &Settings::changed, width, [width, &entry](const SettingBase* f) {
            if (f == &entry && entry() < 0 && width->currentIndex() < 0 && namesWidth(width->currentText()))
                width->setEditText(QString());
        });
    }
}

frmOptions::~frmOptions() = default;

void frmOptions::buildHiddenControls() {
    txtSUMacro = textBox(this, "txtSUMacro");
    txtSUParams = textBox(this, "txtSUParams");
    chkUseStartup = checkBox(this, "chkUseStartup", "Use Macro on Ombrix Load");
    chkUseDefault = checkBox(this, "chkUseDefault", "Use .default routine for data");
    optMacTimer = checkBox(this, "optMacTimer", "Use .Timer Routine");
    chkMacClick = checkBox(this, "chkMacClick", "Use .DblClick Routine");
    chkPlotMax = checkBox(this, "chkPlotMax", "Use .PlotMax Routine");
    txtFTPServer = textBox(this, "txtFTPServer");
    txtFTPPort = textBox(this, "txtFTPPort");
    txtFTPDir = textBox(this, "txtFTPDir");
    txtFTPProxy = textBox(this, "txtFTPProxy");
    txtFTPUserName = textBox(this, "txtFTPUserName");
    txtFTPPassword = textBox(this, "txtFTPPassword");
    txtFTPPassword->setEchoMode(QLineEdit::Password);
    for (QWidget* w : std::initializer_list<QWidget*>{txtSUMacro, txtSUParams, chkUseStartup, chkUseDefault,
                                                      optMacTimer, chkMacClick, chkPlotMax, txtFTPServer, txtFTPPort,
                                                      txtFTPDir, txtFTPProxy, txtFTPUserName, txtFTPPassword})
        w->hide();
}

// ---------------------------------------------------------------- life

void frmOptions::Form_Load() {
    QCoreApplication::processEvents();
    Settings& s = settings();
    const StoredPlacement p = readPlacement("Settings", {840, 1545, 5355, 6300});
    move(twipsToPixels(p.left), twipsToPixels(p.top));
    // A fixed border: the stored size, or the least the tabs need.
    setFixedSize(storedSize(p).expandedTo(minimumSizeHint()));
    // Saved on a screen that is gone, left of or above this one.
    move(reachablePlace(QRect(pos(), size())));

    cboBaud->addItems(Settings::baudRates());
    // The first reference to the main window loads it, nested in this load.
    MainForm().cboBaud->addItems(Settings::baudRates());
    cboBits->addItems(Settings::dataBits());
    cboParity->addItems(Settings::parities());
    cboStopBits->addItems(Settings::stopBits());
    cmdCommLoad_Click();
    s.cboGridWidth.set(0);
    s.cboAWidth.set(1);
    s.cboDWidth.set(1);
    for (size_t n = 0; n < size_t(Settings::kChannels); ++n) s.PicColorAnalog[n]->set(kPalette[n]);

    s.loadOptions();
    runStep([] { startPointLimit(); });
    s.loadFtp();
    macbuttonload();
}

void frmOptions::Form_Activate() {
    // The title box shows the title as the work that gave it wrote it.
    QString token = QStringLiteral("TITLE");
    std::optional<OriginText> title;
    if (runStep([&] { title = namedValue(token); })) settings().txtTitle.set(title->text, title->origin);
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

bool frmOptions::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return QDialog::event(event);
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SSTab1->tabBar()) {
        // Parameters the person typed are their own; those left as they were
        // keep the origin of the work that set them, as their box does.
        if (event->type() == QEvent::FocusOut && session().startUpParams.text != settings().txtSUParams())
            session().startUpParams = settings().txtSUParams.text();
        return false;
    }
    // A box that takes the focus shows its whole text selected, after the
    // click that gave the focus has placed the cursor.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, [box] { box->selectAll(); });
    return false;
}

// ---------------------------------------------------------------- the buttons

void frmOptions::OK_Click() { ::OK_Click(); }
void frmOptions::cmdColorSet_Click() { ::cmdColorSet_Click(); }
// A new point count resets the plot, which queues the reset's action and
// macro: the person's own, also while a plot file's work holds the program.
void frmOptions::cmdSetData_Click() {
    const WorkOriginScope persons(nullptr);
    ::cmdSetData_Click();
}

void frmOptions::cmdPlotImage_Click() {
    FileDialogState& dialog = session().CommonDialog3;
    const QString chosen = prompts().openFileName(QString(), dialog.FileName.read(), dialog.Filter);
    if (chosen.isEmpty()) return;
    dialog.FileName = chosen;
    // The person chose it, wherever it lies; a picture of the program's own
    // media folder is kept by its name there. A path that only holds the
    // media folder's further in lies elsewhere and stays whole.
    allowChosenFile(chosen);
    const QString media = mediaFolder();
    settings().txtPlotImage.set(chosen.startsWith(media, Qt::CaseSensitive) ? chosen.mid(media.size()) : chosen);
    makeDefault(cmdColorSet);
}

namespace {
// A default the settings file did not take is told, not passed over.
void storeDefaults(bool (Settings::*save)() const) {
    dialogCommand([save] {
        if (!(settings().*save)()) settingsNotSaved(settingsFilePath(appSettingsName()));
    });
}
} // namespace

void frmOptions::cmdDefault_Click() { storeDefaults(&Settings::saveSerialDefaults); }
void frmOptions::cmdTCPDef_Click() { storeDefaults(&Settings::saveTcpDefaults); }

void frmOptions::cmdDataSet_Click() {
    const WorkOriginScope persons(nullptr);
    ::cmdSetData_Click();
    storeDefaults(&Settings::saveDataDefaults);
}

// ---------------------------------------------------------------- rules between the boxes

void frmOptions::makeDefault(QPushButton* button) {
    for (QPushButton* b : {OK, cmdColorSet, cmdSetData})
        if (b != button) b->setDefault(false);
    if (button) button->setDefault(true);
}

QPushButton* frmOptions::defaultButton() const {
    for (QPushButton* b : {OK, cmdColorSet, cmdSetData})
        if (b->isDefault()) return b;
    return nullptr;
}

void frmOptions::pickColor(ColorBox* box) {
    const QColor chosen = prompts().colorDialog(toQColor(box->BackColor()));
    if (chosen.isValid()) runStep([&] { box->setBackColor(fromQColor(chosen)); });
    makeDefault(cmdColorSet);
}

void frmOptions::showFrames() {
    const Settings& s = settings();
    frmSerial->setVisible(s.optSer());
    frmTCP->setVisible(s.optTCP());
    frmBinary->setVisible(s.optBinary());
    frmParse->setVisible(s.optParse());
}

// The window's own rules between its settings, whoever changes them (a
// click, an instruction, a load). Set up after the bindings, so that each
// rule sees its settings as the boxes now show them: an option button
// pressed has already released the other one of its set.
void frmOptions::followSettings() {
    Settings& s = settings();
    // An edit of a box makes its tab's "Set" the button Enter presses; an
    // option button does so when it is selected.
    std::unordered_map<const SettingBase*, QPushButton*> edits;
    for (const SettingBase* f : std::initializer_list<const SettingBase*>{
             &s.txtTitle, &s.txtmax, &s.txtmin, &s.txtTimeMin, &s.txtTimeMax, &s.txtALines, &s.txtTLines,
             &s.txtXlabel, &s.txtYLabel, &s.chkRealTime, &s.chkLogY, &s.optSec, &s.optMin, &s.optHr})
        edits[f] = OK;
    for (size_t i = 0; i < size_t(Settings::kChannels); ++i)
        for (const SettingBase* f : std::initializer_list<const SettingBase*>{s.txtAinSpan[i], s.txtAinOffset[i],
                                                                                s.chkShowAnalog[i]})
            edits[f] = cmdColorSet;
    edits[&s.txtPlotImage] = cmdColorSet;
    for (const SettingBase* f : std::initializer_list<const SettingBase*>{
             &s.txtBinNum, &s.txtParseChar, &s.txtMaxDataPoints, &s.chkUseChecksum, &s.mnuCircBuffer, &s.optACSII,
             &s.optBinary, &s.optParse})
        edits[f] = cmdSetData;
    const std::vector<const SettingBase*> options{&s.optSec, &s.optMin, &s.optHr, &s.optACSII, &s.optBinary, &s.optParse};
    // The hidden boxes show these; a change rebuilds the "Macro" panel.
    const std::vector<const SettingBase*> macroOptions{&s.mnuUseStartup, &s.mnuUseDefault, &s.mnuMacTimed,
                                                       &s.mnuMacClick, &s.mnuUsePlotMax};

    connect(&s, &Settings::changed, this, [this, &s, edits, options, macroOptions](const SettingBase* f) {
        if (f == &s.optSer || f == &s.optTCP || f == &s.optBinary || f == &s.optParse) showFrames();
        if ((f == &s.optSer && s.optSer()) || (f == &s.optTCP && s.optTCP())) transport_Click();
        else if (f == &s.chkLogY) chkLogY_Click();
        else if (f == &s.chkRealTime) chkRealTime_Click();
        else if (f == &s.optSec && s.optSec()) timeUnit_Click("Seconds");
        else if (f == &s.optMin && s.optMin()) timeUnit_Click("Minutes");
        else if (f == &s.optHr && s.optHr()) timeUnit_Click("Hours");
        if (std::find(macroOptions.begin(), macroOptions.end(), f) != macroOptions.end()) UpdateMacro();
        const auto edit = edits.find(f);
        if (edit == edits.end()) return;
        const bool option = std::find(options.begin(), options.end(), f) != options.end();
        if (!option || (*static_cast<const BoolSetting*>(f))()) makeDefault(edit->second);
    });
    showFrames();
}

void frmOptions::transport_Click() {
    // Choosing a transport ends a link that stands; it is not reopened.
    if (settings().mnuConnect()) mnuConnect_Click();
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
