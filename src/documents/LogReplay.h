#pragma once
// The replays of a data log: its lines go back through the interpreter as
// data lines, as if the controller sent them again.
//
// A data log line is "stamp,time,bits,values..." while stamps are on and
// "time,bits,values..." while they are off; a line whose first field is a
// number carries no stamp. Only numbers (value fields) and bits of 0 and 1
// are queued: a log is outside input, and any other text would reach the
// interpreter as an instruction. A line holding anything else is skipped and
// counted; the count is reported at the end. So is, counted apart, a line
// whose writing was cut short (the file's last line without its line end, or
// one ended with kCutLineMark): its last field may be a part of a number.
#include <QString>
#include <QStringList>

class QIODevice;

// One log line split into its parts, the fields untrimmed.
struct LogLine {
    bool stamped = false;
    QString stamp;      // field 0 of a stamped line
    QString time;       // the plot time field
    QString bits;       // the digital bits field
    QStringList values; // every field after the bits
};
LogLine splitLogLine(const QString& line);

// What a log line queues: the values up to the last non-blank one joined by
// "," (each as written, blanks kept; a blank value left empty, so the values
// after it keep their channels) and the bits; either may be empty. ok is
// false when the line holds a value that is not a number, a blank first value
// before a non-blank one, bits other than 0 and 1, or a control character:
// nothing of it may be queued.
struct ReplayedLine {
    bool ok = true;
    QString values;
    QString bits;
};
ReplayedLine replayedLine(const LogLine& line);

// "Plot from Data Log": the file is opened first, and a file that cannot be
// opened is reported with nothing changed. Then the input queue is emptied,
// the plot disconnected, reset, plotting on, logging off and flushing on, and
// each line queues its analog line and then its digital line "%" and the
// bits, the interpreter running after every line. A read failure ends the
// replay and is reported.
void PlotLog(const QString& logFile);
// "Plot from Data Log Using Time": as PlotLog, but the first line's stamp
// starts history mode ("!HISS") and each line's values go in a "!HISD" line
// carrying the time step since the line before, so the plot keeps the log's
// times; a line whose time is no number is skipped. A log whose first line
// has no stamp is refused with a report, nothing changed. The interpreter runs until no complete line waits; history mode
// then ends.
void PlotLogTime(const QString& logFile);

// The replays over an open device (the tests' way to make a read fail);
// name is the file name reports give.
void replayLog(QIODevice& in, const QString& name, bool withTime);
