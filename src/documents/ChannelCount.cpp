#include "documents/ChannelCount.h"
#include "core/LineTime.h"
#include "documents/DataLog.h"
#include "core/PlotState.h"
#include "platform/Clock.h"
#include "state/Session.h"

namespace {
bool unset(const Value& v) { return v.isEmpty() || (v.isText() && v.toText() == u'?'); }
bool unsetExtreme(const ChannelStat& kept, const ChannelStat& time) {
    return unset(kept.value()) || unset(time.value());
}
} // namespace

const QString& channelClock(double plotTime, QString& made) {
    if (session().historyMode) return made = historyStamp(Plot().plotStartDate, plotTime);
    if (!session().lineStamp.isEmpty()) return session().lineStamp;
    return made = wallStamp(appClock().now());
}

void noteChannelExtremes(std::size_t ch, double v, double plotTime, const QString& clock) {
    ChannelTables& t = G().chan;
    if (unsetExtreme(t.AinMin[ch], t.AinPTimeMin[ch]) || t.AinMin[ch].toNumber() > v) {
        t.AinMin[ch] = v;
        t.AinTimeMin[ch] = clock;
        t.AinPTimeMin[ch] = plotTime;
    }
    if (unsetExtreme(t.AinMax[ch], t.AinPTimeMax[ch]) || t.AinMax[ch].toNumber() < v) {
        t.AinMax[ch] = v;
        t.AinTimeMax[ch] = clock;
        t.AinPTimeMax[ch] = plotTime;
    }
}

[[gnu::noinline]] void countChannelSlowly(std::size_t ch, double v, double plotTime, const QString& clock) {
    ChannelTables& t = G().chan;
    t.AinVal[ch] = v;
    t.AinTime[ch] = clock;
    t.AinPTime[ch] = plotTime;
    noteChannelExtremes(ch, v, plotTime, clock);
    const double count = t.AinCount[ch].toNumber() + 1;
    const double sum = t.AinAccum[ch].toNumber() + v;
    t.AinCount[ch] = count;
    t.AinAccum[ch] = sum;
    t.AinAve[ch] = sum / count;
}
