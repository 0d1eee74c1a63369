#include "documents/PlotFileIO.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "core/LineTime.h"
#include "core/PlotState.h"
#include "documents/OwnPlots.h"
#include "documents/PlotFile.h"
#include "documents/PlotFileGather.h"
#include "documents/PlotFileText.h"
#include "links/Pump.h"
#include "platform/Clock.h"
#include "platform/FileText.h"
#include "platform/WholeWrite.h"
#include "plot/PlotEngine.h"
#include "shared/Value.h"
#include "state/EngineView.h"
#include "state/QueueText.h"
#include "state/Secrets.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "state/WorkOrigin.h"
#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QStringEncoder>
#include <memory>
#include <optional>
#include <vector>

namespace {
// Files are written and read in pieces of this size, with the window's
// events let through between them, so a large plot keeps the window live.
constexpr qsizetype kPiece = 1 << 20;

void report(const QString& text) {
    session().ErrText = text;
    ErrLog();
}

void status2(const QString& text) {
    engineView().plotPanel(2, formatDateTime(appClock().now(), QStringLiteral("hh:nn:ss")) + ':' + text);
}

class BusyPointer {
public:
    BusyPointer() : shown_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (shown_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~BusyPointer() {
        if (shown_) QGuiApplication::restoreOverrideCursor();
    }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    bool shown_;
};

double startDateValue() {
    const PlotState& p = Plot();
    const QDateTime start = p.fileStartDate.isValid() ? p.fileStartDate : p.plotStartDate;
    return start.isValid() ? dateValue(start) : 0;
}

// Stage `stage` of `stages` equal ones of the work; the window's events run
// between its pieces.
PlotFileProgress stageOf(WorkProgress& progress, int stage, int stages) {
    return [&progress, stage, stages](qint64 done, qint64 total) {
        progress.at((stage - 1) * total + done, stages * total);
        QCoreApplication::processEvents();
    };
}

// The file's text, with the weakest origin of all it holds.
OriginText plotText(const PlotFileProgress& progress) {
    Session& s = session();
    PlotFileContent content;
    // The builders leave out what belongs to macro files only.
    s.savingPlot = true;
    ConfigBlockInput config = gatherConfigBlock(true);
    content.configBlock = BuildData(config);
    content.withObjects = settings().mnuForm();
    if (content.withObjects) content.objectBlock = BuildObj(gatherObjectBlock(true), true);
    s.savingPlot = false;
    const DrawListStore& d = G().drawings;
    // The kept drawings and the stored records are the plot's, whose work
    // made them (Session::plotOrigin).
    const OriginRef plotOrigin = s.plotOrigin;
    // A drawing is kept as drawn: what running its line would work out again
    // (brackets, "(CR)", a defined word) is kept as written.
    for (int i = 0; i < d.DrawCount && i < DrawListStore::kEntries; ++i)
        content.drawList << KeptText{keptAsWritten(d.DrawList[std::size_t(i)]), plotOrigin};
    content.messages = engineView().messageEntries();
    content.startDate = startDateValue();
    // Lines arriving while events run go on changing the plot; the file
    // keeps the points as they were when the save began.
    const PointStore points = s.points;
    return plotFileText(content, points, plotOrigin, progress);
}

// What waited in the queue loses its default-macro lines too; each stretch
// keeps its own origin.
void disarmWaitingDefaults(InputQueue& queue) {
    if (!queue.view().contains(QLatin1String("!DEF"), Qt::CaseInsensitive)) return;
    std::vector<std::pair<QString, OriginRef>> stretches;
    while (!queue.isEmpty()) {
        const qsizetype n = queue.frontRunLength();
        const OriginRef origin = queue.originOf(0, n);
        stretches.emplace_back(queue.takeFront(n), origin);
        disarmDefaults(stretches.back().first);
    }
    for (const auto& [text, origin] : stretches) queue.append(text, origin);
}

// The file is read and decoded piece by piece; a character split between
// two pieces is completed by the decoder. The digest takes the bytes read.
bool readWholeFile(const QString& fileName, QString& text, PlotDigest& digest, const PlotFileProgress& progress) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QStringDecoder decoder(QStringDecoder::Utf8);
    qint64 done = 0;
    text.reserve(file.size());
    while (!file.atEnd()) {
        const QByteArray piece = file.read(kPiece);
        if (piece.isEmpty() && file.error() != QFileDevice::NoError) return false;
        digest.add(piece);
        text += decoder.decode(piece);
        done += piece.size();
        progress(done, file.size());
    }
    text += decoder.decode(QByteArrayView());
    // An older plot file, in the Windows code page, is no UTF-8: it is read
    // again as such a file, so that it keeps its characters.
    if (decoder.hasError()) {
        if (!file.seek(0)) return false;
        text = decodedFileText(file.readAll());
    }
    return true;
}

// The records read, in a store of their own until the plot takes them.
PointStore loadedPoints(const PlotFileRead& read, const PlotFileProgress& progress) {
    PointStore points;
    points.reset(read.count + 100);
    const int n = int(read.records.size());
    for (int i = 0; i < n; ++i) {
        if (i % kRecordsPerPiece == 0) progress(i, n);
        points.set(i, read.records[std::size_t(i)]);
    }
    points.DatPointer = read.count;
    return points;
}
} // namespace

