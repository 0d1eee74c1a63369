/*
 * Tests BuildData, which turns a ConfigBlockInput into the settings block of a macro or plot file:
 * CRLF-ended "!" instructions, with "'" comment lines when comments are on. The tests compare
 * whole default blocks, the options group between the head and "!SPAN", the table lines after
 * "!DISP", the copy line that paging adds, and where the point limit is written.
 */
#include "documents/ConfigBlock.h"
#include <gtest/gtest.h>

namespace {
// The text is taken by value, so replacing "⏎" with CRLF leaves the caller's string untouched.
QString lines(QString text) { return text.replace("⏎", "\r\n"); }
// The lines of the options group, for a macro file with comments off.
QString optionLines(ConfigBlockInput in) {
    // With comments and new plot off, the block starts right at the head. What lies between the
    // head and "\r\n!SPAN" is then the options group.
    in.comments = in.newPlot = false;
    const QString block = BuildData(in).text;
    const QString head = "'Set as default macro\r\n!DEFM (ME)";
    return block.mid(head.size(), block.indexOf("\r\n!SPAN") - head.size());
}
} // namespace

// A plot file's expected block has no !NEWP, !TITL or !PORT line even though a title and savePort
// are set here.
TEST(ConfigBlock, PlotFileBlockWithDefaults) {
    ConfigBlockInput in;
    in.savingPlot = true;
    in.comments = true;
    in.title = {"Run 4"};
    in.savePort = true;
    in.connect = true;
    EXPECT_EQ(BuildData(in).text,
              lines("'Set as default macro⏎!DEFM (ME)⏎' Set analog span⏎!SPAN  0, 100⏎' Set max time⏎!TMAX 60⏎"
                    "' Set display information⏎!DISP D9 G8 A12 S0 B15⏎' Save data values (if not default)⏎⏎"
                    "' Set individual channel colors⏎⏎' Scale and offset individual channels⏎⏎"
                    "' Set inactive analog channels channels⏎⏎"));
    in.comments = false;
    EXPECT_EQ(BuildData(in).text, lines("'Set as default macro⏎!DEFM (ME)⏎!SPAN  0, 100⏎!TMAX 60⏎!DISP D9 G8 A12 S0 B15⏎⏎⏎⏎⏎"));
}

TEST(ConfigBlock, FreshMacroStart) {
    ConfigBlockInput in;
    EXPECT_TRUE(BuildData(in).text.startsWith(
        "'Set as default macro\r\n!DEFM (ME)\r\n' Start a new plot\r\n!NEWP\r\n' Title plot\r\n!TITL \r\n"
        "' Set number of samples\r\n!PNTS 500\r\n' Set analog span"));
}

TEST(ConfigBlock, OptionLines) {
    struct Case {
        const char* what;
        ConfigBlockInput in;
        QString want;
    };
    // In "files", the title and queue size come out trimmed, and macInterval 2500 is written as
    // "!INTT  2.5". In "sections", a blank defSection gives "!DEFM (ME)", and a timer section
    // gives "!USET ON".
    ConfigBlockInput serial;
    serial.savePort = true;
    ConfigBlockInput tcp;
    tcp.savePort = tcp.microEcho = true;
    tcp.serial = false;
    tcp.host = {"127.0.0.1"};
    tcp.port = {"9001"};
    ConfigBlockInput files;
    files.title = {"  Run 4 "};
    files.appendDT = false;
    files.datFile = {"d.txt"};
    files.queueSize = {" 3000"};
    files.macInterval = 2500;
    ConfigBlockInput sections;
    sections.timerSection = "x";
    sections.defSection = "  ";
    const Case cases[] = {
        {"serial", serial, "⏎!PORT 1,9600,8,N,1,3000, 1, 0, 0⏎!ECHO OFF⏎!TITL "},
        {"tcp, no password", tcp, "⏎!PORT TCP,127.0.0.1,9001,⏎!ECHO ON⏎!TITL "},
        {"files", files, "⏎!TITL Run 4⏎!INTT  2.5⏎!NAMD d.txt⏎!APDT OFF⏎!QSIZ 3000"},
        {"sections", sections, "⏎!TITL ⏎!DEFM (ME)⏎!USET ON"},
    };
    for (const Case& c : cases) EXPECT_EQ(optionLines(c.in), lines(c.want)) << c.what;
}

// DataVal "0" and "0.0" are left out, while "abc" and "2.5" are written. A palette colour is
// written as its index 12, and an RGB colour as "&H563412", with its bytes in reverse order. Span
// "1.0" is left out, but span 2 with offset -1 gives an AMTH line.
TEST(ConfigBlock, TableLines) {
    ConfigBlockInput in;
    in.savingPlot = true;
    in.comments = false;
    in.DataLabel[0] = {"Temp"};
    in.DataVal[0] = {"0"};
    in.DataVal[5] = {"abc"};
    in.DataVal[6] = {"0.0"};
    in.DataVal[7] = {"2.5"};
    in.ChanColor[3] = kPalette[12];
    in.ChanColor[4] = rgbColor(0x12, 0x34, 0x56);
    in.ChanSpan[2] = QString("1.0");
    in.ChanSpan[11] = 2;
    in.ChanOffset[11] = -1;
    in.showChannel[9] = false;
    in.AnalogWidth = 3;
    const QString block = BuildData(in).text;
    const QString tail = block.mid(block.indexOf("!DISP"));
    EXPECT_EQ(tail, lines("!DISP D9 G8 A12 S0 B15⏎⏎!LBLD 0,Temp⏎!SETD 5,abc⏎!SETD 7,2.5⏎⏎!AWTH  3⏎"
                          "!ACLR  3, 12⏎!ACLR  4,&H563412⏎⏎!AMTH  11,2,-1⏎⏎!ASHW  9,0⏎⏎"));
}

// BuildData changes its input, so building twice checks that "~CPY0" is added only once.
TEST(ConfigBlock, PagingAddsTheCopyLineOnce) {
    ConfigBlockInput in;
    in.paging = true;
    in.defSection = "!BEEP";
    BuildData(in);
    BuildData(in);
    EXPECT_EQ(in.defSection, "!BEEP\r\n~CPY0\r\n");
    ConfigBlockInput saving;
    saving.paging = saving.savingPlot = true;
    BuildData(saving);
    EXPECT_EQ(saving.defSection, "");
}

// The point limit is left out only where nothing between it and the block
// changes it: a macro that starts a new plot sets it, whatever it is. A macro
// sets it before the time axis, which the reset it makes moves back to 0.
TEST(ConfigBlock, PointLimitLine) {
    struct Case {
        bool newPlot, savingPlot;
        int points;
        bool written;
    };
    for (const Case c : {Case{true, false, 500, true}, Case{false, false, 500, false}, Case{true, true, 500, false},
                         Case{false, true, 2000, true}}) {
        ConfigBlockInput in;
        in.newPlot = c.newPlot;
        in.savingPlot = c.savingPlot;
        in.MaxPoints = c.points;
        const QString block = BuildData(in).text;
        // The CRLF on both sides keeps "!PNTS 500" from matching within "!PNTS 5000".
        const qsizetype points = block.indexOf("\r\n!PNTS " + QString::number(c.points) + "\r\n");
        EXPECT_EQ(points >= 0, c.written) << c.newPlot << c.savingPlot << c.points;
        if (points >= 0) {
            EXPECT_EQ(points < block.indexOf("\r\n!TMAX "), !c.savingPlot) << c.points;
        }
    }
}
