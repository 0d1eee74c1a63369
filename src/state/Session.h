#pragma once
// The program's running state: what arrives, what is being interpreted and
// what the engine remembers between lines. It holds no widget, so the engine
// can run and be tested without any window built.
#include "shared/PointStore.h"
#include "shared/Value.h"
#include "state/InputQueue.h"
#include "state/WorkOrigin.h"
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QFile;
class QTimer;

// A file dialog's remembered state: the first two also hold the names of the
// current plot file and the current macro file.
struct FileDialogState {
    Tagged<QString> FileName; // read back as "(PATH)" and "(ME)": it keeps its origin
    QString Filter;
    QString FileTitle; // the file's name without its folder
};

// How a log fares while its writes fail (a full disk): from the first failed
// write until one goes through again, the lines it could not write are
// counted (documents/DataLog.cpp tells of them).
struct LogWriteTrouble {
    bool failing = false;
    bool told = false; // the failures were reported
    qint64 lost = 0;   // lines not logged since the failures began
    QString why;       // the system's reason for the last failure
    QString path;      // the file that failed last
};

class Session {
public:
    // --- the input queue and its writers
    InputQueue rawdatain;
    // Puts an action text at the front of the queue, so it runs before what
    // already waits; "(ER)" marks where a text holds its own line ends.
    void addRaw(const QString& rdata, Flag SkipER);
    // addRaw for a kept text (shared/Origin.h): what it puts in front is the
    // work of the origin the text kept, whoever fires it.
    void addRaw(const QString& rdata, Flag SkipER, const OriginRef& origin);
    void Queue(const QString& rdata);
    void QueueFront(const QString& Qstr);
    // QueueFront for text the program writes itself: in framed-line mode each
    // of its lines goes in braces, as the line intake then requires of every
    // line; its "(ER)" markers stay, for the instructions that store them.
    void QueueFrontFramed(const QString& Qstr);
    void QueueBack(const QString& Qstr);
    // Empties the queue for `what` (a replay, a new start); whatever still
    // waited there, a controller's lines among it, is reported in the log
    // list rather than lost unseen.
    void discardQueue(const QString& what);
    // The same for what waits behind the program's own work at the front
    // (InputQueue::frontWork): the lines a routine or an action still has to
    // run stay, and run before anything that arrives later.
    void discardDelivered(const QString& what);
    // Where the text of each running macro routine ends in the queue
    // (InputQueue::frontPosition), the outermost first; empty while the
    // controller's own lines run.
    std::vector<qint64> macroFrameEnds;
    // Routine runs since a line that was no routine's own was taken.
    int macroChainRuns = 0;

    // --- the point store (DatPointer lives in it)
    PointStore points;

    // --- the line being interpreted
    double lineTime = 0;        // seconds since the plot start, to hundredths
    QString lineStamp;          // wall-clock date and time of the line
    Flag hisdLine = kFalse;     // the line brought its own time ("!HISD")

    // --- the data log (documents/DataLog.h), kept open for appending
    Flag DatFileOpen = kFalse;         // counts as open; also set when the guard refused the name
    std::shared_ptr<QFile> DatFileNum; // the open file; null when closed or refused
    // --- the message log (documents/DataLog.h), kept open while messages arrive
    std::shared_ptr<QFile> msgLogFile;
    LogWriteTrouble dataLogTrouble, msgLogTrouble;

    // --- interpreter state
    Flag bracecheck = kFalse;   // framed-line mode
    Flag historyMode = kFalse;  // lines carry their own time
    QString ErrText;            // error text of the step now running
    QString pendingError;       // description of a run-time error not yet cleared
    Flag errLogged = kFalse;
    QString AppPath;            // the program's folder, without a final separator
    QString StartUpMacT = "startup.zmc";
    KeptText startUpParams;     // the start-up macro's parameters, kept with their origin
    QString suParamsUsed;
    // The macro file run last, named as the line named it: "MACR .routine"
    // runs a routine of it, and "(ME)" and "(PATH)" read its name back.
    Tagged<QString> curMacro;
    QString macCall;            // the pending macro call: ".routine,arguments" or the arguments alone
    QString macRoutine;         // the routine name MacParse split off it
    // interpreter state that the named values read
    double pntrVal = 0;         // the index counter ("PNTR"); "&" in tokens stands for it
    // Read back by later lines ("(MESSAGE)", "(PARSE n)"), each with the
    // origin of the work that wrote it (shared/Origin.h).
    Tagged<QString> lastMessage;        // the last message line
    Tagged<QStringList> parseParts;     // the parts of the last text split at ParseChar
    Tagged<QString> StartUpMac;         // the default macro file of the current plot
    Tagged<QString> grabText = QStringLiteral("?"); // what the grab instruction captured
    Tagged<QString> lastDigital;        // bits of the last digital line, without its line end
    Flag msgsOff = kFalse;      // arriving messages do not bring up the messages window
    int lenBinary = 1;
    bool plotReady = false;
    bool programEnding = false; // the person ended the program: no line is taken any more
    bool plotHidden = false;
    bool objEdited = false, objGridAll = false, savingPlot = false, inObjGrid = false;
    double PPerX = 100, PPerY = 100;
    double markX = 255, markY = 255;
    double printSizePct = 100, flushPct = 25, autoShiftPct = 50, manualShiftPct = 20;
    Tagged<QString> analogMask{QStringLiteral("0.0")};
    double rightGap = 0;
    int PlayerOpen = 0;
    int pageNum = 1;
    // The picture holder that the background image and the image codes share:
    // the last picture loaded, the name it was loaded for (as written), and
    // whether that load failed (then nothing of it is painted).
    QImage Image1;
    QString bimgLoaded;
    bool bimgMissing = false;
    Value zoomX, zoomY;         // where the last Shift press on a page began; empty until one
    QString objDrawText;        // the normalised text of a plot-object drawing command
    // --- snapshots and printing (documents/Snapshot.h, documents/Printing.h)
    // Read back as "(SNAPNAME)" and "(SNAP)", with the origin of the work
    // that named the snapshot.
    Tagged<QString> snapName;   // file name of the last snapshot, without its folder
    Tagged<QString> snapFile;   // full path of the last snapshot, set before it is written
    int printPosX = 0;          // where the next plot goes on the open page, in printer
    int printPosY = 0;          //   units; both 0 while no page is open
    FileDialogState CommonDialog1, CommonDialog2, CommonDialog3;
    // The macro builder's file dialog: its FileName is the macro being
    // edited. MacUntitled is -1 while that macro has no file of its own yet,
    // so that saving asks for a name.
    FileDialogState cdlMacro;
    Flag MacUntitled = kTrue;
    // The "Save Plot" dialog and the dialog of both data log replays: each
    // starts at the name chosen in it last.
    FileDialogState CommonDialog4, cmdPlotLog;

