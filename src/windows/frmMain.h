#pragma once
// The main window: it shows the engine's state and turns clicks into changes
// of it. The state itself lives in the session, the pages, the links and the
// pump, which the window's code names directly.
#include "links/Links.h"
#include "links/Pump.h"
#include "state/MacroOptions.h"
#include "core/ObjectTable.h"
#include "plot/Pages.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "shared/PointStore.h"
#include "shared/Value.h"
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QStringList>
#include <QTimer>
#include <array>
#include <memory>

class QAction;
class QComboBox;
class QFile;
class QLabel;
class QLineEdit;
class QPushButton;
class QMenu;
class QProgressBar;
class QToolBar;
class QWidget;
class Page;
class PageView;
class SerialControl;
class StatusBar;
struct FocusChainParts;

class frmMain : public QMainWindow, public EngineView {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    static frmMain* instance();

    // --- plotting, and how full the store and the queue are
    QAction* mnuPlotData = nullptr;    // "Plot Data": plotting is on while checked
    QProgressBar* PbarPoints = nullptr; // points used
    QProgressBar* PbarQue = nullptr;    // text waiting in the queue

    // --- printing
    QAction* mnuMultiPrint = nullptr; // "Multiple plots per page"
    QAction* mnuSize = nullptr;       // "Plot Size (100%)"
    QAction* mnuPrint = nullptr;      // "&Print..."
    QAction* mnuPrintNow = nullptr;   // "Print now"
    QAction* mnuKillPrint = nullptr;  // "Delete print job"
    QAction* mnuSplitScreenV = nullptr; // "Split Screen Vertical": the view-page commands stand still

    // --- controls
    QToolBar* tbToolBar = nullptr;
    StatusBar* sbStatusBar = nullptr;
    PageView* PicDataView = nullptr;  // shows PicData
    PageView* PicData2View = nullptr; // shows PicData2
    PageView* PicBackView = nullptr;  // shows PicBack; the plot objects' controls live on it
    QComboBox* cboASpans = nullptr;
    QComboBox* cboTSpans = nullptr;
    QLineEdit* txtUserStatus = nullptr; // "User Status": a text the controller or a macro shows
    QLineEdit* txtGetD = nullptr;       // data value 0, as the values window's first data box
    QComboBox* cboCom = nullptr;
    QComboBox* cboBaud = nullptr;
    QMenu* mnufile = nullptr;
    QMenu* mnuMacros = nullptr;
    QMenu* mnuPlot = nullptr;
    QMenu* mnuView = nullptr;
    QMenu* mnuLogging = nullptr;
    QMenu* mnuHelp = nullptr;
    QMenu* mnuAxis = nullptr;
    QMenu* mnuMacButtons = nullptr;
    QAction* mnuConnect = nullptr;
    QAction* mnuShowMenu = nullptr;
    QAction* mnuUseStartup = nullptr;
    QAction* mnuDefStartupmac = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuReqApp = nullptr;    // "Security Request": the file-access guard asks
    QAction* mnuTimeStamp = nullptr; // "Time Stamp data and messages", mirrors tbTimeStamp
    QAction* mnuSavDat = nullptr;    // "Save Data to File"
    QAction* mnuSaveMsgs = nullptr;  // "Save Messages to File"
    QAction* tbTimeStamp = nullptr;  // tool bar button "TimeStamp": pressed = log lines carry a stamp
    QAction* tbPlot = nullptr;       // tool bar button "Plot": mirrors "Plot Data"; digital lines need it pressed
    QAction* mnuSpecialParse = nullptr; // "Use Special Parse Delimiter"
    std::array<QAction*, 13> mnuMacButtonRun{};
    // View menu: the layers that redraw and Grid draw; each check mark writes
    // its switch in Plot().
    QAction* mnuGrid = nullptr;      // "Display Grid"
    QAction* mnuAnalog = nullptr;    // "Display Analog"
    QAction* mnuValues = nullptr;    // "Display Scales"
    QAction* mnuDigital = nullptr;   // "Display Digital"
    QAction* mnuDrawing = nullptr;   // "Display Drawing"
    QAction* mnuSquareDig = nullptr; // "Square digital lines"
    // --- plot, axis and plot-maximum items (the menu tree, commands/MenuTree.cpp).
    // Their check marks are the settings that CheckMax and the plot read.
    QAction* mnuReset = nullptr;         // "Reset Plot"
    QAction* mnuRefresh = nullptr;       // "Refresh Plot"
    QAction* mnuMaxTimeReset = nullptr;  // "Reset based on max time"
    QAction* mnuResetPntsMax = nullptr;  // "Reset based on max data points when not Flushing"
    QAction* mnuResetStop = nullptr;     // "Stop at max", mirrors tbStop
    QAction* mnuShiftLeftMax = nullptr;  // "Shift Left at Max", mirrors tbShift
    QAction* mnuShiftAamount = nullptr;  // shows autoShiftPct
    QAction* mnuCircBuffer = nullptr;    // "Flush old Data Points"
    QAction* mnuFlushAmount = nullptr;   // shows flushPct
    QAction* mnuClrDraw = nullptr;       // "Clear Constant Drawings"
    QAction* mnuArea1 = nullptr;         // "0-100 Graduated Area"
    QAction* mnuArea2 = nullptr;         // "0-255 Full Area"
    QAction* mnuRGAP = nullptr;          // "Right Graphics Gap"
    QAction* mnuTGAP = nullptr;          // "Top Graphics Gap"
    QAction* mnuShowRedrawing = nullptr; // "Show redrawing"
    QAction* mnuAutoSave = nullptr;      // "Auto Save Plot File at Max"
    QAction* mnuAutoSnap = nullptr;      // "Auto Snapshot at Max"
    QAction* mnuAutoPrint = nullptr;     // "Auto Print at Max"
    QAction* mnuAutoPoints = nullptr;    // "Base Auto action on Points if not Flushing"
    QAction* mnuAutoTime = nullptr;      // "Base Auto action on Time"
    QAction* mnuAutoScaleChan = nullptr; // its caption is the automatic scaling's channel choice
    QAction* mnuAutoScale = nullptr;     // "Auto Scale"
    QAction* mnuShiftvar = nullptr;      // shows manualShiftPct
    QAction* mnuLogY = nullptr;          // "Logarithmic Y Scale"
    QAction* mnuRealTime = nullptr;      // "Real Time"
    QAction* mnuForm = nullptr;          // "Save/Print/snap entire form"
    QAction* mnuPlayWav = nullptr;       // "Play WAV Files"
    QAction* mnuView0 = nullptr;         // "View Page 0"
    QAction* mnuView1 = nullptr;         // "View Page 1"
    QAction* mnuDraw0 = nullptr;         // "Draw Page 0"
    QAction* mnuDraw1 = nullptr;         // "Draw Page 1"
    QAction* mnuShowTool = nullptr;      // "&Show toolbar"
    QAction* mnuShowStatus = nullptr;    // "Show Status and Scale Select"
    QAction* tbStop = nullptr;           // tool bar "Stop": pressed = stop at the maximum
    QAction* tbShift = nullptr;          // tool bar "Shift": pressed = shift left at the maximum
    QTimer Timer5; // the one-shot start-up action

