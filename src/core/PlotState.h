#pragma once
// The axis and time-base state of the plot, the display switches and the
// drawing state that the drawing codes share from call to call.
#include "shared/Colors.h"
#include "shared/Origin.h"
#include "shared/Value.h"
#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>

// The plot's start, with the day number of its date read once on setting:
// every line counts the midnights since the start, and taking a local date
// and time apart costs more than the rest of a line's time. Setting it is the
// only way to change it, so the two always agree.
class PlotStart {
public:
    PlotStart& operator=(const QDateTime& when) {
        when_ = when;
        day_ = when.isValid() ? when.date().toJulianDay() : 0;
        return *this;
    }
    operator const QDateTime&() const { return when_; }
    bool isValid() const { return when_.isValid(); }
    // The Julian day of its date; 0 while no start is set.
    qint64 day() const { return day_; }
    QDateTime addMSecs(qint64 ms) const { return when_.addMSecs(ms); }
    qint64 msecsTo(const QDateTime& other) const { return when_.msecsTo(other); }
    friend bool operator==(const PlotStart& a, const QDateTime& b) { return a.when_ == b; }

private:
    QDateTime when_;
    qint64 day_ = 0;
};

struct PlotState {
    // --- axes and scale
    Value AMin = 0, AMax = 250, TMin = 0, TMax = 120;
    double TDiv = 1;              // 1, 60 or 3600: seconds, minutes or hours
    // The axis labels, with the origin of the work that set them: a plot
    // save writes them.
    Tagged<QString> Tunits{QStringLiteral("Seconds")}; // time axis label
    Tagged<QString> Aunits;                            // value axis label
    Value ALines = 10, TLines = 10;
    Value AMul = 1;               // converted vertical values are divided by it
    int MaxPoints = 0;
    Flag tMinSet = kFalse;        // a fixed time minimum was set

    // --- display switches: the check marks of the menu items named beside
    // them; the menus write these, the plot reads them.
    bool logY = false;            // "Logarithmic Y Scale"
    bool displayGrid = true;      // "Display Grid"
    bool displayAnalog = true;    // "Display Analog"
    bool displayDigital = true;   // "Display Digital"
    bool displayScales = true;    // "Display Scales"
    bool displayDrawing = true;   // "Display Drawing"
    bool realTime = false;        // "Real Time"
    bool squareDigital = false;   // "Square digital lines"
    bool showRedrawing = false;   // "Show redrawing"
    // The configuration window's "Show Channel Plotting" boxes, channels 0 to 9.
    std::array<bool, 10> showChannel{true, true, true, true, true, true, true, true, true, true};

    // --- time base (the line time itself is the main window's lineTime)
    double plotStartTimer = 0;    // clock seconds since midnight at the plot's start (in history mode the start as a date value)
    std::int32_t midnightSecs = 0;
    Flag pastNoon = kFalse;
    PlotStart plotStartDate;      // the plot's start; plot time t is t seconds after it
    QDateTime fileStartDate;      // the start a saved plot carries; invalid while empty

    // --- plot area and coordinates
    int plotMode = 0;             // 0 "0-100 Graduated Area", 1 "0-255 Full Area"
    Flag topGap = kFalse;         // "Top Graphics Gap"
    // Reference points, kept as the reference-point codes store them (texts
    // as a rule; numbers when an empty field kept a converted argument). Each
    // keeps the origin of the work that wrote it: "(COOR)" reads them back.
    Tagged<Value> coorX1 = Value("0"), coorY1 = Value("0"), coorX2 = Value("20"), coorY2 = Value("20");

    // --- colours and widths
    ColorValue PlotBackColor = kPalette[15];
    ColorValue PlotTextColor = kPalette[0];
    ColorValue GridColor = kPalette[2];
    ColorValue MGridColor = kPalette[10]; // derived from GridColor by every grid drawing
    ColorValue AnalogColor = kPalette[0];
    ColorValue DigitalColor = kPalette[9];
    double AnalogWidth = 2;
    double DigitalWidth = 2;
    double GridWidth = 1;
    std::int16_t drawingWidth = 2; // pen of the drawing codes; 0 counts as 2
    double dstlValue = 1;          // fill style: 0 solid, 1 outline only, 2-7 hatches

    // --- per-line drawing state
    std::array<double, 10> timeSlots{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // A channel's previous point: its value, and its text where that is not
    // the value's general number text (a controller's "ACHN 2,7.50,...").
    struct LastPoint {
        bool set = false;
        double value = 0;
        QString text;
        bool isEmpty() const { return !set; }
        void clear() { *this = {}; }
    };
    std::array<LastPoint, 10> chanLastPt{};
    std::array<Value, 10> cvtArgs{}; // converted arguments; slots keep their values
    Value drawColor;                 // digits or palette index of the last colour argument
    double circAspect = 1;
    QString LastBits;                // the last digital line after its "%", line end included
    // The largest and smallest raw analog value since the plot reset, both
    // taken from the first value after it. Every analog field is weighed
    // against them, so they are kept as plain numbers.
    struct DataExtremes {
        bool set = false;
        double max = 0;
        double min = 0;
        bool isEmpty() const { return !set; }
        void clear() { *this = {}; }
        void add(double v) {
            if (!set) {
                set = true;
                max = min = v;
                return;
            }
            if (v > max) max = v;
            if (v < min) min = v;
        }
    };
    DataExtremes dataExtremes;
    // Emptied by the plot reset: where the next digital line's traces start.
    Value digPrevTime;
    bool digFirst = true;            // no digital bit handled since the reset
    int redrawDepth = 0;
    bool redrawYielding = false;     // a redraw lets window events run
    bool redrawAgain = false;        // and one of them asked for a redraw

    Tagged<QString> BIMG;            // background image parameters
    Tagged<QString> plotTitle;

    // --- axis commands and the plot-maximum rules
    Tagged<QString> savedXLabel;     // the X label kept while "Real Time" is on
    // The logarithmic range swap remembers the scale it last acted on and
    // the span of the scale not in use (empty until first used).
    bool logScaleApplied = false;
    Value otherAMin, otherAMax;
    // The automatic snapshot, save and print have run for the maximum now
    // reached; cleared when the maximum no longer holds.
    bool maxActionsDone = false;
};

// The plot state lives in the global record (core/Globals.h).
namespace globals_detail {
extern PlotState* plot;
}
inline PlotState& Plot() { return *globals_detail::plot; }

// Pen widths the pages accept: a positive width no wider than a page can use.
bool validPenWidth(double width);

// The display switch a "!DISP"/"~DISP" letter names (G, A, S, D), or nullptr.
bool PlotState::*displayLayer(QChar letter);

// The level of one bit character of a digital line: the digits 1 to 9 are 1;
// "0" and every other character, a digit of another script included, are 0.
// The live traces, the redraw and the player read the bits alike.
constexpr int digitalBit(QChar c) { return c.unicode() >= u'1' && c.unicode() <= u'9' ? 1 : 0; }
