#pragma once
// A started program whose drawing page has a known size and whose axes map
// plot units to whole pixels:
//   AMin 0, AMax 150, TMin 0, TMax 120, no gaps, page 280 x 190 pixels.
// The grid then scales the page to x from -12 (width 140) and y from -20
// (height 190), so a value v at time t lands on pixel (2 (t + 12), 170 - v).
#include "ProgramFixture.h"
#include "commands/StatusBar.h"
#include "drawing/DrawData.h"
#include "plot/Grid.h"
#include "plot/Page.h"
#include "plot/PlotEngine.h"
#include "core/PlotState.h"
#include "windows/frmLog.h"
#include <QImage>

class PlotFixture : public ProgramFixture {
protected:
    static constexpr int kWidth = 280, kHeight = 190;

    void SetUp() override {
        ProgramFixture::SetUp();
        clock_.set(QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)));
        start();
        // Neither the pump nor the start-up macro (due a second after the
        // start, which a loaded machine reaches) may take the lines a test feeds.
        pump().Timer3.stop();
        main().Timer5.stop();
        for (Page* p : {pages().PicData, pages().PicData2}) p->resize(kWidth, kHeight);
        PlotState& p = Plot();
        p.AMin = 0;
        p.AMax = 150;
        p.TMin = 0;
        p.TMax = 120;
        p.MaxPoints = 100;
        session().rightGap = 1;
        ResetPlot();
        LogForm().lstLog->clear();
    }

    Page& page() { return *pages().drawPage; }
    QImage image() { return page().Image().copy(); }
    QColor pixel(int x, int y) { return page().Image().pixelColor(x, y); }
    // Pixel of the value v at time t on this page.
    static QPoint at(double t, double v) { return QPoint(int(2 * (t + 12)), int(170 - v)); }

    // A plain page: no grid lines, ticks or labels, only the background.
    void plainFace() {
        Plot().displayGrid = false;
        Plot().displayScales = false;
        Grid(0);
    }
    QStringList logEntries() { return LogForm().entries(); }

    // A channel value as the interpreter hands it on: drawn through "ACHN"
    // at line time t, and the returned segment kept in the point store.
    QString feed(int channel, double t, const QString& value, const QString& colour = "&H0000FF") {
        session().lineTime = t;
        PointStore& s = session().points;
        const QString drawn = DrawData("^", QString("^ACHN %1,%2,%3\r").arg(channel).arg(value, colour), s.DatPointer, 0);
        s.write({QString("A%1").arg(channel), QString(), t, drawn + ' ', channel + 1});
        return drawn;
    }
};

inline const QColor kWhite(255, 255, 255);
inline const QColor kRed(255, 0, 0);
