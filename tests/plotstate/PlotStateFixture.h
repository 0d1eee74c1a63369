#pragma once
// A started program whose timers stand still: run() works instruction and
// data lines off as the pump would, with the clock at a known time.
#include "interpreter/InterpreterFixture.h"
#include "TestSupport.h"
#include "commands/StatusBar.h"
#include "state/DocumentsService.h"
#include "plot/PlotEngine.h"
#include "core/PlotState.h"
#include "windows/frmOptions.h"
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>

// Records what the automatic actions ask of the documents service.
class RecordingDocuments : public DocumentsService {
public:
    bool SavePlot(const QString& fileName) override {
        saved << fileName;
        // The file stands, as a real save leaves it.
        if (saveSucceeds) QFile(fileName).open(QIODevice::WriteOnly);
        return saveSucceeds;
    }
    bool snapshot(const QString& snapname, const OriginRef&) override {
        snapshots << snapname;
        return true;
    }
    bool PrintPlot() override {
        ++prints;
        return true;
    }
    QStringList saved, snapshots;
    int prints = 0;
    bool saveSucceeds = true;
};

class PlotStateFixture : public InterpreterFixture {
protected:
    void SetUp() override {
        clock_.set(QDateTime(QDate(2024, 3, 15), QTime(14, 2, 9)));
        InterpreterFixture::SetUp();
        setDocuments(&docs_);
        // Each test starts from an empty queue.
        session().rawdatain.clear();
    }

    // Queues the lines (separated by "\n") and interprets them.
    void run(const QString& lines) {
        QString text = lines;
        feed(text.replace('\n', '\r') + '\r');
        // The interpreter restarts the pump; the tests decide when lines run.
        pump().Timer3.stop();
    }
    // One analog line per step of the clock, at the given plot times.
    void dataAt(const QList<double>& times, const QString& line = "5") {
        for (double t : times) {
            clock_.set(start_.addMSecs(qint64(t * 1000)));
            run(line);
        }
    }
    // Restarts the plot's time base at the fixture's clock time.
    void restartClock() {
        clock_.set(start_);
        ResetPlot();
    }

    // Counts redraws: a kept channel value that every grid drawing replays
    // adds one to channel 5's count.
    void countRedraws() {
        DrawListStore& d = G().drawings;
        d.DrawList[0] = "@ACHN 5,1,0 ";
        d.DrawCount = 1;
        G().chan.AinCount[5] = 0;
    }
    int redraws() const { return static_cast<int>(G().chan.AinCount[5].toNumber()); }

    QString panel(const char* key) { return main().sbStatusBar->panel(QString::fromLatin1(key))->text(); }
    PointStore& store() { return session().points; }
    frmOptions& options() { return OptionsForm(); }

    RecordingDocuments docs_;
    const QDateTime start_ = QDateTime(QDate(2024, 3, 15), QTime(14, 2, 9));
};
