/*
 * Tests the DISP instruction by calling its handler directly with a parameter text. Each case then
 * checks the fault count, the five layer menu marks, the matching PlotState display flags, and the
 * grid and background colours. The mark and flag strings use the same order, so one expected
 * string checks both. A last test sends the line through the queue instead.
 */
#include "InterpreterFixture.h"
#include "interpreter/Instructions.h"
#include "core/PlotState.h"
#include "shared/Colors.h"
#include "windows/ColorBox.h"
#include "windows/frmOptions.h"

namespace {

class DisplayInstruction : public InterpreterFixture {
protected:
    // Counts the log entries the call adds and returns that as the fault count. The instruction is
    // built from its code, its parameters and the whole line as it would arrive.
    int run(const QString& P) {
        const int before = int(logged().size());
        (*findInstruction("DISP"))(Instruction{"DISP", P, "!DISP" + P + "\r"});
        return int(logged().size()) - before;
    }
    // The five marks in the order G, A, S, D, R.
    QString marks() {
        QString m;
        for (QAction* a : {main().mnuGrid, main().mnuAnalog, main().mnuValues, main().mnuDigital, main().mnuDrawing})
            m += a->isChecked() ? '1' : '0';
        return m;
    }
    // Lists the PlotState flags in the same order as marks(), so a case can compare both against
    // one string.
    QString flags() {
        const PlotState& p = Plot();
        QString m;
        for (bool b : {p.displayGrid, p.displayAnalog, p.displayScales, p.displayDigital, p.displayDrawing})
            m += b ? '1' : '0';
        return m;
    }
};

TEST_F(DisplayInstruction, TokensSetTheLayersAndColours) {
    struct Case { const char* P; const char* marks; ColorValue grid; ColorValue back; int faults; };
    const ColorValue g0 = Plot().GridColor, b0 = Plot().PlotBackColor;
    const Case cases[] = {
        {"", "00000", g0, b0, 0},
        {" G A S D R", "11111", g0, b0, 0},
        {" G2", "10000", kPalette[2], b0, 0},
        {" B15", "00000", g0, kPalette[15], 0},
        {" g2 a s", "11100", kPalette[2], b0, 0},
        {" G&H0000FF", "10000", 255, b0, 0},
        {" GRID", "10001", g0, b0, 0},
        {" G16", "10000", g0, b0, 2},
        {"G2 A", "01000", g0, b0, 0},  // the first token needs its blank
    };
    // Only the colours are reset between cases. The layers are not, since each DISP rewrites all
    // five: "G2 A" after " G16" still gives 01000.
    for (const Case& c : cases) {
        Plot().GridColor = g0;
        Plot().PlotBackColor = b0;
        OptionsForm().picColorGrid->setBackColor(g0);
        EXPECT_EQ(run(c.P), c.faults) << c.P;
        EXPECT_EQ(marks(), c.marks) << c.P;
        EXPECT_EQ(flags(), c.marks) << c.P;
        EXPECT_EQ(Plot().GridColor, c.grid) << c.P;
        // The options form's grid swatch must follow GridColor.
        EXPECT_EQ(OptionsForm().picColorGrid->BackColor(), c.grid) << c.P;
        EXPECT_EQ(Plot().PlotBackColor, c.back) << c.P;
    }
}

TEST_F(DisplayInstruction, AnalogColourGoesToChannelZero) {
    run(" A4");
    EXPECT_EQ(Plot().AnalogColor, kPalette[4]);
    EXPECT_EQ(OptionsForm().PicColorAnalog[0]->BackColor(), kPalette[4]);
    EXPECT_TRUE(main().mnuAnalog->isChecked());
}

// "!DISP" with no tokens turns every layer off.
TEST_F(DisplayInstruction, ThroughTheQueue) {
    feed("!DISP GRID\r");
    EXPECT_EQ(marks(), "10001");
    feed("!DISP\r");
    EXPECT_EQ(marks(), "00000");
}

} // namespace