    // --- macro options (state/MacroOptions.cpp); the timer queues "!MACR .TIMER"
    QAction* mnuNewPStartup = nullptr; // "Run default macro on New Plot"
    QAction* mnuUseDefault = nullptr;  // "Use '.Default' macro routine"
    QAction* mnuUseA = nullptr;        // "Use analog data for macro only"
    QAction* mnuUseMsgs = nullptr;     // "Use messages for macro only"
    QAction* mnuMacTimed = nullptr;    // "Use .Timer Routine ": enables tmrMac
    QAction* mnuMacTimerInt = nullptr; // "Set Timer Interval (10 sec)"
    QAction* mnuUsePlotMax = nullptr;  // "Use .PlotMax Routine"
    QAction* mnuMacReset = nullptr;    // "Use .Reset Routine"
    QAction* mnuMacClick = nullptr;    // "Use .DblClick Routine"

    // --- the link to the controller (serial port or TCP gateway): the links
    // are the engine's (links/Links.h); these pass on to its procedures.
    void mnuConnect_Click();
    void sendata(QString strout);
    void sendataR(QString strout);
    QLabel* lblconnected = nullptr;     // "C" lamp: red closed, yellow connecting, green open
    QLabel* lblRX = nullptr;            // "R" lamp: red for 200 ms after each delivery
    QLabel* lblTX = nullptr;            // "T" lamp: red for 200 ms after each send
    QAction* tbConnect = nullptr;       // tool bar button "Connect": pressed once the link is up
    QAction* mnuUseBinary = nullptr;    // "Use Binary Data"
    QAction* mnuUseChecksum = nullptr;  // "Use Binary Checksum"
    QAction* mnuSetBytes = nullptr;     // shows the binary frame size
    QAction* mnuErrT = nullptr;         // "ASCII Error Trap"
    QAction* mnuConfigPort = nullptr;   // "Configure Port"
    QPushButton* cmdcommselect = nullptr; // "?" beside the port box: lists the ports

    // --- life
    void Form_Load();
    void load_Size();
    void form_run();
    // Asks "Exit Program?" and cleans up; false when the user keeps the program.
    bool Form_QueryUnload();
    void Form_Unload();
    // Ends the program as its close does, without asking: the session ends
    // or a service manager stops it, and no one may be there to answer.
    void endUnasked();

    // --- timers (public so tests can tick them by hand); the pump's pass on
    // to links/Pump.h
    void Timer3_Timer();
    void Timer4_Timer();
    void Timer5_Timer();

    // Writes time & ":" & message to the message panel.
    void StatusMessage(const QString& message);

