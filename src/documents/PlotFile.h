#pragma once
// The plot file as text: what SavePlot writes and what OpenPlot reads back,
// apart from the file itself and the program state around it.
#include "shared/Origin.h"
#include "shared/PointStore.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Told, between pieces of the records, how many of them are done; a large
// plot takes long enough that the caller lets window events run there.
using PlotFileProgress = std::function<void(qint64 done, qint64 total)>;
// Records between two reports of progress.
constexpr int kRecordsPerPiece = 4096;

// Each text with the origin of what it was made from.
struct PlotFileContent {
    KeptText configBlock;     // BuildData while the plot is being saved
    KeptText objectBlock;     // BuildObj(true); written only when withObjects
    bool withObjects = false;
    QList<KeptText> drawList; // the kept "@" drawings, first to last
    QList<KeptText> messages; // the messages list, first to last
    double startDate = 0;     // the plot's start as a day count
};

// The whole file, CR LF line ends: the version, the blocks, the drawings
// (and the drawing list's next free entry as an empty line), the messages,
// "STARTDATA:", the start, the count N = DatPointer and records 0 to N. It
// comes with the weakest origin of what it holds; the records are the work
// of pointsOrigin.
OriginText plotFileText(const PlotFileContent& content, const PointStore& store, const OriginRef& pointsOrigin,
                        const PlotFileProgress& progress = {});

// The most records a plot file may hold.
constexpr int kMaxPlotFileRecords = 10'000'000;

struct PlotFileRead {
    QString queued;       // the text lines, each ended by CR, for the input queue
    QStringList messages; // the "MSG:" lines without their marker
    bool withObjects = false; // the text holds object lines: saved with the whole window
    double startDate = 0;
    int count = 0;        // N: the records are 0 to N
    std::vector<PointRecord> records;
};

// Reads a plot file's text. False, with error set, when the file ends before
// its "STARTDATA:" line or its count, or the count is negative, too large
// or more than the file holds; nothing is then to be changed. The version
// line is not examined.
bool readPlotFile(const QString& text, PlotFileRead& out, QString& error, const PlotFileProgress& progress = {});

// Turns every "!DEFM" and "!DEFS", in any letter case, into a comment, so
// that a loaded plot cannot make itself the default macro.
void disarmDefaults(QString& queue);

// What a plot file's text may run when it is opened: comments, "@" drawings,
// the object lines ("!POBJ", "!O ") and the settings a saved plot holds.
// The text is judged line by line as the interpreter will take its lines:
// a TAB or a "(;)" inside a line makes two of it, a "(;)" at a line's end
// joins the next to it (and stays in an object's action text, which keeps
// it as its own line break). Every line that may not run is turned into a
// comment. The text comes back as those lines, each ended by CR, so that
// the interpreter takes exactly them. What the lines that run queue in turn
// may reach outside the program only as the person allows
// (state/WorkOrigin.h). Returns how many lines were turned; the first of
// them goes into firstRefused.
int disarmForeignLines(QString& queued, QString& firstRefused);
// Whether one line may run from a plot file's text, as the lines above are
// judged; a line the substitution rewrote is judged again as it will run.
bool runsFromPlotFile(QStringView line);

// What the log window lists about the lines of a plot file that were not run.
QString notRunReport(int refused, const QString& firstRefused);
