// Statistics of the channels that are counted but never drawn (10 to 99),
// and the macro-only mode in which an analog line only sets values and
// extremes.
#include "documents/ChannelCount.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "documents/DataLog.h"
#include "interpreter/DataLines.h"
#include "interpreter/LinePass.h"
#include "core/PlotState.h"
#include "state/Session.h"
#include <cmath>

void countChannelValue(int channel, const QString& field) {
    if (channel < 0 || channel >= ChannelTables::kChannels) throw RuntimeError("Subscript out of range");
    ChannelTables& t = G().chan;
    const auto i = static_cast<size_t>(channel);
    // A value beyond the numbers (a huge field or multiplier) would leave the
    // extremes, the sum and the average endless until the next clearing.
    const double v = finiteOrOverflow(t.scaled(textValue(field), i));
    const double at = session().lineTime;
    QString made;
    countChannel(i, v, at, channelClock(at, made));
}

void macroOnlyLine(const QString& line) {
    ChannelTables& t = G().chan;
    const double at = session().lineTime;
    QString made;
    const QString stamp = channelClock(at, made);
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
        noteChannelExtremes(i, v, at, stamp);
    }
}
