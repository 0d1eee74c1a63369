// The engine on its own: a data line, instructions, a drawing code and a
// macro run through ProcessData with no window built at all.
#include "engine/EngineStart.h"
#include "core/Globals.h"
#include "interpreter/ProcessData.h"
#include "core/ObjectTable.h"
#include "shared/Colors.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "core/PlotState.h"
#include "platform/SettingsStore.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void runQueue() {
    for (int i = 0; i < 200 && !session().rawdatain.text().trimmed().isEmpty(); ++i) ProcessData();
}

TEST(Engine, RunsLinesInstructionsAndAMacroWithoutAnyWindow) {
    ASSERT_FALSE(QCoreApplication::instance()->inherits("QApplication"));
    startEngine();

    // Macros are looked up beside the program; here that is the test's own home.
    session().AppPath = QDir::homePath();
    QDir().mkpath(QDir::homePath() + "/Macro");
    QFile macro(QDir::homePath() + "/Macro/eng.zmc");
    ASSERT_TRUE(macro.open(QIODevice::WriteOnly));
    macro.write("ENDMAC\r\nNote:\r\n!MATH %m1 = %m0, +, 1\r\n!LOGD note %m1\r\nENDMAC\r\n");
    macro.close();

    const QImage before = pages().PicData->Image().copy();
    session().rawdatain.append(QString("!NAMD engine.txt\r\n!SAVD ON\r\n!PLOT ON\r\n"
                                       "^LINE 0,0,200,200\r\n1,2,3\r\n4,5,6\r\n!MACR eng.Note,7\r\n"
                                       "!ASHW 1,0\r\n!SQRD ON\r\n"));
    runQueue();

    EXPECT_TRUE(settings().mnuPlotData());
    EXPECT_TRUE(settings().mnuSavDat());
    // The plot's own switches follow their settings with no box to relay them.
    EXPECT_FALSE(Plot().showChannel[1]);
    EXPECT_TRUE(Plot().squareDigital);
    // Three values on each of two lines are stored as channel records.
    EXPECT_GE(session().points.DatPointer, 6);
    EXPECT_NE(pages().PicData->Image(), before);

    const QString log = readAll(G().DataPath + "engine.txt");
    EXPECT_TRUE(log.contains("1,2,3")) << log.toStdString();
    EXPECT_TRUE(log.contains("4,5,6")) << log.toStdString();
    EXPECT_TRUE(log.contains("note 8")) << log.toStdString();
}

} // namespace

namespace {

// Object controls need the object area's window: without one a creation
// makes nothing and says so, and whole-set commands still run.
TEST(Engine, ObjectLinesWithoutAnyWindow) {
    startEngine();
    session().rawdatain.append(QString("!POBJ OBUTTON.b1=10,90\r\n!POBJ UNLOCK\r\n!POBJ CLEAR\r\n"));
    runQueue();
    EXPECT_EQ(objectTable().ObjCount, 0);
    EXPECT_FALSE(objectTable().objLock);
    EXPECT_EQ(pages().PicBack->BackColor(), toQColor(kButtonFaceColor));
}

} // namespace

namespace {

// A stored point limit the store cannot take gives the start-up's own
// limit, with the store sized to it.
TEST(Engine, StoredPointLimitBeyondTheStoreGivesTheDefault) {
    saveSetting(appSettingsName(), "Settings", "DPNTS", "1e10");
    startEngine();
    EXPECT_EQ(settings().txtMaxDataPoints(), "500");
    EXPECT_EQ(Plot().MaxPoints, 500);
    EXPECT_EQ(session().points.MaxPoints(), 500);
}

} // namespace

namespace {

// "!SPAN" and "!TMAX" hand the axes their span themselves: with no span list
// to show it, the limits and the configuration's boxes still take it.
TEST(Engine, SpanInstructionsSetTheAxesWithoutAnyWindow) {
    startEngine();
    const struct {
        const char* lines;
        double aMin, aMax, tMin, tMax;
        const char *minBox, *maxBox, *timeMaxBox;
    } cases[] = {
        {"!SPAN -5,100", -5, 100, 30, 120, "-5", "100", "120"},
        {"!SPAN 100", 10, 20, 30, 120, "10", "20", "120"},
        {"!TMAX 300", 10, 20, 0, 300, "10", "20", "300"},
        {"!TDIV 60\r\n!XMAX 5", 10, 20, 0, 300, "10", "20", "300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        PlotState& p = Plot();
        p.AMin = 10;
        p.AMax = 20;
        p.TMin = 30;
        p.TMax = 120;
        p.TDiv = 1;
        settings().txtmin.set("10");
        settings().txtmax.set("20");
        settings().txtTimeMax.set("120");
        session().rawdatain.append(QString(c.lines) + "\r\n");
        runQueue();
        EXPECT_EQ(p.AMin.toNumber(), c.aMin);
        EXPECT_EQ(p.AMax.toNumber(), c.aMax);
        EXPECT_EQ(p.TMin.toNumber(), c.tMin);
        EXPECT_EQ(p.TMax.toNumber(), c.tMax);
        EXPECT_EQ(settings().txtmin(), c.minBox);
        EXPECT_EQ(settings().txtmax(), c.maxBox);
        EXPECT_EQ(settings().txtTimeMax(), c.timeMaxBox);
    }
}

} // namespace
