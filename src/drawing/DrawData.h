#pragma once
#include "plot/Conversions.h"
#include <QString>
#include <QStringView>

class Page;
class PointStore;
class Value;

// The drawing interpreter. Dtype is the storage prefix ("^", "@" or "~") of
// the drawing line Data (prefix, four-letter code, separator, arguments and
// one final character that is dropped: the line end, or the blank that the
// storing callers append); datp is the point index. Draws or applies the line
// on the drawing page and returns its normalised text. Reports its own
// failures (the error text to the log list, the time and the text to the
// message panel) and then returns the empty text; never throws.
QString DrawData(const QString& Dtype, const QString& Data, int datp, int Dflag = 0);

// Keeps the text DrawData returned for an "@" line in the drawing list, which
// every grid drawing replays: at most 501 lines are kept; a further line
// replaces the one beyond them, which is never replayed.
void keepDrawLine(const QString& drawn);

// The stamp of a line's records, made when the first record is written.
class StampSource {
public:
    virtual const QString& text() = 0;
    // The stamp's index in the store, as store.stampIndex(text()) gives it;
    // a source that knows its text is the store's last stamp may say so
    // without making the text again.
    virtual int index(PointStore& store);

protected:
    ~StampSource() = default;
};

// A value of a drawn channel (0 to 9) as a data line hands it on: the number
// its general number text reads as, that text, the colour text ("&H" and six
// digits) and the stamp of the line's records.
struct ChannelValue {
    int channel = 0;
    double value = 0;
    QStringView valueText;
    const QString& colourText;
    StampSource& stamp;
};
// What a data line's drawn values share: the page and its pen, the clock
// text, the scale, the time axis and the stamp's place in the point store.
// The channel code works them out with the line's first value and again
// after anything that may have changed them (the plot maximum acting, a
// failure); a line keeps one for all its values.
struct ChannelLine {
    bool paged = false;  // page, pen widths and clock
    bool scaled = false; // fill style, scale and time axis
    Page* page = nullptr;
    double plotTime = 0;
    // The clock text the line's values share: the line's stamp where it is,
    // not a copy of it (a copy's count would be raised and lowered line after
    // line), or madeClock; null while the wall clock is read for each value.
    const QString* clock = nullptr;
    QString madeClock;
    VerticalScale scale;
    bool asScaled = false; // the scale leaves a value as it is: no multiplier to divide by, no log axis
    double tMin = 0, tMax = 0;
    int stamp = -1; // not yet known
    unsigned stampGeneration = 0;
    // Each drawn value sets drawColor and the four converted arguments the
    // drawing codes after it read, and only the last one's stay, so they are
    // set once: when the line ends, or before anything that may read or set
    // them. The values window hears of the values that arrived then as well.
    const Value* drawColour = nullptr; // not yet in drawColor
    double args[4] = {};               // converted arguments 1 to 4
    unsigned argsSet = 0;              // those of them not yet written (bit 0: argument 1)
    unsigned arrived = 0;              // channels whose values the view has not yet heard of (bit 0: channel 0)
    // The previous point's text as the controller wrote it, on its way from
    // the channel's last point to the value's record; null as a rule.
    QString y1Text;
    void forget() { paged = scaled = false, stamp = -1; }
    void keepDrawn() {
        if (argsSet || arrived || drawColour) keepPending();
    }
    ~ChannelLine() { keepDrawn(); }

private:
    void keepPending();
};
// What the channel code does for "^ACHN", with numbers, for one value of a
// data line, with what its values share kept in line: counts the value,
// shows it, checks the plot's maximum (all of it for a line's first value,
// lineCheck, else the point maximum alone), draws the segment from the
// channel's previous point and stores the record as numbers. A failure is
// reported as the channel code reports it and leaves a blank record.
void plotChannelValue(const ChannelValue& v, ChannelLine& line, bool lineCheck);
