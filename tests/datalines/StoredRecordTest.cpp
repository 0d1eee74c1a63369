// The records a data line leaves in the point store, field by field, and
// their text form: plot files, read-backs and replays rely on every byte.
#include "DataLinesFixture.h"
#include "state/Settings.h"
#include "windows/frmOptions.h"
#include <functional>

namespace {

class StoredRecordTest : public DataLinesFixture {
protected:
    // kind|stamp|time|text|chan of records 0 to DatPointer - 1
    QStringList records() {
        QStringList out;
        for (int i = 0; i < store().DatPointer; ++i) {
            const PointRecord r = store().at(i);
            out << QString("%1|%2|%3|%4|%5").arg(r.kind, r.stamp, numberText(r.time), r.text).arg(r.chan);
        }
        return out;
    }
};

struct Case {
    const char* name;
    std::function<void()> setUp;
    QStringList lines;
    QStringList expected;
};

TEST_F(StoredRecordTest, DataLinesLeaveTheseRecords) {
    const std::vector<Case> cases = {
        {"plain", [] {}, {"1,2.5,-3\r", "4,0.125,6\r"},
         {"A0|5 Mar 2024 10:00:02.00|2.5|^LINE 2.5,1,2.5,1,000000 |1",
          "A1|5 Mar 2024 10:00:02.00|2.5|^LINE 2.5,2.5,2.5,2.5,800000 |2",
          "A2|5 Mar 2024 10:00:02.00|2.5|^LINE 2.5,-3,2.5,-3,008000 |3",
          "A0|5 Mar 2024 10:00:03.00|3.75|^LINE 2.5,1,3.75,4,000000 |1",
          "A1|5 Mar 2024 10:00:03.00|3.75|^LINE 2.5,2.5,3.75,0.125,800000 |2",
          "A2|5 Mar 2024 10:00:03.00|3.75|^LINE 2.5,-3,3.75,6,008000 |3"}},
        {"log scale", [] { settings().mnuLogY.set(true); }, {"10,0.5\r", "100,5\r"},
         {"A0|5 Mar 2024 10:00:02.00|2.5|^LINE 2.5,10,2.5,10,000000 |1",
          "A1|5 Mar 2024 10:00:02.00|2.5|^LINE 2.5,0.5,2.5,0.5,800000 |2",
          "A0|5 Mar 2024 10:00:03.00|3.75|^LINE 2.5,10,3.75,100,000000 |1",
          "A1|5 Mar 2024 10:00:03.00|3.75|^LINE 2.5,0.5,3.75,5,800000 |2"}},
        {"hidden channel", [] { Plot().showChannel[1] = false; }, {"1,2,3\r"},
         {"A0|5 Mar 2024 10:00:02.00|2.5|^LINE 2.5,1,2.5,1,000000 |1",
          "A1|5 Mar 2024 10:00:02.00|2.5|^LINE 2.5,2,2.5,2,800000 |2",
          "A2|5 Mar 2024 10:00:02.00|2.5|^LINE 2.5,3,2.5,3,008000 |3"}},
        {"gap", [] {}, {"1,,3\r", " 4 , x ,6,\r"},
         {"A0|5 Mar 2024 10:00:02.00|2.5|^LINE 2.5,1,2.5,1,000000 |1",
          "A2|5 Mar 2024 10:00:02.00|2.5|^LINE 2.5,3,2.5,3,008000 |3",
          "A0|5 Mar 2024 10:00:03.00|3.75|^LINE 2.5,1,3.75,4,000000 |1",
          "A2|5 Mar 2024 10:00:03.00|3.75|^LINE 2.5,3,3.75,6,008000 |3"}},
        {"history time",
         [this] {
             session().historyMode = kTrue;
             Plot().plotStartTimer = 45296.25;
         },
         {"!HISD 0.5,1,2\r", "!HISD 7.25,3,4\r"},
         {"A0|5 Mar 2024 10:00:02.25|4.25|^LINE 4.25,1,4.25,1,000000 |1",
          "A1|5 Mar 2024 10:00:02.25|4.25|^LINE 4.25,2,4.25,2,800000 |2",
          "A0|5 Mar 2024 10:00:03.25|11.5|^LINE 4.25,1,11.5,3,000000 |1",
          "A1|5 Mar 2024 10:00:03.25|11.5|^LINE 4.25,2,11.5,4,800000 |2"}},
        {"scaled channel",
         [this] {
             chan().ChanSpan[1] = 0.1;
             chan().ChanOffset[1] = 0.5;
             chan().ChanSpan[2] = 3;
         },
         {"1,2,0.7\r", "2,0.3,-1\r"},
         {"A0|5 Mar 2024 10:00:02.00|2.5|^LINE 2.5,1,2.5,1,000000 |1",
          "A1|5 Mar 2024 10:00:02.00|2.5|^LINE 2.5,0.7,2.5,0.7,800000 |2",
          "A2|5 Mar 2024 10:00:02.00|2.5|^LINE 2.5,2.1,2.5,2.1,008000 |3",
          "A0|5 Mar 2024 10:00:03.00|3.75|^LINE 2.5,1,3.75,2,000000 |1",
          "A1|5 Mar 2024 10:00:03.00|3.75|^LINE 2.5,0.7,3.75,0.53,800000 |2",
          "A2|5 Mar 2024 10:00:03.00|3.75|^LINE 2.5,2.1,3.75,-3,008000 |3"}},
        {"number forms", [] {}, {"007,1e3,1234567890123456,0.00001,-0\r"},
         {"A0|5 Mar 2024 10:00:02.00|2.5|^LINE 2.5,7,2.5,7,000000 |1",
          "A1|5 Mar 2024 10:00:02.00|2.5|^LINE 2.5,1000,2.5,1000,800000 |2",
          "A2|5 Mar 2024 10:00:02.00|2.5|^LINE 2.5,1.23456789012346E+15,2.5,1.23456789012346E+15,008000 |3",
          "A3|5 Mar 2024 10:00:02.00|2.5|^LINE 2.5,1E-05,2.5,1E-05,808000 |4",
          "A4|5 Mar 2024 10:00:02.00|2.5|^LINE 2.5,0,2.5,0,000080 |5"}},
        {"channel code from the controller", [] {}, {"^ACHN 2,7.50,&H00ff00\r", "^ACHN 2,1,5\r", "!ACHN 0,3,&H0000FF\r"},
         {"A2|5 Mar 2024 10:00:02.50|2.5|^LINE 2.5,7.50,2.5,7.50,00ff00 |3",
          "A2|5 Mar 2024 10:00:03.75|3.75|^LINE 2.5,7.50,3.75,1,5 |3",
          "A0|5 Mar 2024 10:00:05.00|5|^LINE 5,3,5,3,0000FF |1"}},
        // A data line after the controller's own text of a channel's value:
        // the segment from it keeps that text, the next one the number.
        {"data line after the controller's text", [] {}, {"^ACHN 2,7.50,&H00ff00\r", "1,2,3\r", "4,5,6\r"},
         {"A2|5 Mar 2024 10:00:02.50|2.5|^LINE 2.5,7.50,2.5,7.50,00ff00 |3",
          "A0|5 Mar 2024 10:00:03.00|3.75|^LINE 3.75,1,3.75,1,000000 |1",
          "A1|5 Mar 2024 10:00:03.00|3.75|^LINE 3.75,2,3.75,2,800000 |2",
          "A2|5 Mar 2024 10:00:03.00|3.75|^LINE 2.5,7.50,3.75,3,008000 |3",
          "A0|5 Mar 2024 10:00:05.00|5|^LINE 3.75,1,5,4,000000 |1",
          "A1|5 Mar 2024 10:00:05.00|5|^LINE 3.75,2,5,5,800000 |2",
          "A2|5 Mar 2024 10:00:05.00|5|^LINE 3.75,3,5,6,008000 |3"}},
        // A drawing line's time slot is the channel's too: the channel's next
        // segment starts where the drawing set it.
        {"time slot set by a drawing line", [] {}, {"1,2\r", "^LINE T0,5,T1,6,&H0\r", "3,4\r"},
         {"A0|5 Mar 2024 10:00:02.00|2.5|^LINE 2.5,1,2.5,1,000000 |1",
          "A1|5 Mar 2024 10:00:02.00|2.5|^LINE 2.5,2,2.5,2,800000 |2",
          "R|5 Mar 2024 10:00:03.75|3.75|^LINE  3.75,5, 3.75,6,0 |1",
          "A0|5 Mar 2024 10:00:05.00|5|^LINE 3.75,1,5,3,000000 |1",
          "A1|5 Mar 2024 10:00:05.00|5|^LINE 3.75,2,5,4,800000 |2"}},
        // A scale that cannot be worked out fails each value after it is
        // counted: its record keeps a blank, and the next value tries again.
        {"scale that cannot be worked out",
         [] {
             settings().mnuLogY.set(true);
             Plot().AMax = Value(QStringLiteral("x"));
         },
         {"1,2\r"},
         {"A0|5 Mar 2024 10:00:02.00|2.5| |1", "A1|5 Mar 2024 10:00:02.00|2.5| |2"}},
        // The line's second value finds the store full: the oldest records go
        // and the line's stamp keeps its place among the stamps left.
        {"store flushed within a line",
         [this] {
             Plot().MaxPoints = 5;
             session().flushPct = 60;
         },
         {"1,2,3\r", "4,5,6\r", "7\r"},
         {"A2|5 Mar 2024 10:00:03.00|3.75|^LINE 2.5,3,3.75,6,008000 |3",
          "A0|5 Mar 2024 10:00:05.00|5|^LINE 3.75,4,5,7,000000 |1", "||0||0"}},
        // Without flushing the plot starts afresh at time 0 with the line's
        // third value, which is drawn and stored from there.
        {"store reset within a line",
         [] {
             Plot().MaxPoints = 4;
             settings().mnuCircBuffer.set(false);
         },
         {"1,2\r", "3,4,5\r"},
         {"A2|5 Mar 2024 10:00:03.00|0|^LINE 0,5,0,5,008000 |3"}},
    };
    const bool flushing = settings().mnuCircBuffer();
    const Value aMax = Plot().AMax;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plot().AMax = aMax;
        settings().mnuCircBuffer.set(flushing);
        session().flushPct = 25;
        settings().mnuLogY.set(false);
        for (bool& shown : Plot().showChannel) shown = true;
        session().historyMode = kFalse;
        Plot().MaxPoints = 1000;
        for (size_t ch = 0; ch < 10; ++ch) chan().ChanSpan[ch] = 1, chan().ChanOffset[ch] = 0;
        clock_.set(QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)));
        ResetPlot();
        c.setUp();
        clock_.advance(2.5);
        for (const QString& line : c.lines) {
            feed(line);
            clock_.advance(1.25);
        }
        EXPECT_EQ(records().join('\n').toStdString(), c.expected.join('\n').toStdString());
    }
}

} // namespace
