/*
 * Tests that a new plot puts plot limits, session values, menu ticks, option boxes, status panels
 * and the queue back to their defaults, with a few chosen values kept. Each test drives the
 * program through run() lines and newplot() and then reads the state back through the fixture's
 * accessors. RestoresTheDefaults first spoils the state, then checks a table of labelled readers
 * against expected text. The other tests cover a log-scale plot, real time, start-up macro
 * ordering, stored settings, the point limit and the background picture.
 */
#include "PlotStateFixture.h"
#include "platform/SettingsStore.h"
#include "plot/Page.h"
#include "state/Settings.h"
#include "windows/frmValues.h"
#include <QToolBar>
#include <functional>

namespace {

// One table row: a label for failure messages, a reader that turns the current state into text,
// and the text the new plot must leave.
struct Default {
    const char* what;
    std::function<QString()> actual;
    QString expected;
};

// Turns a tick into "on" or "off", so several menus can be joined and checked as one string, e.g.
// "onoff" for a ticked and an unticked menu.
QString on(const QAction* a) { return a->isChecked() ? "on" : "off"; }
QString text(const Value& v) { return v.toText(); }

class NewPlotTest : public PlotStateFixture {
protected:
    // Moves every setting the new plot restores away from its default.
    void spoil() {
        // The "\n"-separated lines go through run(), which turns each separator into "\r" and
        // interprets every instruction in turn.
        run("!AMAX 5\n!AMIN 1\n!TDIV 60\n!TMAX 7\n!GRID 3,4\n!PMOD 1\n!RGAP ON\n!TGAP ON\n!SHFT ON\n!MAXS\n"
            "!MAXP\n!AUTP\n!ASAV ON\n!ASNP ON\n!APRN ON\n!SAMT 70\n!PAMT 30\n!XLBL x\n!ASCL 4\n!FLSH OFF\n!PNTS 40");
        frmMain& m = main();
        // These menus are ticked here and the "macro options" and "other menus" rows expect them
        // all off after the new plot.
        for (QAction* a : {m.mnuUseDefault, m.mnuUseA, m.mnuMacTimed, m.mnuMacReset, m.mnuMacClick, m.mnuErrT,
                           m.mnuUseMsgs, m.mnuShowRedrawing, m.mnuForm})
            a->setChecked(true);
        // Unticked here; the "display menus" row expects all four ticked again.
        for (QAction* a : {m.mnuGrid, m.mnuSquareDig, m.mnuPlayWav, m.mnuTimeStamp}) a->setChecked(false);
        // Moves drawing to page 1, so the "pages" row sees whether the new plot returns to page 0
        // and PicData.
        m.mnuDraw1->trigger();
        Globals& g = G();
        // The channel, math and data slots set here are read back by the ChanSpan, ChanOffset,
        // AinMax, MathVars and DataVal rows.
        g.chan.ChanSpan[3] = 0;
        g.chan.ChanOffset[3] = 7;
        g.chan.AinMax[3] = 9;
        g.MathVars[5] = 3;
        g.MathVarCount = 2;
        g.DataVal[4] = 8;
        g.drawings.DrawCount = 3;
        session().macCall = "x";
        session().pntrVal = 4;
        session().historyMode = kTrue;
        // flushPct and printSizePct are spoiled as well, but their rows expect 33 and 80: the new
        // plot keeps them.
        session().flushPct = 33;
        session().printSizePct = 80;
        Plot().BIMG = "b";
        Plot().coorX2 = 5;
        options().txtAuotSaveTitle->setText("zz");
        options().chkAppendDT->setChecked(false);
        options().txtBuffer->setText("77");
    }
};

TEST_F(NewPlotTest, RestoresTheDefaults) {
    spoil();
    newplot();
    frmMain& m = main();
    const PlotState& p = Plot();
    const Globals& g = G();
    frmOptions& o = options();
    // The readers capture by reference, so nothing is read while the table is built; each lambda
    // reads the state only when it is called in the loop below.
    const Default table[] = {
        {"AMin", [&] { return text(p.AMin); }, "0"},
        {"AMax", [&] { return text(p.AMax); }, "250"},
        {"TMin", [&] { return text(p.TMin); }, "0"},
        {"TMax", [&] { return text(p.TMax); }, "120"},
        {"TDiv", [&] { return numberText(p.TDiv); }, "1"},
        {"Tunits", [&] { return p.Tunits.withOrigin().value; }, "Seconds"},
        {"ALines", [&] { return text(p.ALines); }, "10"},
        {"TLines", [&] { return text(p.TLines); }, "10"},
        {"MaxPoints", [&] { return QString::number(p.MaxPoints); }, "1500"},
        {"store", [&] { return QString::number(store().size()); }, "1501"},
        {"plotMode", [&] { return QString::number(p.plotMode); }, "0"},
        {"rightGap", [&] { return numberText(session().rightGap); }, "1"},
        {"topGap", [&] { return QString::number(p.topGap); }, "0"},
        {"gap marks", [&] { return on(m.mnuRGAP) + on(m.mnuTGAP); }, "offoff"},
        {"autoShiftPct", [&] { return numberText(session().autoShiftPct); }, "50"},
        {"manualShiftPct", [&] { return numberText(session().manualShiftPct); }, "20"},
        {"flushPct kept", [&] { return numberText(session().flushPct); }, "33"},
        {"printSizePct kept", [&] { return numberText(session().printSizePct); }, "80"},
        {"shift caption", [&] { return m.mnuShiftAamount->text(); }, "Automatic Shift plot amount (50%)"},
        {"manual caption", [&] { return m.mnuShiftvar->text(); }, "Manual Shift plot amount (20%)"},
        {"scale caption", [&] { return m.mnuAutoScaleChan->text(); }, "Auto Scale Channel - ALL"},
        {"Stop at max", [&] { return on(m.mnuResetStop) + on(m.tbStop); }, "offoff"},
        {"Shift at max", [&] { return on(m.mnuShiftLeftMax) + on(m.tbShift); }, "offoff"},
        {"reset basis", [&] { return on(m.mnuMaxTimeReset) + on(m.mnuResetPntsMax); }, "onoff"},
        {"auto basis", [&] { return on(m.mnuAutoTime) + on(m.mnuAutoPoints); }, "onoff"},
        {"auto actions", [&] { return on(m.mnuAutoSave) + on(m.mnuAutoSnap) + on(m.mnuAutoPrint); }, "offoffoff"},
        {"macro options",
         [&] { return on(m.mnuUseDefault) + on(m.mnuUseA) + on(m.mnuMacTimed) + on(m.mnuMacReset) + on(m.mnuMacClick); },
         "offoffoffoffoff"},
        {"macro timer", [&] { return QString(macroTimer().isActive() ? "running" : "stopped"); }, "stopped"},
        {"other menus", [&] { return on(m.mnuErrT) + on(m.mnuUseMsgs) + on(m.mnuShowRedrawing) + on(m.mnuForm); },
         "offoffoffoff"},
        {"display menus", [&] { return on(m.mnuGrid) + on(m.mnuSquareDig) + on(m.mnuPlayWav) + on(m.mnuTimeStamp); },
         "onononon"},
        {"pages", [&] { return on(m.mnuDraw0) + on(m.mnuView0) + QString(pages().drawPage == pages().PicData ? "PicData" : "?"); },
         "ononPicData"},
        {"ChanSpan", [&] { return text(g.chan.ChanSpan[3]); }, "1"},
        {"ChanOffset", [&] { return text(g.chan.ChanOffset[3]); }, "0"},
        {"AinMax", [&] { return text(g.chan.AinMax[3]); }, "?"},
        {"MathVars", [&] { return text(g.MathVars[5].read()) + QString::number(g.MathVarCount); }, "0"},
        {"DataVal", [&] { return text(g.DataVal[4].read()); }, "0"},
        {"DrawCount", [&] { return QString::number(g.drawings.DrawCount); }, "0"},
        {"macCall", [&] { return session().macCall; }, ""},
        {"pntrVal", [&] { return numberText(session().pntrVal); }, "0"},
        {"historyMode", [&] { return QString::number(session().historyMode); }, "0"},
        {"BIMG", [&] { return p.BIMG.withOrigin().value; }, ""},
        {"reference points",
         [&] {
             // The four reference coordinates are joined into one string. Together they must read
             // "002020", so coorX2 = 5 from spoil() is undone.
             return text(p.coorX1.read()) + text(p.coorY1.read()) + text(p.coorX2.read()) + text(p.coorY2.read());
         },
         "002020"},
        {"auto save title", [&] { return o.txtAuotSaveTitle->text() + on(m.mnuAutoSave); }, "ASaveoff"},
        {"append date", [&] { return QString(o.chkAppendDT->isChecked() ? "on" : "off"); }, "on"},
        {"title box", [&] { return o.txtTitle->text(); }, "Untitled"},
        {"queue size", [&] { return o.txtBuffer->text(); }, "3000"},
        {"baud position", [&] { return QString::number(o.cboBaud->currentIndex()); }, "5"},
        {"data format", [&] { return QString(o.optACSII->isChecked() ? "ASCII" : "other") + o.txtParseChar->text(); },
         "ASCII,"},
        {"bytes caption", [&] { return m.mnuSetBytes->text(); }, "Number of Bytes ( 1)"},
        {"panel Plot", [&] { return panel("Plot"); }, "T F 0"},
        {"panel logging", [&] { return panel("logging"); }, "-T"},
        {"panel Display", [&] { return panel("Display"); }, "GDARS V0 D0"},
        {"plot title", [&] { return p.plotTitle.read(); }, "Untitled"},
        {"caption", [&] { return m.windowTitle(); }, "Untitled   "},
        {"queued texts", [&] { return queue(); }, "!MACR .RESET\r\n"},
    };
    // Every row is checked even after one fails, and the row's label is streamed into the failure
    // message to name the setting.
    for (const Default& row : table) EXPECT_EQ(row.actual(), row.expected) << row.what;
}

// A new plot after a logarithmic one comes out on the linear scale with the
// linear defaults, not corrected to decades.
TEST_F(NewPlotTest, AfterALogarithmicPlotTheDefaultSpanIsLinear) {
    // Raises AMax to 100 while the log scale is on. This is the span the log scale should find
    // again later.
    run("!LOGY ON\n!AMAX 100");
    ASSERT_TRUE(Plot().logY);
    newplot();
    EXPECT_FALSE(Plot().logY);
    EXPECT_FALSE(options().chkLogY->isChecked());
    EXPECT_EQ(Plot().AMin.toNumber(), 0);
    EXPECT_EQ(Plot().AMax.toNumber(), 250);
    // The next switch to the logarithmic scale finds the span it left.
    run("!LOGY ON");
    // The linear default of 250 did not overwrite the logarithmic span: switching back gives the
    // 100 set before the new plot.
    EXPECT_EQ(Plot().AMax.toNumber(), 100);
}

TEST_F(NewPlotTest, AfterRealTimeTheTimeLabelIsTheUnit) {
    // After real time, the new plot must bring the time label back to the unit and untick the real
    // time menu.
    run("!RTIM ON");
    newplot();
    EXPECT_EQ(Plot().Tunits.withOrigin().value, "Seconds");
    EXPECT_FALSE(main().mnuRealTime->isChecked());
}

// Each case gives the bracecheck flag, the start-up parameters and the text the queue must begin
// with. The macro file "Demo.ZmC" is queued as "Demo".
TEST_F(NewPlotTest, TheDefaultMacroGoesBeforeWhatWaits) {
    struct Case {
        bool framed;
        QString params;
        QString front;
    } cases[] = {
        {false, "5", "!MACR Demo,5\r"},
        {false, "", "!MACR Demo\r"},
        {true, "5", "{!MACR Demo,5}\r"},
        // A "(;)" at the end would carry the call on into the waiting data.
        {false, "5(;)", "!MACR Demo,5\r1,2,3\r"},
        {true, "5(;)", "{!MACR Demo,5}\r1,2,3\r"},
    };
    // The cases share one fixture. Each round sets every input again and replaces the waiting text
    // with setText, so a round only sees its own queue.
    for (const Case& c : cases) {
        frmMain& m = main();
        m.mnuNewPStartup->setChecked(true);
        session().StartUpMac = "Demo.ZmC";
        session().startUpParams = KeptText{c.params};
        session().bracecheck = toFlag(c.framed);
        session().rawdatain.setText("1,2,3\r!MACR .more\r");
        newplot();
        // The macro call must stand in front of the waiting text, and the waiting text must still
        // end the queue unchanged.
        EXPECT_TRUE(queue().startsWith(c.front)) << testsupport::visible(queue()).toStdString();
        EXPECT_TRUE(queue().endsWith("1,2,3\r!MACR .more\r")) << testsupport::visible(queue()).toStdString();
    }
}

// Analog values reach the plot as sent once a new plot has set the channel
// multipliers.
TEST_F(NewPlotTest, PlottedValuesKeepTheirScale) {
    // One data line of three values with plotting on. Slot 1 must hold the second value, 2,
    // unscaled.
    run("!PLOT ON\n1,2,3");
    EXPECT_EQ(G().chan.AinVal[1].toNumber(), 2);
    EXPECT_EQ(store().DatPointer, 3);
}

// What a new plot reads back from the stored settings reaches the fields
// and is put to use: the store is sized from it and data lines are parsed
// with it.
TEST_F(NewPlotTest, TakesTheStoredSettings) {
    const std::pair<const char*, const char*> keys[] = {
        {"PARSE", "true"}, {"PCHAR", ";"}, {"CKSUM", "0"}, {"NUMBYTES", "4"}, {"FLUSH", "0"},
        {"Baud", "7"},     {"Bits", "9"},  {"Queue", "5000"}, {"DTR", "0"},    {"RTS", "1"}, {"DPNTS", "2000"},
    };
    // Every key is written to the "Settings" section before newplot(), which reads these stored
    // values back into the fields.
    for (const auto& [key, value] : keys) saveSetting(appSettingsName(), "Settings", key, value);
    // Bits is stored as 9, so selection 2 is set first to see whether it survives the stored
    // value.
    settings().cboBits.set(2);
    newplot();
    const Settings& s = settings();
    EXPECT_TRUE(s.optParse() && s.mnuSpecialParse());
    EXPECT_EQ(s.txtParseChar(), ";");
    EXPECT_FALSE(s.chkUseChecksum() || s.mnuUseChecksum() || s.mnuCircBuffer());
    EXPECT_EQ(s.txtBinNum(), "4");
    EXPECT_EQ(session().lenBinary, 4);
    EXPECT_EQ(s.cboBaud(), 7);
    EXPECT_EQ(s.cboBits(), 2); // past the list's end: the selection stays
    EXPECT_EQ(options().txtBuffer->text(), "5000");
    EXPECT_EQ(s.chkDTR(), 0);
    EXPECT_EQ(s.chkRts(), 1);
    EXPECT_EQ(options().txtMaxDataPoints->text(), "2000");
    // The stored DPNTS of 2000 must reach the options box, the plot's limit and the store's actual
    // size alike.
    EXPECT_EQ(Plot().MaxPoints, 2000);
    EXPECT_EQ(store().MaxPoints(), 2000);

    // Fields now split on ";" because PCHAR was stored as ";" with PARSE true.
    run("!PLOT ON\n1;2;3");
    EXPECT_EQ(G().chan.AinVal[1].toNumber(), 2);
    EXPECT_EQ(store().DatPointer, 3);
}

// With nothing stored, the point limit and the store's size are one number,
// at start-up (500) and after a new plot (1500): old points are flushed when
// the store is full, not before.
TEST_F(NewPlotTest, FreshLimitIsTheStoreSize) {
    // Before any new plot, the start-up limit of 500 already matches the store.
    EXPECT_EQ(options().txtMaxDataPoints->text(), "500");
    EXPECT_EQ(Plot().MaxPoints, 500);
    EXPECT_EQ(store().MaxPoints(), 500);
    newplot();
    EXPECT_EQ(options().txtMaxDataPoints->text(), "1500");
    EXPECT_EQ(Plot().MaxPoints, 1500);
    EXPECT_EQ(store().MaxPoints(), 1500);
    ASSERT_TRUE(settings().mnuCircBuffer());
    // With the queue at 8000, all 1499 lines are taken in one run() instead of being cut at the
    // default size.
    settings().txtBuffer.set("8000"); // the whole burst queued at once
    // 1499 lines of "5" leave the store one point short of its 1500, so no flush may have happened
    // yet.
    run("!PLOT ON\n" + QStringList(1499, "5").join('\n'));
    EXPECT_EQ(store().DatPointer, 1499);
    // The 1500th point fills the store, and the flush happens only now.
    run("5");
    EXPECT_EQ(store().DatPointer, 1126); // three quarters of the full store kept
}

} // namespace

namespace {

// The background picture goes with the new plot, however it was set: the
// configuration window's picture box, which its colour "Set" applies, goes too.
TEST_F(NewPlotTest, TheBackgroundPictureGoes) {
    // The picture is set three ways: by the ! and ~ forms of BIMG, and by PIMG with a placement
    // before the file name. Each way must be cleared by the new plot.
    for (const QString line : {"!BIMG back.jpg", "~BIMG back.jpg", "!PIMG 1,2,3,4,back.jpg"}) {
        run(line);
        // Stops the round if the line did not set a picture, since the checks after newplot()
        // would then pass trivially.
        ASSERT_FALSE(Plot().BIMG.withOrigin().value.isEmpty()) << line.toStdString();
        newplot();
        EXPECT_EQ(Plot().BIMG.withOrigin().value, QString()) << line.toStdString();
        EXPECT_EQ(options().txtPlotImage->text(), QString()) << line.toStdString();
        // Clicking the colour "Set" applies the options picture box. Since that box is now empty,
        // the picture must not come back.
        options().cmdColorSet->click();
        EXPECT_EQ(Plot().BIMG.withOrigin().value, QString()) << line.toStdString();
    }
}

} // namespace
