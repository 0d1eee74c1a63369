#include "DataLinesFixture.h"
#include "drawing/DrawCall.h"
#include "drawing/DrawData.h"
#include "links/BinaryFrames.h"
#include "plot/Conversions.h"
#include "windows/ColorBox.h"
#include "windows/frmOptions.h"
#include "windows/frmValues.h"
#include <functional>

namespace {

class AnalogLineTest : public DataLinesFixture {
protected:
    // Kind, value and colour of the channel records from index from on, as
    // their texts give them: "A0,1,000000".
    QStringList channelRecords(int from = 0) {
        QStringList out;
        for (int i = from; i < store().DatPointer; ++i) {
            const QStringList f = store().text(i).trimmed().mid(6).split(',');
            out << store().kind(i) + ',' + f.value(3) + ',' + f.value(4);
        }
        return out;
    }
};

TEST_F(AnalogLineTest, EachOfTheFirstTenFieldsIsOneChannelRecord) {
    feed("1,2,3\r");
    EXPECT_EQ(channelRecords(), QStringList({"A0,1,000000", "A1,2,800000", "A2,3,008000"}));
    EXPECT_EQ(Plot().dataExtremes.max, 3);
    EXPECT_EQ(Plot().dataExtremes.min, 1);
    EXPECT_EQ(store().DatPointer, 3);

    chan().ChanSpan[1] = 2;
    chan().ChanOffset[1] = 0.5;
    OptionsForm().PicColorAnalog[1]->setBackColor(0x123456);
    feed("-4, 0.25\r");
    EXPECT_EQ(channelRecords(3), QStringList({"A0,-4,000000", "A1,1,123456"}));
    EXPECT_EQ(Plot().dataExtremes.max, 3);
    EXPECT_EQ(Plot().dataExtremes.min, -4);
}

// A drawing code after a data line finds the converted arguments and the
// colour of the line's last drawn segment, from the previous line's time.
TEST_F(AnalogLineTest, TheLastDrawnSegmentIsWhatTheNextDrawingCodeFinds) {
    clock_.advance(1);
    feed("1,2,3\r");
    const double first = session().lineTime;
    clock_.advance(1);
    feed("4,5,6\r");
    const auto& cvt = Plot().cvtArgs;
    EXPECT_EQ(cvt[1].toNumber(), first);
    EXPECT_EQ(cvt[2].toNumber(), yPlainValue(3));
    EXPECT_EQ(cvt[3].toNumber(), session().lineTime);
    EXPECT_EQ(cvt[4].toNumber(), yPlainValue(6));
    EXPECT_GT(session().lineTime, first);
    EXPECT_EQ(Plot().drawColor.toText(), "008000");
}

TEST_F(AnalogLineTest, ValuesAreWrittenAsGeneralNumberText) {
    struct Case { const char* field; const char* record; const char* logged; };
    const Case cases[] = {
        {"42", "42", "42"},
        {"007", "7", "7"},
        {"5.50", "5.5", "5.5"},
        {"-0", "0", "0"},
        {"0.5", "0.5", ".5"},
        {"-0.25", "-0.25", "-.25"},
        {"0.0001", "0.0001", ".0001"},
        {"0.00001", "1E-05", "1E-05"},
        {"1e3", "1000", "1000"},
        {"999999999999999", "999999999999999", "999999999999999"},
        {"1234567890123456", "1.23456789012346E+15", "1.23456789012346E+15"},
        {"0.1234567890123456", "0.123456789012346", ".123456789012346"},
    };
    main().mnuSavDat->setChecked(true);
    QStringList expectedRecords, expectedLog;
    for (const Case& c : cases) {
        feed(QString(c.field) + "\r");
        expectedRecords << QString("A0,%1,000000").arg(c.record);
        expectedLog << QString("0.000, ,%1").arg(c.logged);
    }
    EXPECT_EQ(channelRecords(), expectedRecords);
    EXPECT_EQ(dataLog(), expectedLog);
}

TEST_F(AnalogLineTest, ChannelRecordsAreStoredWithTheirKindAndChannel) {
    clock_.advance(2.5);
    feed("1,2,3\r");
    ASSERT_EQ(store().DatPointer, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(store().kind(i), QString("A%1").arg(i));
        EXPECT_EQ(store().chan(i), i + 1);
        EXPECT_EQ(store().time(i), 2.5);
        EXPECT_TRUE(store().text(i).startsWith("^LINE ")) << store().text(i).toStdString();
        EXPECT_TRUE(store().text(i).endsWith(' '));
        EXPECT_EQ(store().stamp(i), session().lineStamp + ".00");
    }
    EXPECT_EQ(chan().AinVal[2].toNumber(), 3);
}

// A line of the same second finds its stamp's place in the store as the
// last line left it; whatever moved the store's stamps or made another stamp
// in between is seen by the next line.
TEST_F(AnalogLineTest, EachLineStoresItsOwnStampWhateverCameBetween) {
    struct Step {
        const char* what;
        std::function<void()> before;
        const char* hundredths;
    };
    const Step steps[] = {
        {"first line", [] {}, ".00"},
        {"same second", [] {}, ".00"},
        {"store cleared, another stamp first",
         [this] {
             store().reset(1000);
             store().write({"D", "1/1/2000 00:00:00", 0, "x", 0});
         },
         ".00"},
        {"another stamp stored", [this] { store().write({"D", "1/1/2000 00:00:01", 0, "x", 0}); }, ".00"},
        {"store compacted", [this] { store().keepFrom(2, store().DatPointer - 2); store().DatPointer -= 2; }, ".00"},
        {"store cleared", [this] { store().reset(1000); }, ".00"},
        {"new second", [this] { clock_.advance(1); }, ".00"},
        {"same second again", [] {}, ".00"},
        {"new plot start", [] { Plot().plotStartTimer += 0.25; }, ".25"},
        {"same start again", [] {}, ".25"},
    };
    for (const Step& s : steps) {
        s.before();
        const int from = store().DatPointer;
        feed("1,2\r");
        ASSERT_EQ(store().DatPointer, from + 2) << s.what;
        for (int i = from; i < from + 2; ++i)
            EXPECT_EQ(store().stamp(i), session().lineStamp + s.hundredths) << s.what;
    }
}

TEST_F(AnalogLineTest, FieldsThatAreNoNumberKeepTheirTextAndAreNotDrawn) {
    feed("1,,3\r");
    feed("1,abc,3\r");
    EXPECT_EQ(store().DatPointer, 4);
    EXPECT_EQ(store().kind(1), "A2");
    EXPECT_EQ(chan().AinVal[1].toText(), "abc");
    feed("5,\r");
    EXPECT_EQ(chan().AinVal[1].toText(), "");
    EXPECT_EQ(store().DatPointer, 5);
}

TEST_F(AnalogLineTest, FieldsTenAndBeyondAreCountedNotDrawn) {
    feed("0,1,2,3,4,5,6,7,8,9,10,11\r");
    EXPECT_EQ(store().DatPointer, 10);
    EXPECT_EQ(store().kind(9), "A9");
    EXPECT_EQ(chan().AinVal[10].toNumber(), 10);
    EXPECT_EQ(chan().AinVal[11].toNumber(), 11);
    EXPECT_EQ(chan().AinCount[11].toNumber(), 1);
    EXPECT_EQ(chan().AinVal[12].toText(), "?");
    EXPECT_EQ(chan().AinCount[12].toNumber(), 0);
}

TEST_F(AnalogLineTest, FieldsAfterTheHundredthAreReportedAndTheLineGoesOn) {
    QStringList fields;
    for (int i = 0; i < 102; ++i) fields << QString::number(i);
    G().oAnalogCode = KeptText{"!AXYZ"};
    spyOn("AXYZ");
    feed(fields.join(',') + "\r");
    EXPECT_EQ(chan().AinVal[99].toNumber(), 99);
    EXPECT_EQ(logged().filter("Subscript out of range").size(), 2);
    EXPECT_EQ(seenLines(), QStringList{"!AXYZ\r"});
}

TEST_F(AnalogLineTest, ChannelStatisticsOfACountedChannel) {
    struct Step { const char* field; double advance; double min, max, minTime, maxTime, count, average; };
    const Step steps[] = {
        {"7", 1, 7, 7, 1, 1, 1, 7},
        {"7", 1, 7, 7, 1, 1, 2, 7},       // equal values keep the extremes and their times
        {"4", 1, 4, 7, 3, 1, 3, 6},
        {" 10 ", 1, 4, 10, 3, 4, 4, 7},
    };
    const QString prefix = "0,0,0,0,0,0,0,0,0,0,0,0,";
    for (const Step& s : steps) {
        clock_.advance(s.advance);
        feed(prefix + s.field + "\r");
        const size_t ch = 12;
        EXPECT_EQ(chan().AinMin[ch].toNumber(), s.min) << s.field;
        EXPECT_EQ(chan().AinMax[ch].toNumber(), s.max) << s.field;
        EXPECT_EQ(chan().AinPTimeMin[ch].toNumber(), s.minTime) << s.field;
        EXPECT_EQ(chan().AinPTimeMax[ch].toNumber(), s.maxTime) << s.field;
        EXPECT_EQ(chan().AinCount[ch].toNumber(), s.count) << s.field;
        EXPECT_EQ(chan().AinAve[ch].toNumber(), s.average) << s.field;
        EXPECT_EQ(chan().AinPTime[ch].toNumber(), session().lineTime);
        EXPECT_EQ(chan().AinTime[ch].toText(), session().lineStamp);
    }
    chan().ChanSpan[13] = 2;
    chan().ChanOffset[13] = -1;
    feed(prefix + "0,3\r");
    EXPECT_EQ(chan().AinVal[13].toNumber(), 5);
}

// An extreme kept without the time it was met (a macro cleared the time) is
// taken anew by the next value, whether the channel is drawn, only counted,
// or the line only sets values.
TEST_F(AnalogLineTest, AnExtremeWithoutItsTimeIsTakenAnew) {
    struct Case { size_t ch; bool macroOnly; };
    for (const Case c : {Case{3, false}, Case{12, false}, Case{3, true}}) {
        main().mnuUseA->setChecked(c.macroOnly);
        chan().AinMin[c.ch] = 1.0;
        chan().AinPTimeMin[c.ch] = Value(QStringLiteral("?"));
        chan().AinMax[c.ch] = 9.0;
        chan().AinPTimeMax[c.ch] = Value(QStringLiteral("?"));
        clock_.advance(1);
        QStringList fields(13, QStringLiteral("0"));
        fields[qsizetype(c.ch)] = QStringLiteral("5");
        feed(fields.join(',') + "\r");
        EXPECT_EQ(chan().AinMin[c.ch].toNumber(), 5) << c.ch << c.macroOnly;
        EXPECT_EQ(chan().AinMax[c.ch].toNumber(), 5) << c.ch << c.macroOnly;
        EXPECT_EQ(chan().AinPTimeMin[c.ch].toNumber(), session().lineTime) << c.ch << c.macroOnly;
        EXPECT_EQ(chan().AinPTimeMax[c.ch].toNumber(), session().lineTime) << c.ch << c.macroOnly;
        EXPECT_EQ(chan().AinTimeMin[c.ch].toText(), session().lineStamp) << c.ch << c.macroOnly;
    }
}

// A counted channel's value beyond the numbers, by its multiplier or its own
// size, is reported at each such value and leaves the channel's statistics
// and the values window as they were; the line's other fields count on.
TEST_F(AnalogLineTest, CountedValuesBeyondTheNumbersAreReportedNotCounted) {
    ValuesForm().show();
    ValuesForm().drpDataCh->setEditText("12");
    const QString prefix = "0,0,0,0,0,0,0,0,0,0,0,0,";
    feed(prefix + "4,1\r");
    const QStringList shown = {ValuesForm().txtDataVal->text(), ValuesForm().txtMaxVal->text(),
                               ValuesForm().txtAverage->text()};
    chan().ChanSpan[12] = 1e308;
    clock_.advance(1);
    feed(prefix + "10,2\r");
    chan().ChanSpan[12] = 1;
    feed(prefix + "1e400,3\r" + prefix + "-1e400,4\r");
    EXPECT_EQ(logged().filter("Overflow").size(), 3);
    EXPECT_EQ(chan().AinVal[12].toNumber(), 4);
    EXPECT_EQ(chan().AinMax[12].toNumber(), 4);
    EXPECT_EQ(chan().AinMin[12].toNumber(), 4);
    EXPECT_EQ(chan().AinCount[12].toNumber(), 1);
    EXPECT_EQ(chan().AinAve[12].toNumber(), 4);
    EXPECT_EQ(chan().AinPTime[12].toNumber(), 0);
    EXPECT_EQ(QStringList({ValuesForm().txtDataVal->text(), ValuesForm().txtMaxVal->text(),
                           ValuesForm().txtAverage->text()}),
              shown);
    EXPECT_EQ(ValuesForm().txttime->text(), "0.00");
    EXPECT_EQ(chan().AinCount[13].toNumber(), 4);
}

TEST_F(AnalogLineTest, DataLogHasOneColumnPerField) {
    struct Case { const char* line; const char* logged; };
    const Case cases[] = {
        {"1,2,3", "1.230, ,1,2,3"},
        {"0.5,-0.25", "1.230, ,.5,-.25"},
        {"1,,3", "1.230, ,1,,3"},     // an empty field keeps its column
        {"1, ,3", "1.230, ,1,,3"},
        {"1,abc,3", "1.230, ,1,0,3"}, // no number: the channel's offset
        {"4,5,", "1.230, ,4,5,"},
        {"2,1e20", "1.230, ,2,1E+20"},
        {"7,8,0.5,-9", "1.230, ,7,8,.5,-9"}, // as written up to a zero before a point
        {"0,-70,,10.5", "1.230, ,0,-70,,10.5"},
    };
    main().mnuSavDat->setChecked(true);
    clock_.advance(1.23);
    QStringList expected;
    for (const Case& c : cases) {
        feed(QString(c.line) + "\r");
        expected << c.logged;
    }
    // A scaled channel behind plain ones: the columns before it go in as
    // written, the scaled one as its value.
    chan().ChanSpan[2] = 2;
    chan().ChanOffset[3] = 0.5;
    feed("1,,3,4,5\r");
    expected << "1.230, ,1,,6,4.5,5";
    chan().ChanSpan[2] = 1;
    chan().ChanOffset[3] = 0;
    chan().ChanSpan[0] = 2;
    chan().ChanOffset[0] = 1;
    Plot().LastBits = "101\r";
    feed("3\r");
    expected << "1.230,101,7";
    // Set back, the channel's fields go as written again; a scaled channel
    // beyond the line's fields leaves them as written.
    chan().ChanSpan[0] = 1;
    chan().ChanOffset[0] = 0;
    chan().ChanSpan[2] = 3;
    for (const char* line : {"3", "1,2", "1,2,3"}) feed(QString(line) + "\r");
    expected << "1.230,101,3" << "1.230,101,1,2" << "1.230,101,1,2,9";
    EXPECT_EQ(dataLog(), expected);
}

// The bits column holds the bits as the traces read them, one "0" or "1"
// each, so a bit text with a comma, a blank or a letter keeps the values in
// their columns and the row reads back as it was plotted.
TEST_F(AnalogLineTest, DataLogWritesEachBitAsItsTraceReadsIt) {
    struct Case { const char* bits; const char* logged; };
    const Case cases[] = {
        {"0110\r", "0.000,0110,5,6"},
        {"10,11\r", "0.000,10011,5,6"},
        {"1 0\r", "0.000,100,5,6"},
        {"a9Z\r", "0.000,010,5,6"},
        {"\r", "0.000,,5,6"},
    };
    main().mnuSavDat->setChecked(true);
    QStringList expected;
    for (const Case& c : cases) {
        Plot().LastBits = c.bits;
        feed("5,6\r");
        expected << c.logged;
    }
    EXPECT_EQ(dataLog().join(" | ").toStdString(), expected.join(" | ").toStdString());
}

// A value beyond the numbers, received or by its multiplier, leaves its
// column empty and is reported, so the row keeps its other values readable;
// also while the line only goes to the data log.
TEST_F(AnalogLineTest, DataLogLeavesValuesBeyondTheNumbersEmptyAndReportsThem) {
    main().mnuSavDat->setChecked(true);
    chan().ChanSpan[2] = 1e308;
    feed("1e400,2,10,-1e999\r");
    feed("5,6,1\r");
    EXPECT_EQ(dataLog(), QStringList({"0.000, ,,2,,", "0.000, ,5,6,1E+308"}));
    EXPECT_EQ(logged().filter("Overflow").size(), 6); // three drawn, three logged

    main().mnuUseA->setChecked(true);
    feed("1,2,10\r");
    EXPECT_EQ(dataLog().last(), "0.000, ,1,2,");
    EXPECT_EQ(logged().filter("Overflow").size(), 7);
}

// The logged bytes of scaled and offset channels, counted channels, blank and
// odd number texts, stamps on and off and decoded binary frames.
TEST_F(AnalogLineTest, DataLogBytesOfScaledStampedAndFramedLines) {
    struct Case { const char* line; bool stamped; const char* logged; };
    const Case cases[] = {
        {"4,4,4,4", false, "1.230, ,4,2,2.5,9"},
        {"-1,-1,-1,-1", false, "1.230, ,-1,-.5,-2.5,-1"},
        {"0,0,0,0", false, "1.230, ,0,0,-1.5,1"},
        {"1,,,", false, "1.230, ,1,,,"},           // a blank scaled field stays blank
        {"1,x,x,x", false, "1.230, ,1,0,-1.5,1"},   // no number: the channel's offset
        {"007,+3,1.50,1e3", false, "1.230, ,7,1.5,0,2001"},
        {" 5,.1,0.25,-0.5", false, "1.230, ,5,.05,-1.25,0"},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13", false, "1.230, ,1,1,1.5,9,5,6,7,8,9,10,11,120,13"},
        {"4,4,4,4", true, "01/01/24 12:00:01.23,1.230, ,4,2,2.5,9"},
        {"1,,3", true, "01/01/24 12:00:01.23,1.230, ,1,,1.5"},
        {"0,5,0.5,-0.5,-5,,  ,3,-0.25,0,0.125,-7", false, "1.230, ,0,2.5,-1,0,-5,,,3,-.25,0,.125,-70"},
        {"-0.5,6,7,8,9.5,0.5,,1e1,10,1,2", false, "1.230, ,-.5,3,5.5,17,9.5,.5,,10,10,1,2"},
    };
    main().mnuSavDat->setChecked(true);
    clock_.advance(1.23);
    chan().ChanSpan[1] = .5;
    chan().ChanOffset[2] = -1.5;
    chan().ChanSpan[3] = 2;
    chan().ChanOffset[3] = 1;
    chan().ChanSpan[11] = 10;
    QStringList expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        main().tbTimeStamp->setChecked(c.stamped);
        feed(QString(c.line) + "\r");
        expected << c.logged;
        EXPECT_EQ(dataLog().join('\n').toStdString(), expected.join('\n').toStdString());
    }
    main().tbTimeStamp->setChecked(false);
    // Binary frames arrive as lines of byte values, with or without a blank before each.
    for (const bool blank : {false, true}) {
        QByteArray held("\x04\x00\xff\x02", 4);
        feed(decodeFrames(held, 4, false, blank).lines);
    }
    expected << "1.230, ,4,0,253.5,5" << "1.230, ,4,0,253.5,5";
    EXPECT_EQ(dataLog().join('\n').toStdString(), expected.join('\n').toStdString());
    // A row longer than its first few hundred characters.
    QString line = "1,1,1,1", logged = "1.230, ,1,.5,-.5,3";
    for (int ch = 4; ch < 90; ++ch) {
        line += ",123456.789";
        logged += ch == 11 ? ",1234567.89" : ",123456.789";
    }
    feed(line + "\r");
    expected << logged;
    EXPECT_EQ(dataLog().join('\n').toStdString(), expected.join('\n').toStdString());
}

