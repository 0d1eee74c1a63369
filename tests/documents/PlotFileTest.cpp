#include "documents/PlotFile.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
PlotFileContent content() {
    PlotFileContent c;
    c.configBlock = {"'Set as default macro\r\n!DEFM (ME)\r\n!TITL say \"hi\""};
    c.drawList = {{"@LINE 0,0,10,10 "}};
    c.messages = {{"6/30/2024 14:05:09, 12.34,Pump started"}};
    c.startDate = 46000.25;
    return c;
}
} // namespace

TEST(PlotFile, WritesTheSectionsAndReadsThemBack) {
    PointStore store;
    store.reset(500);
    store.write({"D", "s1", 0.5, "%0101", 0});
    store.write({"AL", "s2", 1, "^TEXT 1,1,a \"b\", c", 0});
    const QString file = plotFileText(content(), store, nullptr).text;
    EXPECT_TRUE(file.startsWith("\"Ver 1.0\"\r\n\"'Set as default macro\r\n!DEFM (ME)\r\n!TITL say \"\"hi\"\"\"\r\n"
                                "\"@LINE 0,0,10,10 \"\r\n\r\n\"MSG:6/30/2024 14:05:09, 12.34,Pump started\"\r\n"
                                "STARTDATA:\r\n46000.25\r\n2\r\n"));
    EXPECT_EQ(file.count("\r\n") - file.left(file.indexOf("STARTDATA:")).count("\r\n"), 3 + 3);

    PlotFileRead read;
    QString error;
    ASSERT_TRUE(readPlotFile(file, read, error)) << error.toStdString();
    EXPECT_EQ(read.queued, "'Set as default macro\r!DEFM (ME)\r!TITL say \"hi\"\r@LINE 0,0,10,10\r\r");
    EXPECT_EQ(read.messages, QStringList{"6/30/2024 14:05:09, 12.34,Pump started"});
    EXPECT_EQ(read.startDate, 46000.25);
    EXPECT_EQ(read.count, 2);
    ASSERT_EQ(read.records.size(), 3u);
    EXPECT_EQ(read.records[0].kind, "D  ");
    EXPECT_EQ(read.records[1].text, "^TEXT 1,1,a \"b\", c");
    EXPECT_EQ(read.records[1].stamp, "s2");
    EXPECT_EQ(read.records[2].kind, "   ");
}

// A file cut before its data, or before its count, is refused as one cut
// short within its points is.
TEST(PlotFile, RefusesAFileCutBeforeItsData) {
    const QString text = "\"Ver 1.0\"\r\n\"!TMAX 60\"\r\n\"MSG:hello\"\r\n";
    const QString cut = "The plot file is cut short and was not opened";
    for (const QString& file : {text, text + "STARTDATA:\r\n", text + "STARTDATA:\r\n46000\r\n",
                                text + "STARTDATA:\r\n46000\r\n2\r\n\"D  \",\"\",0,\"%1\",0\r\n"}) {
        PlotFileRead read;
        QString error;
        EXPECT_FALSE(readPlotFile(file, read, error)) << file.toStdString();
        EXPECT_EQ(error, cut) << file.toStdString();
    }
    PlotFileRead read;
    QString error;
    ASSERT_TRUE(readPlotFile(text + "STARTDATA:\r\n46000\r\n0\r\n\r\n", read, error)) << error.toStdString();
    EXPECT_EQ(read.queued, "!TMAX 60\r");
    EXPECT_EQ(read.messages, QStringList{"hello"});
    EXPECT_EQ(read.count, 0);
}