    // --- the link to the controller
    QByteArray oldData;         // received bytes that do not yet fill a binary frame
    int oldDataFrame = 0;       // the size of the frame they began, checksum byte included
    QString linkBacklog;        // text a closed link delivered that had no room in the queue yet
    // Received text held back until its line ends (links/LinkIntake.h, decodeLinkText)
    QByteArray linkTextHeld;    // an unfinished line's bytes from its first non-ASCII byte on
    // Characters of an overlong line dropped since the intake dropped its
    // start; -1 while no such line is being dropped (links/LinkIntake.h)
    qint64 linkRestDropped = -1;
    bool linkMidLine = false;   // the text the link delivered last did not end its line

    // --- plot
    // The plot file whose work made some of the plot's kept drawings and
    // stored records: while it is set, what a redraw replays runs as that
    // file's work. Empty once a new plot starts, and while everything is the
    // program's own.
    OriginRef plotOrigin;
    // The plot file being opened, and where its own text ends in the queue
    // (as InputQueue::frontPosition counts): a line of that text which the
    // substitution splits runs its further pieces only as far as the file's
    // own lines may run. The text ends in a line of its own (kOpeningEnds)
    // that ends the opening's run: what comes behind it waits for the plot
    // to be open.
    static constexpr char16_t kOpeningEnds = u'\'';
    OriginRef openingPlot;
    qint64 openingPlotEnd = 0;
    // "Auto Scale" scales to the channel choice this caption names.
    QString autoScaleChanCaption = QStringLiteral("Auto Scale Channel - All");

    // --- drawing and macros
    // The macro timer (state/MacroOptions.h, macroTimer()): made on first use,
    // so a session started afresh has a fresh one, stopped at 10 s.
    std::shared_ptr<QTimer> tmrMac;
    // Switched on, the macro timer ticks whenever its interval is above 0:
    // held at 0, it ticks again once it gets a longer interval.
    bool tmrMacOn = false;

    // --- the controller's prompts and the instructions that reach outside
    // What a prompt window takes when it loads (windows/PromptWindows.h):
    // the default answer, the prompt with its "\n" and "\t", the time-out
    // in milliseconds (0 or less: none), where "!MREQ" stores the answer,
    // and the message window's text and time-out.
    Value ReqDefault;
    QString ReqPrompt;
    double ReqTimeout = 0;
    Value ReqIndex;
    QString MsgText;
    double MsgTimeout = 0;
    // What the X and Y position panels show: "X" / "Y" for a point the user
    // marked and nobody read yet, "R" once read, empty after "!CLXY".
    QString markPanelX, markPanelY;
    // The result of the last document opened (1 or 0) or the process id of
    // the last program started.
    Value appTask;

    // --- plot objects
    // The object named by the last "!POBJ" line, or whose action text runs:
    // what "(ME)" and the current object's named value stand for.
    Tagged<QString> CurObjName;
    // --- the object area's background (objects_runtime/ObjectEvents.h)
    // The last left-button position on it, percent, y from the bottom; what
    // "OBACK.X" and "OBACK.Y" give.
    double backClickX = 0, backClickY = 0;
    // Drawing on the object area and pictures of single objects: something
    // was drawn on the area (the grid drawing clears it, the plot reset
    // forgets it), and the file name of the last object picture saved.
    bool backDrawn = false;
    QString objPicName;

    // --- the data player (documents/PlayerReplay.h, windows/frmPlayer.h)
    // A replay step runs; a jump to a new position runs.
    Flag PlayBusy = kFalse;
    Flag SeekBusy = kFalse;
    // Where the replay step stopped last (empty before the first step), the
    // last analog point and digital time it drew, and whether an analog
    // point was drawn since it last started from record 0.
    Value playLastPos;
    double playLastX = 0, playLastY = 0, playLastDigTime = 0;
    int playStarted = 0;
};

// The one running state of the program. Read on every line and value, so
// the call is inline.
namespace session_detail {
extern Session instance;
}
inline Session& session() { return session_detail::instance; }
// Starts the running state afresh, as at program start (between tests, and
// when the main window is unloaded). References to it stay valid.
void resetSession();