bool savePlotFile(const QString& fileName) {
    status2(QStringLiteral("Saving Plot"));
    BusyPointer busy;
    WorkProgress progress(QStringLiteral("Saving Plot"));
    // A save that a plot file's work runs is that file's work.
    const OriginRef saving = workOrigin();
    // The text is complete before anything is written, so events let through
    // while writing cannot change what the file holds.
    const OriginText plot = plotText(stageOf(progress, 1, 2));
    const QString& text = plot.text;
    // Only a plot none of whose texts, in whatever field, is a plot file's
    // work becomes the person's own.
    std::optional<PlotDigest> digest;
    if (isPersonsOwn(weakerOrigin(plot.origin, saving))) digest.emplace(PlotDigest::Key::MadeIfNone);
    const PlotFileProgress writing = stageOf(progress, 2, 2);
    QStringEncoder encoder(QStringEncoder::Utf8);
    QSaveFile file(fileName);
    bool written = file.open(QIODevice::WriteOnly);
    for (qsizetype at = 0; written && at < text.size(); at += kPiece) {
        const qsizetype length = std::min(kPiece, text.size() - at);
        const QByteArray piece = encoder.encode(QStringView(text).mid(at, length));
        written = writeWhole(file, piece);
        if (digest) digest->add(piece);
        writing(at + length, text.size());
    }
    // Only a complete file takes the place of the old one.
    written = written && commitWhole(file);
    if (!written) {
        const QString why = file.errorString();
        file.cancelWriting();
        report("Plot not saved, the old file is kept: " + fileName + (why.isEmpty() ? QString() : " (" + why + ")"));
        return false;
    }
    if (digest) recordOwnPlot(digest->keyed());
    QCoreApplication::processEvents();
    status2(QStringLiteral("Plot Saved"));
    return true;
}