TEST(PlotFile, RefusesAnUnusableCount) {
    const QString head = "\"Ver 1.0\"\r\nSTARTDATA:\r\n1\r\n";
    const QString record = "\"D  \",\"\",0,\"%1\",0\r\n";
    const std::pair<QString, bool> cases[] = {
        {head + "-1\r\n" + record, false},
        {head + "10000001\r\n" + record, false},
        {head + "x\r\n" + record, false},
        {head + "5\r\n" + record + record, false},
        {head + "1\r\n" + record + record, true},
        {head + "0\r\n" + record, true},
    };
    for (const auto& [file, usable] : cases) {
        PlotFileRead read;
        QString error;
        EXPECT_EQ(readPlotFile(file, read, error), usable) << file.toStdString();
        EXPECT_EQ(error.isEmpty(), usable);
    }
    // Only the start of a count that runs on is shown.
    PlotFileRead read;
    QString error;
    EXPECT_FALSE(readPlotFile(head + QString(100'000, 'x') + "\r\n" + record, read, error));
    EXPECT_EQ(error, "The plot file's point count is not usable: xxxxxxxxxxxxxxxxxxxx...");
}

TEST(PlotFile, DefaultMacroLinesBecomeComments) {
    QString queue = "!DEFM (ME)\r!defs x\r!Defm\r'!TMAX\r";
    disarmDefaults(queue);
    EXPECT_EQ(queue, "'!DEFM (ME)\r'!defs x\r'!Defm\r'!TMAX\r");
}

// A plot file's text runs only the settings and objects a saved plot holds
// (the object timers' texts and intervals among them).
TEST(PlotFile, LinesOtherThanPlotSettingsBecomeComments) {
    const struct {
        const char* line;
        bool runs;
    } cases[] = {
        {"' a comment", true},
        {"", true},
        {"@LINE 0,0,10,10 ", true},
        {"!SPAN  0, 100", true},
        {"!disp D9 G8 A12 S0 B15", true},
        {"  !SETD 5,abc", true},
        {"!POBJ oButton.b1=10.,80.,30.3,5.,Go,10", true},
        {"!POBJ b1.C=!MACR evil", true},
        {"!O plug.Load=data", true},
        {"!POBJ oTimer0.C=!MACR evil", true},
        {"!POBJ  oTImer0= 5", true},
        {"!MACR evil", false},
        {"!APPE /bin/sh", false},
        {"!NAMD ../../x", false},
        {"!PORT TCP,10.0.0.1,23,", false},
        {"!SAVP x", false},
        {"1,2,3", false},
        {"~CPY0", false},
    };
    for (const auto& c : cases) {
        QString queued = QString(c.line) + "\r!TMAX 60\r";
        QString first;
        const int refused = disarmForeignLines(queued, first);
        // The line as the interpreter takes it: the blanks in front go, and
        // an empty line is none.
        const QString taken = QString(c.line).remove(QRegularExpression("^ +"));
        EXPECT_EQ(refused, c.runs ? 0 : 1) << c.line;
        EXPECT_EQ(queued, (c.runs ? "" : "'") + taken + (taken.isEmpty() ? "" : "\r") + "!TMAX 60\r") << c.line;
        EXPECT_EQ(first, c.runs ? QString() : taken) << c.line;
    }
}

// A line the interpreter takes as several is judged piece by piece, each
// piece as it will run; the text comes back as exactly those pieces.
TEST(PlotFile, EachPieceOfALineIsJudgedAsItWillRun) {
    const struct {
        const char* text;
        const char* queued;
        const char* first; // the first piece not run; "" when all run
    } cases[] = {
        {"!TMAX 30(;)!WAIT 20\r", "!TMAX 30\r'!WAIT 20\r", "!WAIT 20"},
        {"!TMAX 30\t!USEB ON\r", "!TMAX 30\r'!USEB ON\r", "!USEB ON"},
        {"!TMAX 30\n!USEB ON\r", "!TMAX 30\r'!USEB ON\r", "!USEB ON"},
        {"  !TMAX 30(;)  !WAIT 20(;)'note\r", "!TMAX 30\r'!WAIT 20\r'note\r", "!WAIT 20"},
        // "(;)" at a line's end joins the next line to it: one piece.
        {"!TMAX 30(;)\r!WAIT 20\r", "!TMAX 30(ER)!WAIT 20\r", ""},
        {"!WAIT 20(;)\r!TMAX 30\r", "'!WAIT 20(ER)!TMAX 30\r", "!WAIT 20(ER)!TMAX 30"},
        // An object's action text keeps its "(;)" as its own line break...
        {"!POBJ b1.C=!BELL(;)!WAIT 20\r", "!POBJ b1.C=!BELL(;)!WAIT 20\r", ""},
        {"!o b1.C=!BELL(;)\r!WAIT 20\r", "!o b1.C=!BELL(ER)!WAIT 20\r", ""},
        // ... also at its end, where an empty line keeps it from taking the
        // next line once queued.
        {"!POBJ b1.C=!BELL(;)\t!WAIT 20\r", "!POBJ b1.C=!BELL(;)\r\r'!WAIT 20\r", "!WAIT 20"},
        // White space other than blanks is the character the line is classed by.
        {"\u2028!TMAX 30\r", "'\u2028!TMAX 30\r", "\u2028!TMAX 30"},
        {"\u00a0'note\r", "'\u00a0'note\r", "\u00a0'note"},
    };
    for (const auto& c : cases) {
        QString queued = QString::fromUtf8(c.text);
        QString first;
        const int refused = disarmForeignLines(queued, first);
        EXPECT_EQ(queued, QString::fromUtf8(c.queued)) << c.text;
        EXPECT_EQ(first, QString::fromUtf8(c.first)) << c.text;
        EXPECT_EQ(refused > 0, *c.first != 0) << c.text;
        // Taken again, the text stays as it is: the interpreter takes the same pieces.
        QString again = queued;
        disarmForeignLines(again, first);
        EXPECT_EQ(again, queued) << c.text;
    }
}
