// "ACHN": one analog value of a channel. It keeps the channel's statistics,
// applies the plot-maximum rules and draws a segment from the channel's
// previous point; it returns that segment as a "LINE" text, so replays draw
// the segment again without counting the value twice.
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "documents/DataLog.h"
#include "drawing/DrawCall.h"
#include "core/LineTime.h"
#include "platform/Clock.h"
#include "plot/Conversions.h"
#include "plot/Page.h"
#include "plot/PlotEngine.h"
#include "core/PlotState.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include <QStringBuilder>
#include <cmath>

namespace {

using Role = DrawCall::Role;

bool unset(const Value& v) { return v.isEmpty() || (v.isText() && v.toText() == u'?'); }

// The clock time of a value: in history mode the plot's start plus the line
// time, else the stamp of the line being interpreted (the wall clock when
// there is none).
QString clockText(double plotTime) {
    if (session().historyMode) return historyStamp(Plot().plotStartDate, plotTime);
    if (!session().lineStamp.isEmpty()) return session().lineStamp;
    return wallStamp(appClock().now());
}

// The number a field starts with, as textValue reads it; plain decimals, the
// usual values, are read in place (textValue passes over blanks as well).
double fieldValue(QStringView text) {
    qsizetype from = 0;
    while (from < text.size() && text[from] == u' ') ++from;
    double n = 0;
    if (plainFieldNumber(text.constData() + from, text.size() - from, n)) return n;
    return textValue(text.toString());
}

void countValue(size_t ch, const Value& value, double plotTime) {
    ChannelTables& t = G().chan;
    const QString clock = clockText(plotTime);
    t.AinVal[ch] = value;
    t.AinTime[ch] = clock;
    t.AinPTime[ch] = plotTime;
    const double v = value.toNumber();
    if (unset(t.AinMin[ch]) || unset(t.AinPTimeMin[ch]) || t.AinMin[ch].toNumber() > v) {
        t.AinMin[ch] = value;
        t.AinTimeMin[ch] = clock;
        t.AinPTimeMin[ch] = plotTime;
    }
    if (unset(t.AinMax[ch]) || unset(t.AinPTimeMax[ch]) || t.AinMax[ch].toNumber() < v) {
        t.AinMax[ch] = value;
        t.AinTimeMax[ch] = clock;
        t.AinPTimeMax[ch] = plotTime;
    }
    t.AinCount[ch] = t.AinCount[ch].toNumber() + 1;
    t.AinAccum[ch] = t.AinAccum[ch].toNumber() + v;
    t.AinAve[ch] = t.AinAccum[ch].toNumber() / t.AinCount[ch].toNumber();
}

void channelCode(DrawCall& c) {
    PlotState& p = Plot();
    Page& page = c.page();
    page.setDrawWidth(p.AnalogWidth);
    c.setErrorText(QStringLiteral("Error in Channel instruction --"));
    const QStringView a = c.args();
    const qsizetype first = a.indexOf(QChar(u','));
    const qsizetype second = first < 0 ? -1 : a.indexOf(QChar(u','), first + 1);
    if (second < 0) throw RuntimeError("Invalid procedure call or argument");
    const QStringView valueText = a.sliced(first + 1, second - first - 1);
    const QStringView colourText = a.sliced(second + 1);
    const std::int64_t channel = roundHalfEven(fieldValue(a.first(first)));
    if (channel < 0 || channel > 99) throw RuntimeError("Subscript out of range");
    const auto ch = static_cast<size_t>(channel);

    const double plotTime = session().lineTime;
    countValue(ch, Value(fieldValue(valueText)), plotTime);
    engineView().channelValueArrived(static_cast<int>(channel));
    CheckMax(plotTime);

    if (channel > 9) throw RuntimeError("Subscript out of range");
    QString& last = p.chanLastPt[ch];
    const QString value = valueText.toString();
    if (last.isEmpty()) last = value;
    const QChar n(u'0' + static_cast<char16_t>(channel));
    c.setArgs(u'L' % n % u',' % last % u',' % u'T' % n % u',' % value % u',' % colourText);
    last = value;
    c.bareTimes = true;
    c.field(1, Role::X);
    c.field(2, Role::Y);
    c.field(3, Role::X);
    c.field(4, Role::Y);
    page.setFillStyle(p.dstlValue);
    const QColor colour = c.colour(c.restView());
    const auto& cvt = p.cvtArgs;
    const double x1 = cvt[1].toNumber(), x2 = cvt[3].toNumber();
    const double y1 = limitedPageY(cvt[2].toNumber()), y2 = limitedPageY(cvt[4].toNumber());
    if (x1 >= p.TMin.toNumber() && x2 <= p.TMax.toNumber() && p.showChannel[ch] && p.displayAnalog)
        page.Line(x1, y1, x2, y2, colour);
    c.result = c.fieldsResult(u"LINE");
}

} // namespace

void registerChannelCodes() { registerDrawCode("ACHN", channelCode); }