TEST_F(AnalogLineTest, EveryKindOfLineEndEndsOneRow) {
    struct Case { const char* name; const char* end; };
    const Case cases[] = {{"LF", "\n"}, {"CR LF", "\r\n"}, {"LF CR", "\n\r"}, {"CR CR", "\r\r"}, {"CR", "\r"}};
    main().mnuSavDat->setChecked(true);
    clock_.advance(1.23);
    QStringList expected;
    int n = 8100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString text;
        for (int i = 0; i < 5; ++i, ++n) {
            text += QString("%1,42,.5").arg(n) + c.end;
            expected << QString("1.230, ,%1,42,.5").arg(n);
        }
        feed(text);
        EXPECT_EQ(dataLog(), expected);
    }
    // A line end split between two arrivals still ends one line.
    feed("8200,42,.5\r");
    feed("\n8201,42,.5\n");
    feed("\r8202,42,.5\n");
    expected << "1.230, ,8200,42,.5" << "1.230, ,8201,42,.5" << "1.230, ,8202,42,.5";
    EXPECT_EQ(dataLog(), expected);
}

TEST_F(AnalogLineTest, DataLogStopsAfterAHundredColumns) {
    main().mnuSavDat->setChecked(true);
    feed(QString("1,").repeated(110) + "1\r");
    ASSERT_EQ(dataLog().size(), 1);
    EXPECT_EQ(dataLog().first().count(','), 101);
}

