/*
 * Tests the colour and channel instructions (COLR, ACLR, AMTH, AMUL, ASHW, SQRD, ASET, DSET, AWTH,
 * AMSK, FONT, CCLR) and the loading of custom colours from the settings store. The fixture's run()
 * calls a handler straight from the instruction table and counts the log entries it adds as
 * faults. The tests then compare the plot state, the channel tables and the options form's boxes,
 * which must change together or not at all. A final test sends the same instructions through the
 * queue.
 */
#include "InterpreterFixture.h"
#include "interpreter/Instructions.h"
#include "objects/CustomColors.h"
#include "platform/SettingsStore.h"
#include "plot/Page.h"
#include "core/PlotState.h"
#include "shared/Colors.h"
#include "windows/ColorBox.h"
#include "windows/frmOptions.h"

namespace {

class ChannelInstructions : public InterpreterFixture {
protected:
    // Runs one handler as the dispatch does and returns the faults it reported.
    int run(const QString& code, const QString& P) {
        const int before = int(logged().size());
        const InstructionHandler* handler = findInstruction(code);
        EXPECT_NE(handler, nullptr) << code.toStdString();
        if (handler) (*handler)(Instruction{code, P, "!" + code + P + "\r"});
        return int(logged().size()) - before;
    }
    frmOptions& opt() { return OptionsForm(); }
    // The per-channel tables read and written by ACLR, AMTH and ASET.
    ChannelTables& chan() { return G().chan; }
};

// Maps a palette index to its colour through kPalette.
ColorValue palette(int i) { return kPalette[size_t(i)]; }

TEST_F(ChannelInstructions, ColrSetsBoxAndValueOfEachLetterGiven) {
    struct Case { const char* P; ColorValue grid; ColorValue analog; int faults; };
    const ColorValue g0 = Plot().GridColor, a0 = Plot().AnalogColor;
    // A letter is followed by a palette index. Lower case is accepted. " G1 2" reads as index 12.
    // A blank after the letter, or a hex value, is ignored without a report. G16 is out of range
    // and gives two faults, while a valid letter on the same line still applies.
    const Case cases[] = {
        {" G2 A4", palette(2), palette(4), 0},
        {" g2", palette(2), a0, 0},
        {" G1 2", palette(12), a0, 0},
        {" G 2", g0, a0, 0},
        {" G&H00FF00", g0, a0, 0},
        {" G16", g0, a0, 2},
        {" G16 A4", g0, palette(4), 2},
        {" A4 D12", g0, palette(4), 0},
    };
    for (const Case& c : cases) {
        // The plot state and both boxes are reset before each case, so that an unchanged colour is
        // a real result.
        Plot().GridColor = g0;
        Plot().AnalogColor = a0;
        opt().picColorGrid->setBackColor(g0);
        opt().PicColorAnalog[0]->setBackColor(a0);
        EXPECT_EQ(run("COLR", c.P), c.faults) << c.P;
        EXPECT_EQ(Plot().GridColor, c.grid) << c.P;
        EXPECT_EQ(opt().picColorGrid->BackColor(), c.grid) << c.P;
        EXPECT_EQ(Plot().AnalogColor, c.analog) << c.P;
        EXPECT_EQ(opt().PicColorAnalog[0]->BackColor(), c.analog) << c.P;
    }
    // S sets the plot text colour, B the background and D the digital colour.
    run("COLR", " S3 B15 D12");
    EXPECT_EQ(Plot().PlotTextColor, palette(3));
    EXPECT_EQ(Plot().PlotBackColor, palette(15));
    EXPECT_EQ(Plot().DigitalColor, palette(12));
    EXPECT_EQ(opt().PicColorDigital->BackColor(), palette(12));
}

TEST_F(ChannelInstructions, AclrShortAndLongForms) {
    struct Case { const char* P; int ch; ColorValue box; Value stored; int faults; };
    // A palette index is stored as the colour number it names (255 for index 12). A hex colour or
    // a padded number is stored as the text given. No colour field gives index 0. A refused colour
    // leaves the box unchanged.
    const Case cases[] = {
        {" 3,12", 3, palette(12), Value(255.0), 0},
        {" 3,&H00FF00", 3, 65280, Value("&H00FF00"), 0},
        {" 3", 3, palette(0), Value(0.0), 0},
        {" 3, 65280 ", 3, 65280, Value(" 65280 "), 0},
        {" 3,&HFF", 3, palette(3), Value(), 2},       // four characters: index 255
        {" 3,green", 3, palette(3), Value("green"), 1},
    };
    for (const Case& c : cases) {
        opt().PicColorAnalog[3]->setBackColor(palette(3));
        chan().ChanColor[3] = Value();
        EXPECT_EQ(run("ACLR", c.P), c.faults) << c.P;
        EXPECT_EQ(opt().PicColorAnalog[size_t(c.ch)]->BackColor(), c.box) << c.P;
        EXPECT_EQ(chan().ChanColor[3].kind(), c.stored.kind()) << c.P;
        EXPECT_EQ(chan().ChanColor[3].toText(), c.stored.toText()) << c.P;
    }
    EXPECT_EQ(run("ACLR", " 10,12"), 1);  // no box for channel 10, but its colour is kept
    EXPECT_EQ(chan().ChanColor[10].toNumber(), 255);
    // Channels 11 and -1 are refused outright, with two faults each and nothing stored.
    EXPECT_EQ(run("ACLR", " 11,12"), 2);
    EXPECT_EQ(run("ACLR", " -1,12"), 2);
}

// AMTH takes channel, multiplier and offset, and writes both the channel tables and the options
// boxes.
TEST_F(ChannelInstructions, AmthSetsBoxesAndTables) {
    chan().ChanSpan[2] = 1;
    chan().ChanOffset[2] = 0;
    EXPECT_EQ(run("AMTH", " 2,2.5,-1"), 0);
    EXPECT_EQ(chan().ChanSpan[2].toNumber(), 2.5);
    EXPECT_EQ(chan().ChanOffset[2].toNumber(), -1);
    EXPECT_EQ(opt().txtAinSpan[2]->text(), "2.5");
    EXPECT_EQ(opt().txtAinOffset[2]->text(), "-1");

    EXPECT_EQ(run("AMTH", " 2, 2.50,3"), 0);
    EXPECT_EQ(opt().txtAinSpan[2]->text(), " 2.50");  // the box shows the field as written
    EXPECT_EQ(chan().ChanSpan[2].toNumber(), 2.5);

    // Channel 50 has a table entry, and the call succeeds with no fault even where no box exists.
    EXPECT_EQ(run("AMTH", " 50,2,0"), 0);
    EXPECT_EQ(chan().ChanSpan[50].toNumber(), 2);

    // Checks that the refused channel 101 writes nothing into the last entry, 100.
    const Value span100 = chan().ChanSpan[100];
    EXPECT_EQ(run("AMTH", " 101,1,0"), 2);
    EXPECT_EQ(chan().ChanSpan[100], span100);
}

// A missing or empty field keeps the earlier value, both in the table and in the box.
TEST_F(ChannelInstructions, AmthKeepsWhatIsLeftOut) {
    run("AMTH", " 2,2.5,-1");
    EXPECT_EQ(run("AMTH", " 2"), 0);
    EXPECT_EQ(chan().ChanSpan[2].toNumber(), 2.5);
    EXPECT_EQ(chan().ChanOffset[2].toNumber(), -1);
    EXPECT_EQ(opt().txtAinSpan[2]->text(), "2.5");
    run("AMTH", " 2,,4");
    EXPECT_EQ(chan().ChanSpan[2].toNumber(), 2.5);
    EXPECT_EQ(chan().ChanOffset[2].toNumber(), 4);
}

// A multiplier or offset beyond the numbers is refused with a report: taken
// as it reads, it would make every later value of the channel fail to draw
// and would be saved as a text that reads back as another number.
TEST_F(ChannelInstructions, ScaleBeyondTheNumbersIsRefused) {
    // 1e400 overflows a double. One bad field is refused on its own while the other is still
    // applied, as in the second case, where the span becomes 2. AMUL refuses with three faults and
    // leaves channel 0 and both of its boxes unchanged.
    struct Case { const char* code; const char* P; int ch; int faults; double span; double offset; };
    const Case cases[] = {
        {"AMTH", " 3,1e400,0", 3, 1, 1.5, 0},
        {"AMTH", " 3,2,-1e400", 3, 1, 2, -2},
        {"AMTH", " 60,-1e400,1e400", 60, 2, 1.5, -2},
        {"AMUL", " 1e400", 0, 3, 1.5, -2},
    };
    for (const Case& c : cases) {
        const auto ch = size_t(c.ch);
        chan().ChanSpan[ch] = 1.5;
        chan().ChanOffset[ch] = -2;
        opt().txtMult->setText("1");
        opt().txtAinSpan[0]->setText("1");
        EXPECT_EQ(run(c.code, c.P), c.faults) << c.P;
        EXPECT_EQ(chan().ChanSpan[ch].toNumber(), c.span) << c.P;
        EXPECT_EQ(chan().ChanOffset[ch].toNumber(), c.offset) << c.P;
    }
    EXPECT_EQ(opt().txtMult->text(), "1");
    EXPECT_EQ(opt().txtAinSpan[0]->text(), "1");
}

TEST_F(ChannelInstructions, AshwAndSqrdSwitches) {
    struct Case { const char* P; bool shown; };
    // ASHW accepts ON in any case, or 1 with blanks around it. "1.0", "yes" and a missing field
    // all switch the channel off.
    const Case cases[] = {{" 4,ON", true}, {" 4,on", true}, {" 4,1", true}, {" 4, 1 ", true},
                          {" 4,1.0", false}, {" 4,yes", false}, {" 4", false}};
    for (const Case& c : cases) {
        opt().chkShowAnalog[4]->setChecked(!c.shown);
        EXPECT_EQ(run("ASHW", c.P), 0) << c.P;
        EXPECT_EQ(opt().chkShowAnalog[4]->isChecked(), c.shown) << c.P;
        EXPECT_EQ(Plot().showChannel[4], c.shown) << c.P;
    }
    // Channel 10 has no show box, so it is refused with one fault.
    EXPECT_EQ(run("ASHW", " 10,1"), 1);

    struct Sw { const char* P; bool on; };
    // SQRD accepts MONO, 1 and "1.0" as on, and OFF, 0 or nothing as off. Unlike ASHW, it takes
    // "1.0" as on.
    for (const Sw& s : {Sw{" MONO", true}, Sw{" 1", true}, Sw{" 1.0", true}, Sw{" OFF", false}, Sw{" 0", false},
                        Sw{"", false}}) {
        run("SQRD", s.P);
        EXPECT_EQ(main().mnuSquareDig->isChecked(), s.on) << s.P;
        EXPECT_EQ(Plot().squareDigital, s.on) << s.P;
    }
}

TEST_F(ChannelInstructions, ValuesWidthsMaskAndFont) {
    // The value is kept as trimmed text, not as a number. Channel 100 is refused with one fault.
    EXPECT_EQ(run("ASET", " 5, 3.25 "), 0);
    EXPECT_EQ(chan().AinVal[5].kind(), Value::Kind::Text);
    EXPECT_EQ(chan().AinVal[5].toText(), "3.25");
    EXPECT_EQ(run("ASET", " 100,1"), 1);

    run("DSET", " 1011,5");
    EXPECT_EQ(session().lastDigital.read(), "1011");

    struct W { const char* P; double width; QString shown; };
    // The width is kept as given, while the combo box shows it rounded ("3" for 2.6). A width of
    // 12 leaves the box empty.
    for (const W& w : {W{" 3", 3, "3"}, W{" 2.6", 2.6, "3"}, W{" 12", 12, ""}}) {
        EXPECT_EQ(run("AWTH", w.P), 0) << w.P;
        EXPECT_EQ(Plot().AnalogWidth, w.width) << w.P;
        EXPECT_EQ(opt().cboAWidth->currentText(), w.shown) << w.P;
    }
    // A width of 0 is refused, and the earlier 12 stays.
    EXPECT_EQ(run("AWTH", " 0"), 1);
    EXPECT_EQ(Plot().AnalogWidth, 12);

    // AMUL sets channel 0's multiplier and both of its boxes, but not Plot().AMul.
    const Value amul = Plot().AMul;
    run("AMUL", " 2");
    EXPECT_EQ(chan().ChanSpan[0].toNumber(), 2);
    EXPECT_EQ(opt().txtAinSpan[0]->text(), "2");
    EXPECT_EQ(opt().txtMult->text(), "2");
    EXPECT_EQ(Plot().AMul, amul);

    run("AMSK", " 0.00 ");
    EXPECT_EQ(session().analogMask.withOrigin().value, "0.00");

    EXPECT_EQ(run("FONT", "  Courier New "), 0);
}

// CCLR changes the custom colour in memory only. color_0 stays unwritten in the settings store,
// while other entries are still read from it.
TEST_F(ChannelInstructions, CclrSetsACustomColourWithoutStoringIt) {
    saveSetting(appSettingsName(), "Settings", "color_1", "255");
    EXPECT_EQ(run("CCLR", " 0,12"), 0);
    EXPECT_EQ(customColor(0), palette(12));
    EXPECT_EQ(customColor(1), 255u);        // the others come from the settings store
    EXPECT_EQ(customColor(2), palette(15)); // white when never stored
    EXPECT_TRUE(getSetting(appSettingsName(), "Settings", "color_0").isEmpty());
    EXPECT_EQ(run("CCLR", " 3,&H00FF00"), 0);
    EXPECT_EQ(customColor(3), 65280u);
    // Entry 16 and palette index 20 are each refused with one fault.
    EXPECT_EQ(run("CCLR", " 16,1"), 1);
    EXPECT_EQ(run("CCLR", " 4,20"), 1);
}

// A stored number no colour box can show is reported and gives the colour
// a missing key gives.
TEST_F(ChannelInstructions, StoredCustomColourOutOfRangeIsWhiteWithAReport) {
    const char* const bad[] = {"1e300", "-1e300", "1e999", "-1", "16777216"};
    for (int n = 0; n < 5; ++n) saveSetting(appSettingsName(), "Settings", "color_" + QString::number(n), bad[n]);
    saveSetting(appSettingsName(), "Settings", "color_5", "abc"); // no number: 0, as it always read
    // Drops the loaded colours, so that the next customColor call reads the store again.
    unloadCustomColors();
    // Each out-of-range number gives white and one report. "abc" gives 0 with no report, which
    // makes five reports in all.
    for (int n = 0; n < 5; ++n) EXPECT_EQ(customColor(n), palette(15)) << bad[n];
    EXPECT_EQ(customColor(5), 0u);
    EXPECT_EQ(logged().filter("Invalid property value: color_").size(), 5) << logged().join('\n').toStdString();
}

// The same instructions fed as queue lines give the same results. 32768 and 128 are the colour
// numbers for G2 and A4.
TEST_F(ChannelInstructions, ThroughTheQueue) {
    feed("!COLR G2 A4\r!ACLR 3,&H00FF00\r!AMTH 2,2.5,-1\r");
    EXPECT_EQ(Plot().GridColor, 32768u);
    EXPECT_EQ(Plot().AnalogColor, 128u);
    EXPECT_EQ(opt().PicColorAnalog[3]->BackColor(), 65280u);
    EXPECT_EQ(chan().ChanSpan[2].toNumber(), 2.5);
    EXPECT_EQ(chan().ChanOffset[2].toNumber(), -1);
    const ColorValue grid = Plot().GridColor;
    const int before = int(logged().size());
    feed("!COLR G16\r!AMTH 101,1,0\r");
    EXPECT_EQ(Plot().GridColor, grid);
    // G16 adds two faults and AMTH 101 adds two more, which makes four.
    EXPECT_EQ(int(logged().size()) - before, 4);
}

} // namespace
