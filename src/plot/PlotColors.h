#pragma once
// The plot colours that "!COLR" and "!DISP" name by one letter each: the
// setting the configuration window's box shows, the live value the drawing
// reads, and the View menu's check mark that switches the layer (none for
// the background).
#include "core/PlotState.h"
#include "shared/Colors.h"
#include "state/Settings.h"
#include <QChar>
#include <array>
#include <cstdint>
#include <optional>

struct PlotColorLetter {
    QChar letter;
    ColorSetting& (*setting)();
    ColorValue PlotState::*value;
    BoolSetting Settings::*menu;  // nullptr: no display switch
};

// G, A, S, B, D: the order both instructions handle them in.
const std::array<PlotColorLetter, 5>& plotColorLetters();

// A colour the instruction text gave, or RuntimeError when it names no
// colour (a palette index outside 0 to 15, a field that is no number).
std::int64_t requireColor(const std::optional<std::int64_t>& colour);
// A colour setting takes only a colour its box can show.
void setColorSetting(ColorSetting& field, const std::optional<std::int64_t>& colour);
// Sets one letter's setting, then its value, each as a step of its own.
void setPlotColor(const PlotColorLetter& entry, const std::optional<std::int64_t>& colour);
