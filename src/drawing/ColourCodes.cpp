// "DISP" switches the layers of the plot (grid, analog traces, scales,
// digital traces, drawings) and may set their colours; "COLR" sets the
// colours alone. Only the settings change: the next grid drawing or redraw
// shows them. Each colour goes to its configuration box and to the plot, so
// that the configuration window's "Set" keeps it.
//
// A colour that does not exist ends the instruction at that letter: the
// letters before it keep their changes, the later ones are not read.
#include "core/ErrorLog.h"
#include "drawing/DrawCall.h"
#include "plot/PlotColors.h"
#include "core/PlotState.h"
#include "shared/Colors.h"
#include "state/Settings.h"

namespace {

// The colour setting each letter's box shows, and the View menu check mark
// that switches its layer (none for the background).
ColorSetting& colourSetting(QChar letter) {
    Settings& s = settings();
    switch (letter.unicode()) {
    case u'G': return s.picColorGrid;
    case u'A': return *s.PicColorAnalog[0];
    case u'S': return s.picColorText;
    case u'B': return s.PicColorBack;
    default: return s.PicColorDigital;
    }
}

BoolSetting* layerMark(QChar letter) {
    Settings& s = settings();
    switch (letter.unicode()) {
    case u'G': return &s.mnuGrid;
    case u'A': return &s.mnuAnalog;
    case u'S': return &s.mnuValues;
    case u'D': return &s.mnuDigital;
    default: return nullptr;
    }
}

void setColour(const PlotColorLetter& entry, const ColorSpec& spec) {
    const std::int64_t colour = requireColor(spec.color());
    if (!isDrawableColor(colour)) throw RuntimeError("Invalid property value");
    colourSetting(entry.letter).set(colour);
    Plot().*entry.value = ColorValue(colour);
}

void displayCode(DrawCall& c) {
    // A letter counts after a blank; the blank in front lets the first one count.
    const QString text = u' ' + c.args();
    for (const PlotColorLetter& entry : plotColorLetters()) {
        const DisplayToken token = displayToken(text, entry.letter);
        if (token.color.given()) setColour(entry, token.color);
        if (BoolSetting* mark = layerMark(entry.letter)) mark->set(token.found);
    }
    settings().mnuDrawing.set(c.args().contains(u'R', Qt::CaseInsensitive));
    c.result = c.Dtype + "DISP " + c.args();
}

void colourCode(DrawCall& c) {
    for (const PlotColorLetter& entry : plotColorLetters()) {
        const ColorSpec spec = letterIndexColor(c.args(), entry.letter);
        if (spec.given()) setColour(entry, spec);
    }
    c.result = c.Dtype + "COLR " + c.args();
}

} // namespace

void registerColourCodes() {
    registerDrawCode("DISP", displayCode);
    registerDrawCode("COLR", colourCode);
}
