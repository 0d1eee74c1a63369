// "!DISP": which layers of the plot are shown, and in the same line the
// colours of grid, analog channel 0, scales, background and digital traces.
// A layer whose token is absent is switched off, so one line states the
// whole choice.
#include "core/ErrorLog.h"
#include "interpreter/Instructions.h"
#include "plot/PlotColors.h"
#include "plot/PlotEngine.h"
#include "shared/Colors.h"
#include "state/Settings.h"

namespace {

void step(const std::function<void()>& f) { runStep(f, true); }

void setLayer(BoolSetting Settings::*menu, bool on) {
    step([&] { (settings().*menu).set(on); });
}


void DISP(const Instruction& ins) {
    for (const PlotColorLetter& entry : plotColorLetters()) {
        const DisplayToken token = displayToken(ins.P, entry.letter);
        if (token.color.given()) setPlotColor(entry, token.color.color());
        if (entry.menu) setLayer(entry.menu, token.found);
    }
    // The drawing layer has no token of its own: any R in the text shows it.
    setLayer(&Settings::mnuDrawing, ins.P.toUpper().contains(u'R'));
    step([] { redraw(); });
}

} // namespace

void registerDisplayInstruction() { registerInstruction("DISP", DISP); }