TEST_F(AnalogLineTest, SpecialDelimiterCountsAsAComma) {
    main().mnuSpecialParse->setChecked(true);
    G().ParseChar = ";";
    main().mnuSavDat->setChecked(true);
    feed("1;2,3;4\r");
    EXPECT_EQ(store().DatPointer, 4);
    EXPECT_EQ(session().lastMessage.read(), "1;2,3;4");
    EXPECT_EQ(session().parseParts.read(), QStringList({"1", "2,3", "4"}));
    ASSERT_EQ(dataLog().size(), 1);
    EXPECT_TRUE(dataLog().first().endsWith(", ,1,2,3,4"));
}

TEST_F(AnalogLineTest, ArrivalActionsRunObjectsFirstHighestIndexFirst) {
    setObjectActions({{"DA_a", "!X1"}, {"DA_b", "!X2"}, {"other", "!X3"}});
    G().oAnalogCode = KeptText{"!A"};
    session().rawdatain.clear();
    session().hisdLine = kFalse;
    AnalogLine("1\r");
    EXPECT_EQ(queue(), "!X2\r\n!X1\r\n!A\r\n");

    // A history line is drawn and stored but triggers nothing.
    session().rawdatain.clear();
    session().hisdLine = kTrue;
    const int stored = store().DatPointer;
    AnalogLine("1\r");
    EXPECT_EQ(queue(), "");
    EXPECT_EQ(store().DatPointer, stored + 1);
}