bool openPlotFile(const QString& fileName) {
    // Events run while a file loads; one picked meanwhile would put its
    // points under the first file's count.
    static bool opening = false;
    if (opening) {
        report("Plot not opened, another plot is still being opened: " + fileName);
        return false;
    }
    opening = true;
    const auto opened = qScopeGuard([] { opening = false; });
    WorkProgress progress(QStringLiteral("Opening Plot"));
    QString text;
    PlotDigest digest(PlotDigest::Key::OnlyIfKept);
    if (!readWholeFile(fileName, text, digest, stageOf(progress, 1, 3))) {
        report("Plot file could not be opened: " + fileName);
        return false;
    }
    PlotFileRead read;
    QString error;
    if (!readPlotFile(text, read, error, stageOf(progress, 2, 3))) {
        report(error + " (" + fileName + ")");
        return false;
    }
    text.clear();
    // Named in the question before any of them runs, all that the file holds,
    // whether its lines or the texts they store would run them.
    const QStringList outsideCodes = outsideCodesIn(read.queued);
    // Filled while events still run: nothing of the plot on screen changes
    // before the whole file has been read.
    PointStore loaded = loadedPoints(read, stageOf(progress, 3, 3));
    read.records.clear();
    read.records.shrink_to_fit();
    QString refused;
    const int refusedLines = disarmForeignLines(read.queued, refused);
    disarmDefaults(read.queued);

    Session& s = session();
    Settings& st = settings();
    PlotState& p = Plot();
    newplot();
    // The new plot clears the whole-window choice; a file holding objects was
    // saved with it, and saving it again without it would drop them all.
    if (read.withObjects) st.mnuForm.set(true);
    BusyPointer busy;
    // The file's text, what it queues in turn and the drawings it leaves
    // are its own work: they reach outside the program only as the person
    // allows, asked once.
    const auto origin = std::make_shared<WorkOrigin>(fileName);
    origin->outsideCodes = outsideCodes;
    origin->openedDigest = digest.plain();
    // A plot saved for the person, unchanged, runs as theirs: only the
    // question is left out, what its text may run stays as for any file.
    // Opened, it moves to the newest end of the record, so that the plots
    // they use are the last to go when the record is full.
    if (renewOwnPlot(digest.keyed())) {
        origin->ownPlot = true;
        origin->answer = WorkOrigin::Answer::Allowed;
    } else {
        // Texts of this file stored earlier come back as this work too; not
        // so for a plot of the person's own, as a stranger's file may have
        // stood at that name and stored them.
        holdFileOrigin(origin);
    }
    // A plot that a file's work opens is that work's too: the weaker of the
    // two.
    s.plotOrigin = weakerOrigin(origin, workOrigin());
    s.plotReady = false;
    engineView().objectAreaShown(false);
    engineView().messagesCleared();
    for (const QString& message : read.messages) engineView().messageListed({maskedSecrets(message), origin}, false);
    disarmWaitingDefaults(s.rawdatain);
    // A run leaves the queue's last line to the pump's next tick; the line
    // that ends the file's text lets the file's own lines all run while it
    // loads, and ends the run there: the lines that come meanwhile (while the
    // file's question is up, say) wait for the plot to be open, and are
    // stored after its points. A controller's line waiting for the next line
    // it carries on into ends before them.
    s.openingPlot = origin;
    noteTrigger(origin, u"opening the plot file");
    s.openingPlotEnd =
        appendOwnText(s.rawdatain, read.queued + QChar(Session::kOpeningEnds) + QLatin1Char('\r'), origin);
    // The interpreter's queue guard must keep the whole loaded text; a size
    // set larger for a fast controller stays, or its next burst would be
    // taken for an overrun.
    if (const qsizetype needed = s.rawdatain.size() + 500; textValue(st.txtBuffer()) < double(needed))
        st.txtBuffer.set(QString::number(needed));

    const int n = read.count;
    PointStore& store = s.points;
    p.MaxPoints = n + 100;
    st.txtMaxDataPoints.set(QString::number(p.MaxPoints));
    store = std::move(loaded);
    p.fileStartDate = dateFromValue(read.startDate);
    // The bar shows the share of the store the points take, as after a
    // reset; measured against the count alone it would always read full.
    const auto showPointsUsed = [&store] {
        engineView().plotBarsReset(store.MaxPoints() + 5, 0);
        engineView().pointsUsed(store.DatPointer);
    };
    showPointsUsed();
    if (refusedLines > 0)
        report(notRunReport(refusedLines, refused));
    runInterpreter();
    // The file's own lines have run; what its stored texts queue later (they
    // keep its origin) is no line of the file and splits as always.
    s.openingPlot.reset();
    // The file's own settings may ask for more room than its points take;
    // the store grows to it, so the plot reaches its maximum where they say.
    // The lines that waited before the opening ran with the file's text and
    // stored their points after the file's: they are kept.
    if (p.MaxPoints > store.MaxPoints() && p.MaxPoints <= kMostPoints) {
        PointStore grown;
        grown.reset(p.MaxPoints);
        for (int i = 0; i < store.DatPointer && i < store.size(); ++i) grown.set(i, store.at(i));
        grown.DatPointer = store.DatPointer;
        store = std::move(grown);
    }
    s.plotReady = true;
    showPointsUsed();
    // The run ended at the file's text, and left the pump off: what came
    // behind it runs now, on the opened plot.
    if (!s.programEnding && !pump().Timer3.isActive()) pump().Timer3.start();
    engineView().objectAreaShown(true);
    return true;
}
