#include "documents/PlotFileIO.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "core/LineTime.h"
#include "core/PlotState.h"
#include "documents/PlotFile.h"
#include "documents/PlotFileGather.h"
#include "links/Pump.h"
#include "platform/Clock.h"
#include "plot/PlotEngine.h"
#include "shared/Value.h"
#include "state/EngineView.h"
#include "state/Secrets.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "state/WorkOrigin.h"
#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <memory>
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

QString plotText() {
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
    for (int i = 0; i < d.DrawCount && i < DrawListStore::kEntries; ++i) content.drawList << d.DrawList[std::size_t(i)];
    content.messages = engineView().messageEntries();
    content.startDate = startDateValue();
    return plotFileText(content, s.points);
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

bool readWholeFile(const QString& fileName, QString& text) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    WorkProgress progress(QStringLiteral("Opening Plot"));
    QByteArray bytes;
    bytes.reserve(file.size());
    while (!file.atEnd()) {
        const QByteArray piece = file.read(kPiece);
        if (piece.isEmpty() && file.error() != QFileDevice::NoError) return false;
        bytes += piece;
        progress.at(bytes.size(), file.size());
        QCoreApplication::processEvents();
    }
    text = QString::fromUtf8(bytes);
    return true;
}
} // namespace

bool savePlotFile(const QString& fileName) {
    status2(QStringLiteral("Saving Plot"));
    BusyPointer busy;
    WorkProgress progress(QStringLiteral("Saving Plot"));
    // The text is complete before anything is written, so events let through
    // while writing cannot change what the file holds.
    const QByteArray bytes = plotText().toUtf8();
    QSaveFile file(fileName);
    bool written = file.open(QIODevice::WriteOnly);
    for (qsizetype at = 0; written && at < bytes.size(); at += kPiece) {
        written = file.write(bytes.constData() + at, std::min(kPiece, bytes.size() - at)) >= 0;
        progress.at(at + std::min(kPiece, bytes.size() - at), bytes.size());
        QCoreApplication::processEvents();
    }
    // Only a complete file takes the place of the old one.
    written = written && file.commit();
    if (!written) {
        const QString why = file.errorString();
        file.cancelWriting();
        report("Plot not saved, the old file is kept: " + fileName + (why.isEmpty() ? QString() : " (" + why + ")"));
        return false;
    }
    QCoreApplication::processEvents();
    status2(QStringLiteral("Plot Saved"));
    return true;
}

bool openPlotFile(const QString& fileName) {
    QString text;
    if (!readWholeFile(fileName, text)) {
        report("Plot file could not be opened: " + fileName);
        return false;
    }
    PlotFileRead read;
    QString error;
    if (!readPlotFile(text, read, error)) {
        report(error + " (" + fileName + ")");
        return false;
    }
    text.clear();
    QString refused;
    const int refusedLines = disarmForeignLines(read.queued, refused);
    disarmDefaults(read.queued);

    Session& s = session();
    Settings& st = settings();
    PlotState& p = Plot();
    newplot();
    BusyPointer busy;
    // The file's text, what it queues in turn and the drawings it leaves
    // are its own work: they reach outside the program only as the person
    // allows, asked once.
    const auto origin = std::make_shared<WorkOrigin>(fileName);
    s.plotOrigin = origin;
    s.plotReady = false;
    engineView().objectAreaShown(false);
    engineView().messagesCleared();
    for (const QString& message : read.messages) engineView().messageListed(maskedSecrets(message), false);
    disarmWaitingDefaults(s.rawdatain);
    // A run leaves the queue's last line to the pump's next tick; an empty
    // line at the end lets the file's own lines all run while it loads.
    s.rawdatain.append(read.queued + QLatin1Char('\r'), origin);
    // The interpreter's queue guard must keep the whole loaded text.
    st.txtBuffer.set(QString::number(s.rawdatain.size() + 500));

    const int n = read.count;
    PointStore& store = s.points;
    p.MaxPoints = n + 100;
    st.txtMaxDataPoints.set(QString::number(p.MaxPoints));
    store.reset(p.MaxPoints);
    for (std::size_t i = 0; i < read.records.size(); ++i) store.set(int(i), read.records[i]);
    store.DatPointer = n;
    p.fileStartDate = dateFromValue(read.startDate);
    engineView().plotBarsReset(n > 0 ? n : 1, 0);
    if (refusedLines > 0)
        report(QString::number(refusedLines) + " line(s) of the plot file are no plot settings and were not run, "
               "the first: " + maskedSecrets(refused));
    runInterpreter();
    s.plotReady = true;
    store.DatPointer = n;
    engineView().objectAreaShown(true);
    return true;
}
