// "ACHN": one analog value of a channel. It keeps the channel's statistics,
// applies the plot-maximum rules and draws a segment from the channel's
// previous point; it returns that segment as a "LINE" text, so replays draw
// the segment again without counting the value twice.
#include "core/ErrorLog.h"
#include "documents/ChannelCount.h"
#include "plot/DrawColors.h"
#include "drawing/DrawData.h"
#include "plot/Pages.h"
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
#include <algorithm>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

namespace {

using Role = DrawCall::Role;

// The number a field starts with, as textValue reads it; plain decimals, the
// usual values, are read in place (textValue passes over blanks as well).
double fieldValue(QStringView text) {
    qsizetype from = 0;
    while (from < text.size() && text[from] == u' ') ++from;
    double n = 0;
    if (plainFieldNumber(text.constData() + from, text.size() - from, n)) return n;
    return textValue(text.toString());
}

void countValue(size_t ch, double v, double plotTime) {
    QString made;
    countChannel(ch, v, plotTime, channelClock(plotTime, made));
}

// The clock text a data line's values share: its stamp, or in history mode
// the time its plot time comes to, made into `made`. The wall clock moves on
// while the line is read, so it is read again for each value: then this is null.
const QString* lineClock(double plotTime, QString& made) {
    if (session().historyMode || !session().lineStamp.isEmpty()) return &channelClock(plotTime, made);
    return nullptr;
}

// The value as text: the controller's own text where it is not the value's
// general number text.
QString lastText(const PlotState::LastPoint& last) { return last.text.isNull() ? numberText(last.value) : last.text; }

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
    // A value beyond the numbers would leave the extremes, the sum and the
    // average endless until the next clearing, and has no place on the page.
    const double value = finiteOrOverflow(fieldValue(valueText));
    countValue(ch, value, plotTime);
    engineView().channelValueArrived(static_cast<int>(channel));
    CheckMax(plotTime);

    if (channel > 9) throw RuntimeError("Subscript out of range");
    PlotState::LastPoint& last = p.chanLastPt[ch];
    // An empty value is 0, as it was counted: an empty field would keep the
    // converted value another drawing left, another channel's among them.
    const QString text = valueText.isEmpty() ? QStringLiteral("0") : valueText.toString();
    if (last.isEmpty()) last = {true, value, text};
    const QChar n(u'0' + static_cast<char16_t>(channel));
    c.setArgs(u'L' % n % u',' % lastText(last) % u',' % u'T' % n % u',' % text % u',' % colourText);
    last = {true, value, text == numberText(value) ? QString() : text};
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

// A data line's colour of a channel: what drawColor keeps, the colour drawn,
// and its index in the point store (found again after the store is made anew).
struct ChannelColour {
    QString text;
    DrawColour colour;
    QRgb pen = 0; // the colour's pen value, worked out once
    unsigned generation = 0;
    int index = -1;
};

// The digits drawColor keeps, held for the life of the program: a text laid
// over them is copied into drawColor value after value (each channel with its
// own colour) without counting owners. A few hundred colours are held at most;
// any more are kept as they come.
Value heldDigits(const Value& kept) {
    static auto& held = *new std::vector<QString>; // never freed: the texts laid over it may outlive every static
    if (!kept.isText()) return kept;
    const QString digits = kept.toText();
    auto at = std::find(held.begin(), held.end(), digits);
    if (at == held.end()) {
        if (held.size() >= 256) return kept;
        at = held.insert(held.end(), QString(digits.constData(), digits.size())); // its own characters
    }
    return Value(QString::fromRawData(at->constData(), at->size()));
}

// Each channel's colour as last worked out.
std::array<ChannelColour, 10> keptColours;

// The colour worked out again where the text or the point store changed.
[[gnu::noinline]] const ChannelColour& settleColour(ChannelColour& k, const QString& text) {
    if (k.text.isNull() || k.text != text) {
        k.colour = drawColourArgument(text);
        k.colour.kept = heldDigits(k.colour.kept);
        k.pen = k.colour.colour.rgb();
        k.text = text;
        k.index = -1;
    }
    PointStore& store = session().points;
    if (k.index < 0 || k.generation != store.generation()) {
        k.index = store.colourIndex(k.colour.kept.toText(), k.colour.colour);
        k.generation = store.generation();
    }
    return k;
}

// The text a line hands in is as a rule the very text kept (it shares its
// characters): then, with the store as it was, the kept colour holds as it is.
const ChannelColour& channelColour(int ch, const QString& text) {
    ChannelColour& k = keptColours[static_cast<size_t>(ch)];
    const char16_t* kept = k.text.data_ptr().data();
    if (kept && kept == text.data_ptr().data() && k.text.size() == text.size() && k.index >= 0 &&
        k.generation == session().points.generation())
        return k;
    return settleColour(k, text);
}

// The circle aspect of a page of this size, worked out again only when the size changes.
double circleAspect(int width, int height) {
    static int keptWidth = 0, keptHeight = 0;
    static double kept = 1;
    if (width != keptWidth || height != keptHeight) {
        keptWidth = width;
        keptHeight = height;
        kept = 1.6 * height / width;
    }
    return kept;
}

void reportFailure() {
    engineView().logEntry(session().ErrText);
    engineView().statusMessage(session().ErrText);
}

} // namespace

