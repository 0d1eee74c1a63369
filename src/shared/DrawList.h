#pragma once
// The "@" drawing lines that the grid replays after every grid drawing.
#include <QString>
#include <array>

struct DrawListStore {
    static constexpr int kEntries = 551;   // indexes 0 to 550
    static constexpr int kLastCounted = 501; // DrawCount stops growing here
    std::array<QString, kEntries> DrawList;
    int DrawCount = 0;
    bool fullReported = false; // a line beyond the full list was reported
};
