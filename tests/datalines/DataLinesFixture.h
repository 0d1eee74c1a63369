#pragma once
// A started program ready to take data: "Plot Data" on, the channels scaled
// by 1 with offset 0 and their statistics cleared, as a new plot leaves them,
// a store of 1000 points, and stamps off so logged lines are plain.
#include "interpreter/InterpreterFixture.h"
#include "documents/DataLog.h"
#include "interpreter/DataLines.h"
#include "core/ObjectTable.h"
#include "plot/PlotEngine.h"
#include "core/PlotState.h"
#include <QFile>

class DataLinesFixture : public InterpreterFixture {
protected:
    void SetUp() override {
        InterpreterFixture::SetUp();
        setPlotData(true);
        main().tbTimeStamp->setChecked(false);
        ChannelTables& t = G().chan;
        for (size_t ch = 0; ch < 100; ++ch) {
            t.ChanSpan[ch] = 1;
            t.ChanOffset[ch] = 0;
            for (auto* row : {&t.AinVal, &t.AinMin, &t.AinMax}) (*row)[ch] = Value(QString("?"));
            for (Value* v : {&t.AinTimeMin[ch], &t.AinTimeMax[ch]}) *v = QString("?");
            t.AinCount[ch] = t.AinAccum[ch] = t.AinAve[ch] = 0;
        }
        PlotState& p = Plot();
        p.MaxPoints = 1000;
        ResetPlot();
        p.dataExtremes.clear();
        p.digPrevTime = Value();
        p.digFirst = true;
    }
    void TearDown() override {
        setObjectActions({});
        InterpreterFixture::TearDown();
    }

    // The data log's lines so far.
    static QStringList dataLog() {
        QFile f(dataLogPath());
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n");
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }
    PointStore& store() { return session().points; }
    ChannelTables& chan() { return G().chan; }
};