    // --- what the engine shows (state/EngineView.h)
    void logEntry(const QString& text) override;
    void statusMessage(const QString& message) override;
    void passingNote(const QString& message) override;
    void passingNoteDone() override;
    void mainCaption(const QString& caption) override;

    // --- data lines
    void pointsUsed(int points) override;
    void queueWaiting(int waiting, bool full) override;
    void channelValueArrived(int ch) override;
    void channelValuesArrived(unsigned drawn) override;
    void dataValueSet(std::size_t slot, const OriginText& text) override;
    void dataLabelSet(std::size_t slot, const OriginText& label) override;
    void dataValuesCleared() override;
    void messageListed(const KeptText& entry, bool bringUp) override;
    void plotAreaChanged() override;
    void aspectRatioSet(double ratio) override;
    void windowShown(bool shown) override;
    void barCommand(Bar bar) override;
    void macroTimerIntervalShown(const QString& secondsAsWritten) override;
    void macroButtonCaption(std::size_t n, const QString& caption) override;
    QSize mainWindowSize() const override;
    QSize screenSize() const override;

    // --- instructions
    void binaryFrameSizeShown(const QString& bytes) override;
    void spanChosen(bool timeSpan, const QString& text) override;

    // --- plot (windows/MainViewPlot.cpp)
    void plotCaption(PlotCaption item, const QString& text) override;
    void plotPanel(int index, const QString& text) override;
    void plotPanel(const QString& key, const QString& text) override;
    void plotBarsReset(int pointsMaximum, int queueMaximum) override;
    void userStatusColours(std::int64_t back, std::int64_t text) override;
    void toolBarShown(bool shown) override;
    void scaleStripShown(bool shown) override;
    void relayout() override;
    void pointerReadOut(const PointerReadOut& r) override;
    void channelStatisticsCleared() override;

    // --- drawing and macros
    // (windows/MainViewDrawing.cpp)
    void showAnalogSpan(const QString& entry) override;
    void showTimeSpan(const QString& entry) override;
    void showMacroOptions(const QString& letters) override;
    std::int64_t objectAreaColor() override;

    // --- documents
    QImage entireFormImage() override;
    QString captionText() const override;
    void printPageOpen(bool open) override;
    void printSizeShown(double pct) override;

    // --- links and pump
    void linkLamp(LinkLamp lamp, LampColour colour) override;
    void linkStatus(const QString& text) override;
    void portBoxesEnabled(bool on) override;
    void portsListed(const QList<QString>& entries, const QList<QString>& devices) override;
    void messagePanel(const QString& text) override;
    void beep() override;
    // Colours a traffic lamp of the tool strip.
    static void setLamp(QLabel* lamp, Qt::GlobalColor colour);

    // --- the controller's prompts and the last window instructions (MainViewPrompts.cpp)
    QAction* mnuParseChar = nullptr; // "Special Parse Delimiter (,)": asks for the delimiter
    void valueRequest() override;
    void macroValueRequest() override;
    void controllerMessage() override;
    void messagesCleared() override;
    void windowPercent(double widthPct, double heightPct) override;
    void windowMaximised() override;
    void parseCharCaption(const QString& caption) override;
    // plot files
    QList<KeptText> messageEntries() override;
    void objectAreaShown(bool shown) override;
    // long work (MainViewProgress.cpp)
    void workStarted(const QString& task) override;
    void workProgress(const QString& task, qint64 done, qint64 total) override;
    void workDone() override;

    // --- layout (windows/Layout.cpp): the window keeps one fixed size
    Value AspectRatio = 0;          // width to height; 0: none
    double layoutWidth = 0;         // window size in twips at the last layout
    double layoutHeight = 0;
    QTimer tmrResize;               // turns a burst of resize events into one layout
    QToolBar* frmT = nullptr;       // the tool strip
    QLabel* PicImage = nullptr;     // the object area's background image
    QWidget* picAsp = nullptr;      // hidden: the data page's rectangle before scaling
    void formResize();
    void Form_Resize();
    void tmrResize_Timer();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Tab and Shift+Tab go along the strip and the objects in sight (FocusChain.cpp).
    bool focusNextPrevChild(bool next) override;

private:
    // The menu tree and the tool bar (commands/), their items taken into the
    // members above and the commands that need a window connected (MainMenus.cpp).
    void buildMenus();
    // The tool strip with its boxes (ToolStrip.cpp).
    void buildToolStrip();
    // Lays the strip's boxes out, the port box as wide as its names need.
    void placeToolStrip();
    // The pages' pointer read-outs: a press, a move and a release on either page.
    void connectReadOuts();
    void setupLayout();
    // The order of Tab, and the focus kept off controls the pages cover
    // (FocusChain.cpp).
    FocusChainParts focusChainParts() const;
    void setupFocusChain();
    void keepFocusInSight();
    static frmMain* s_instance;
    bool unloaded_ = false;
    bool askToEnd_ = true;
};