TEST_F(AnalogLineTest, ActionTextsGetLineBreaksAndTheirNames) {
    setObjectActions({{"xda_Meter", "!SET (me)(er)!GO (ME)"}});
    G().oAnalogCode = KeptText{"!ONE(er)!TWO"};
    session().rawdatain.clear();
    AnalogLine("1\r");
    EXPECT_EQ(queue(), "!SET xda_Meter\r!GO xda_Meter\r\n!ONE\r!TWO\r\n");

    // After macro-only mode the name replaces only "(ME)" as written.
    main().mnuUseA->setChecked(true);
    session().rawdatain.clear();
    G().oAnalogCode = KeptText{};
    AnalogLine("1\r");
    EXPECT_EQ(queue(), "!SET (me)\r!GO xda_Meter\r\n"); // an empty action queues nothing
}

TEST_F(AnalogLineTest, MacroOnlyModeKeepsValuesAsReceivedAndDrawsNothing) {
    main().mnuUseA->setChecked(true);
    clock_.advance(4);
    feed(" 5.0,abc,,7\r");
    EXPECT_EQ(store().DatPointer, 0);
    EXPECT_EQ(chan().AinVal[0].toText(), "5.0");
    EXPECT_EQ(chan().AinMin[0].toNumber(), 5);
    EXPECT_TRUE(chan().AinMin[0].isNumber());
    EXPECT_EQ(chan().AinPTimeMax[0].toNumber(), 4);
    EXPECT_EQ(chan().AinVal[1].toText(), "abc");
    EXPECT_EQ(chan().AinMax[1].toNumber(), 0);
    EXPECT_EQ(chan().AinVal[3].toText(), "?");
    EXPECT_EQ(chan().AinCount[0].toNumber(), 0);
    EXPECT_TRUE(Plot().dataExtremes.isEmpty());
}

