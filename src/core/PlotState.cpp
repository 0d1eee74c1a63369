#include "core/PlotState.h"
#include "core/Globals.h"

bool validPenWidth(double width) {
    if (!(width >= 0.5 && width <= 32767)) return false; // also refuses NaN
    return roundHalfEven(width) >= 1;
}

bool PlotState::*displayLayer(QChar letter) {
    switch (letter.unicode()) {
    case u'G': return &PlotState::displayGrid;
    case u'A': return &PlotState::displayAnalog;
    case u'S': return &PlotState::displayScales;
    case u'D': return &PlotState::displayDigital;
    default: return nullptr;
    }
}
