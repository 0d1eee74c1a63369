#pragma once
// The object editor's sixteen custom colours. They are read from the settings
// store on first use (white when missing); the editor stores a colour only
// when the user picks it there, so setting one here is not saved.
#include "shared/Colors.h"

constexpr int kCustomColors = 16;

// Colour n, 0 to 15; RuntimeError outside that range.
ColorValue customColor(int n);
// Sets colour n; RuntimeError for an index outside 0 to 15 or a colour a box cannot show.
void setCustomColor(int n, std::int64_t colour);
// The user's pick: sets colour n and stores it under "color_" & n.
void pickCustomColor(int n, ColorValue colour);
// Forgets the loaded colours (a new program run reads them again).
void unloadCustomColors();