// A field beyond the numbers is kept as its text and reported; the extremes
// stay those of the numbers before it, and the fields after it go on.
TEST_F(AnalogLineTest, MacroOnlyModeReportsFieldsBeyondTheNumbers) {
    main().mnuUseA->setChecked(true);
    feed("3,5\r");
    feed("1e400,-1e999,4\r");
    EXPECT_EQ(logged().filter("Overflow").size(), 2);
    EXPECT_EQ(chan().AinVal[0].toText(), "1e400");
    EXPECT_EQ(chan().AinMax[0].toNumber(), 3);
    EXPECT_EQ(chan().AinMin[1].toNumber(), 5);
    EXPECT_EQ(chan().AinMax[2].toNumber(), 4);
}

} // namespace

// Fields of every awkward shape, several to a line: each line's data log row,
// channel records, kept values and reports, as the fields have always been read.
TEST_F(AnalogLineTest, AwkwardFieldsAreReadAsEver) {
    const QString longDigits(5000, u'7');
    // The extremes of a line with a value beyond the numbers are not looked at.
    struct Line { QString text; bool extremes; };
    const Line lines[] = {
        {"0,-0,007,-007,00.00,.5,-.5,5.,-5.,0.1", true},
        {"123456789012345,1234567890123456,12345678.9012345,.000000000000001,0.000000000000001,-999999999999999", true},
        {"+5, 5,5 ,1e5,1E-5,1d3,&H10,5x,5.5.5,1..2", true},
        {"-,.,-.,--5,5-,,  ,..5,/5,:5", true},
        {longDigits + ",0." + QString(400, u'0') + "1,1" + QString(300, u'0') + ",-" + longDigits + ".5", false},
        {"4,5,", true},
        {"9,8,7,6,5,4,3,2,1,0,-1.5,.25,x,", true},
    };
    main().mnuSavDat->setChecked(true);
    QStringList seen;
    for (const Line& line : lines) {
        const int before = store().DatPointer;
        const qsizetype reported = logged().size();
        Plot().dataExtremes.clear();
        feed(line.text + "\r");
        seen << "records: " + channelRecords(before).join(' ');
        QStringList kept;
        for (size_t ch = 0; ch < 14; ++ch) kept << chan().AinVal[ch].toText().left(20);
        seen << "kept: " + kept.join(' ');
        seen << "reported: " + logged().mid(reported).join(' ').left(200);
        const PlotState::DataExtremes& e = Plot().dataExtremes;
        const auto shown = [&e](double v) { return e.set ? Value(v).toText() : QString(); };
        if (line.extremes) seen << "extremes: " + shown(e.min) + ' ' + shown(e.max);
    }
    for (const QString& row : dataLog()) seen << "log: " + row.left(120) + " [" + QString::number(row.size()) + ']';
    const QStringList expected = {
        "records: A0,0,000000 A1,0,800000 A2,7,008000 A3,-7,808000 A4,0,000080 A5,0.5,800080 A6,-0.5,008080 A7,5,C0C0C0 A8,-5,808080 A9,0.1,FF0000",
        "kept: 0 0 7 -7 0 0.5 -0.5 5 -5 0.1 ? ? ? ?",
        "reported: ",
        "extremes: -7 7",
        "records: A0,123456789012345,000000 A1,1.23456789012346E+15,800000 A2,12345678.9012345,008000 A3,1E-15,808000 A4,1E-15,000080 A5,-999999999999999,800080",
        "kept: 123456789012345 1.23456789012346E+15 12345678.9012345 1E-15 1E-15 -999999999999999 -0.5 5 -5 0.1 ? ? ? ?",
        "reported: ",
        "extremes: -999999999999999 1.23456789012346E+15",
        "records: A0,5,000000 A1,5,800000 A2,5,008000 A3,100000,808000 A4,1E-05,000080 A5,1000,800080 A6,16,008080",
        "kept: 5 5 5 100000 1E-05 1000 16 5x 5.5.5 1..2 ? ? ? ?",
        "reported: ",
        "extremes: 1E-05 100000",
        "records: ",
        "kept: - . -. --5 5-     ..5 /5 :5 ? ? ? ?",
        "reported: ",
        "extremes:  ",
        "records: A1,0,800000 A2,1E+300,008000",
        "kept: - 0 1E+300 --5 5-     ..5 /5 :5 ? ? ? ?",
        "reported: Overflow Overflow Overflow Overflow",
        "records: A0,4,000000 A1,5,800000",
        "kept: 4 5  --5 5-     ..5 /5 :5 ? ? ? ?",
        "reported: ",
        "extremes: 4 5",
        "records: A0,9,000000 A1,8,800000 A2,7,008000 A3,6,808000 A4,5,000080 A5,4,800080 A6,3,008080 A7,2,C0C0C0 A8,1,808080 A9,0,FF0000",
        "kept: 9 8 7 6 5 4 3 2 1 0 -1.5 0.25 x ",
        "reported: ",
        "extremes: -1.5 9",
        "log: 0.000, ,0,0,7,-7,0,.5,-.5,5,-5,.1 [33]",
        "log: 0.000, ,123456789012345,1.23456789012346E+15,12345678.9012345,1E-15,1E-15,-999999999999999 [90]",
        "log: 0.000, ,5,5,5,100000,1E-05,1000,16,5,5.5,1 [42]",
        "log: 0.000, ,0,0,0,0,5,,,0,0,0 [25]",
        "log: 0.000, ,,0,1E+300, [18]",
        "log: 0.000, ,4,5, [12]",
        "log: 0.000, ,9,8,7,6,5,4,3,2,1,0,-1.5,.25,0, [39]",
    };
    EXPECT_EQ(seen.join('\n').toStdString(), expected.join('\n').toStdString());
}
