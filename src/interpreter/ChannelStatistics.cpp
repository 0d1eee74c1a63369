// Statistics of the channels that are counted but never drawn (10 to 99),
// and the macro-only mode in which an analog line only sets values and
// extremes.
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "documents/DataLog.h"
#include "interpreter/DataLines.h"
#include "interpreter/LinePass.h"
#include "core/LineTime.h"
#include "platform/Clock.h"
#include "core/PlotState.h"
#include "state/Session.h"
#include <cmath>

namespace {
// "?" marks a statistic with nothing recorded since it was cleared; a table
// never cleared yet is empty and counts the same.
bool unrecorded(const Value& v) { return v.isEmpty() || (v.isText() && v.toText() == QStringLiteral("?")); }

// The clock stamp of the current line: the plot's start plus the line time
// in history mode, else the line's date and time of day.
QString clockStamp() {
    if (session().historyMode) return historyStamp(Plot().plotStartDate, session().lineTime);
    return session().lineStamp.isEmpty() ? wallStamp(appClock().now()) : session().lineStamp;
}

void noteMinimum(size_t i, const Value& v, const QString& stamp, double at) {
    ChannelTables& t = G().chan;
    t.AinMin[i] = v;
    t.AinTimeMin[i] = stamp;
    t.AinPTimeMin[i] = at;
}

void noteMaximum(size_t i, const Value& v, const QString& stamp, double at) {
    ChannelTables& t = G().chan;
    t.AinMax[i] = v;
    t.AinTimeMax[i] = stamp;
    t.AinPTimeMax[i] = at;
}
} // namespace

void countChannelValue(int channel, const QString& field) {
    if (channel < 0 || channel >= ChannelTables::kChannels) throw RuntimeError("Subscript out of range");
    ChannelTables& t = G().chan;
    const auto i = static_cast<size_t>(channel);
    // A value beyond the numbers (a huge field or multiplier) would leave the
    // extremes, the sum and the average endless until the next clearing.
    const double v = finiteOrOverflow(t.scaled(textValue(field), i));
    const double at = session().lineTime;
    const QString stamp = clockStamp();
    t.AinVal[i] = v;
    t.AinTime[i] = stamp;
    t.AinPTime[i] = at;
    // Equal values leave an extreme and its times as they were.
    if (unrecorded(t.AinMin[i]) || t.AinMin[i].toNumber() > v) noteMinimum(i, v, stamp, at);
    if (unrecorded(t.AinMax[i]) || t.AinMax[i].toNumber() < v) noteMaximum(i, v, stamp, at);
    const double count = t.AinCount[i].toNumber() + 1;
    const double sum = t.AinAccum[i].toNumber() + v;
    t.AinCount[i] = count;
    t.AinAccum[i] = sum;
    t.AinAve[i] = sum / count;
}

void macroOnlyLine(const QString& line) {
    ChannelTables& t = G().chan;
    const double at = session().lineTime;
    const QString stamp = clockStamp();
    const QStringList fields = shownLine(line).split(u',');
    for (int ch = 0; ch < fields.size() && !fields[ch].isEmpty(); ++ch) {
        if (ch >= ChannelTables::kChannels) {
            guarded([] { throw RuntimeError("Subscript out of range"); });
            continue;
        }
        const auto i = static_cast<size_t>(ch);
        const QString& field = fields[ch];
        const double v = textValue(field);
        t.AinVal[i] = field;
        // The field stays as received; a number beyond the numbers would
        // leave the extremes endless until the next clearing.
        if (!std::isfinite(v)) {
            guarded([] { throw RuntimeError("Overflow"); });
            continue;
        }
        if (unrecorded(t.AinMin[i]) || t.AinMin[i].toNumber() > v) noteMinimum(i, v, stamp, at);
        if (unrecorded(t.AinMax[i]) || t.AinMax[i].toNumber() < v) noteMaximum(i, v, stamp, at);
    }
}