int StampSource::index(PointStore& store) { return store.stampIndex(text()); }

void ChannelLine::keepPending() {
    PlotState& p = Plot();
    auto& cvt = p.cvtArgs;
    if (argsSet == 0xFu) {
        cvt[1] = args[0];
        cvt[2] = args[1];
        cvt[3] = args[2];
        cvt[4] = args[3];
    } else if (argsSet) {
        for (size_t i = 0; i < 4; ++i)
            if (argsSet & (1u << i)) cvt[i + 1] = args[i];
    }
    argsSet = 0;
    if (arrived) {
        const unsigned drawn = arrived;
        arrived = 0;
        engineView().channelValuesArrived(drawn);
    }
    if (!drawColour) return;
    p.drawColor = *drawColour;
    drawColour = nullptr;
}

namespace {

// A value that failed: reported as the drawing interpreter reports a failed
// channel code, with a blank record. errorText: the failure came after the
// line's page was found, so the error text names the value.
[[gnu::noinline, gnu::cold]] void channelFailed(const ChannelValue& v, ChannelLine& line, bool errorText) {
    Session& s = session();
    // What the failure reported or wrote (a text record may move the store's
    // stamps) is not taken for granted by the line's next value.
    line.y1Text = QString();
    line.forget();
    line.keepDrawn();
    if (errorText)
        s.ErrText = QStringLiteral("Error in Channel instruction -- ") + QChar(u'0' + v.channel) + u',' +
                    v.valueText.toString() + u',' + v.colourText;
    reportFailure();
    PointRecord r;
    r.kind = QString(u'A') + QChar(u'0' + v.channel);
    r.stamp = v.stamp.text();
    r.time = s.lineTime;
    r.text = QStringLiteral(" ");
    r.chan = v.channel + 1;
    s.points.write(r);
}

// The page, its pens and the clock text, found with the line's first value
// and again after anything that may have changed them: false when the value
// failed (and was reported) on the way.
[[gnu::noinline]] bool pageLine(const ChannelValue& v, ChannelLine& line) {
    try {
        PlotState& p = Plot();
        Page* page = pages().drawPage;
        if (p.drawingWidth == 0) p.drawingWidth = 2;
        if (!page) throw RuntimeError("Object required");
        page->setDrawWidth(p.drawingWidth);
        if (page->width() > 0 && page->height() > 0) p.circAspect = circleAspect(page->width(), page->height());
        page->setDrawWidth(p.AnalogWidth);
        line.page = page;
        line.plotTime = session().lineTime;
        line.clock = lineClock(line.plotTime, line.madeClock);
        line.paged = true;
        return true;
    } catch (const std::exception&) {
        channelFailed(v, line, false);
        return false;
    }
}

// The scale and the time axis, worked out with the line's first value and
// again after anything that may have changed them. A scale that cannot be
// worked out stops the value after its first argument.
[[gnu::noinline]] void scaleLine(ChannelLine& line, double x1) {
    const PlotState& p = Plot();
    line.args[0] = x1;
    line.argsSet |= 1u;
    // Made where it is kept: a copy would read back the flags just written
    // byte by byte in wider pieces, which waits for those writes to land.
    ::new (static_cast<void*>(&line.scale)) VerticalScale(verticalScale());
    line.asScaled = !line.scale.logY && !(line.scale.divide && line.scale.mul != 1);
    line.tMin = p.TMin.toNumber();
    line.tMax = p.TMax.toNumber();
}

[[gnu::noinline]] void fillLine(ChannelLine& line) {
    line.page->setFillStyle(Plot().dstlValue);
    line.scaled = true;
}

// The previous point's own text (the controller's, where it is not the
// value's general number text) goes to the value's record.
[[gnu::noinline]] void takeLastText(PlotState::LastPoint& last, ChannelLine& line) {
    if (last.set) line.y1Text.swap(last.text);
    else last.text = QString();
}

// The record of a value whose previous point came as the controller wrote
// it: the record keeps that text.
[[gnu::noinline]] void writeTextRecord(const ChannelValue& v, ChannelLine& line, double x1, double x2,
                                       const ChannelColour& colour) {
    const QString y1Text = std::exchange(line.y1Text, QString());
    Session& s = session();
    line.stamp = -1;
    PointRecord r;
    r.kind = QString(u'A') + QChar(u'0' + v.channel);
    r.stamp = v.stamp.text();
    r.time = s.lineTime;
    r.text = QStringLiteral("^LINE ") + bareShortText(x1) + u',' + y1Text + u',' + bareShortText(x2) + u',' +
             numberText(v.value) + u',' + colour.colour.kept.toText() + u' ';
    r.chan = v.channel + 1;
    s.points.write(r);
}

// Everything after the line's page was found; a failure throws.
[[gnu::always_inline]] inline void drawValue(const ChannelValue& v, ChannelLine& line, bool lineCheck) {
    PlotState& p = Plot();
    Session& s = session();
    PointStore& store = s.points;
    const auto ch = static_cast<size_t>(v.channel);

    const double plotTime = line.plotTime;
    if (!line.clock) countValue(ch, v.value, plotTime);
    else countChannel(ch, v.value, plotTime, *line.clock);
    // The line's first value is shown at once, as what the maximum does
    // next may show or change the values; the others when the line ends.
    if (lineCheck) {
        engineView().channelValueArrived(v.channel);
        line.keepDrawn();
        if (CheckMax(plotTime)) line.forget();
    } else {
        line.arrived |= 1u << v.channel;
        if (pointMaxReached()) [[unlikely]] {
            // No record may replace the last one of a full store.
            line.keepDrawn();
            CheckMax(plotTime);
            line.forget();
        }
    }

    // The previous point is handed over and the value takes its place; a
    // channel with no previous point starts from the value itself.
    PlotState::LastPoint& last = p.chanLastPt[ch];
    const double y1 = last.set ? last.value : v.value;
    if (!last.text.isNull()) [[unlikely]]
        takeLastText(last, line);
    last.set = true;
    last.value = v.value;
    // The channel's time slot: where its previous segment ended, else as
    // the slot reading has it; then the line's time.
    double& slot = p.timeSlots[ch];
    const double x1 = slot != -1 ? slot : slotTimeValue(u'L', v.channel);
    if (!line.scaled) [[unlikely]]
        scaleLine(line, x1);
    const VerticalScale& scale = line.scale;
    const double cy1 = line.asScaled ? y1 : scale.plain(y1);
    const double x2 = slot = s.lineTime;
    const double cy2 = line.asScaled ? v.value : scale.plain(v.value);
    // The converted arguments stay in their slots for the drawing codes
    // after it; the line writes them (see ChannelLine).
    line.args[0] = x1;
    line.args[1] = cy1;
    line.args[2] = x2;
    line.args[3] = cy2;
    line.argsSet = 0xFu;
    if (!line.scaled) [[unlikely]]
        fillLine(line);
    const ChannelColour& colour = channelColour(v.channel, v.colourText);
    line.drawColour = &colour.colour.kept;
    Page* page = line.page;
    page->setFillColor(colour.colour.colour);
    const double py1 = scale.limitedPage(cy1), py2 = scale.limitedPage(cy2);
    if (x1 >= line.tMin && x2 <= line.tMax && p.showChannel[ch] && p.displayAnalog)
        page->TraceLine(v.channel, x1, py1, x2, py2, colour.pen);
    s.ErrText.clear();
    // The stamp's place holds while the store neither moves its records
    // nor gains a text record (either may compact its stamps).
    if (line.stamp < 0 || line.stampGeneration != store.generation()) {
        line.stamp = v.stamp.index(store);
        line.stampGeneration = store.generation();
    }
    if (line.y1Text.isNull()) [[likely]]
        store.writeChannel(v.channel, s.lineTime, x1, y1, v.value, colour.index, line.stamp);
    else
        writeTextRecord(v, line, x1, x2, colour);
}

} // namespace

void plotChannelValue(const ChannelValue& v, ChannelLine& line, bool lineCheck) {
    if (!line.paged && !pageLine(v, line)) return;
    try {
        drawValue(v, line, lineCheck);
    } catch (const std::exception&) {
        channelFailed(v, line, true);
    }
}


void registerChannelCodes() { registerDrawCode("ACHN", channelCode); }
