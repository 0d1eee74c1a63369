#pragma once
// The configuration block: instruction text that sets the program up again as
// it stands. Built from a snapshot of the settings taken by the caller, so the
// text follows from the snapshot alone. While a plot file is written
// (savingPlot) the macro-only groups are left out. Every text of the snapshot
// that a line may have written keeps the origin of its store (a KeptText), and
// the block comes with the weakest origin of what it holds.
#include "shared/Colors.h"
#include "shared/Origin.h"
#include "shared/Value.h"
#include <QString>
#include <array>

// The defaults are those of a fresh set-up and a new macro builder.
struct ConfigBlockInput {
    bool savingPlot = false;
    bool comments = true; // the macro builder's "Generate Comments Code"

    // Options group (macro files only).
    bool savePort = false, serial = true;
    KeptText com{"1"}, baud{"9600"}, bits{"8"}, parity{"N"}, stopBits{"1"};
    KeptText queueSize{"3000"}; // txtBuffer as typed
    int dtr = 1, rts = 0, rtsOn = 0;
    KeptText host, port; // the password is never written
    bool microEcho = false;
    bool newPlot = true;
    KeptText title;
    bool uiLock = false;
    QString objectsSection, defSection, resetSection, timerSection, dblClickSection, variablesSection, constDrawSection;
    bool saveMenu = false, paging = false, form = false;
    double printSizePct = 100;
    bool multiPrint = false, useA = false, useMsgs = false, specialParse = false;
    KeptText parseChar;
    bool errTrap = false;
    int macInterval = 10000; // milliseconds
    bool timeStamp = true;
    KeptText msgFile{"SMsg.txt"}, datFile{"SDat.txt"}, autoSaveName{"ASave"}, autoSnapName{"ASave"}, jpegQ{"100"};
    bool appendDT = true;
    bool saveDat = false, saveMsgs = false, autoSave = false, autoSnap = false, autoPrint = false;
    bool autoTime = false, autoPoints = false, useBinary = false, useChecksum = false;
    int lenBinary = 1;
    bool connect = false;

    // Plot group.
    ::Value AMin = 0, AMax = 100, TMin = 0, TMax = 60, TDiv = 1, AMul = 1;
    KeptText Tunits{"Seconds"}, Aunits;
    // The X label kept aside while the axis shows clock times.
    KeptText savedXLabel{"Seconds"};
    bool tMinSet = false;
    int MaxPoints = 500;
    bool resetStop = false, maxTimeReset = false, resetPntsMax = false, squareDig = true;
    KeptText analogMask{"0.0"};
    bool clearMinMaxOnReset = false, shiftLeft = false, flush = false;
    double flushPct = 25, autoShiftPct = 50, manualShiftPct = 20;
    bool realTime = false;
    int TLines = 10, ALines = 10;
    bool logY = false;
    int plotMode = 0;
    bool rightGap = false, topGap = false;
    KeptText BIMG;
    bool drpCommExists = false;

    // Display line.
    bool showDigital = true, showGrid = true, showAnalog = true, showScales = true, showDrawing = false;
    ColorValue digitalColour = kPalette[9], gridColour = kPalette[8], analogColour = kPalette[12],
               textColour = kPalette[0], backColour = kPalette[15];

    // Tables.
    // A number, formatted by the program, is its own; a text keeps its origin.
    std::array<KeptText, 100> DataLabel, DataVal;
    double AnalogWidth = 2; // a width between whole numbers is kept as set
    std::array<ColorValue, 10> ChanColor = {kPalette[0], kPalette[1], kPalette[2], kPalette[3], kPalette[4],
                                            kPalette[5], kPalette[6], kPalette[7], kPalette[8], kPalette[9]};
    bool saveCustomColours = false;
    std::array<ColorValue, 16> customColours = kPalette;
    std::array<::Value, 100> ChanSpan, ChanOffset; // empty reads as span 1, offset 0
    std::array<bool, 10> showChannel = {true, true, true, true, true, true, true, true, true, true};
};

// The block, with the weakest origin of the texts it holds. With page
// switching and outside plot files, the DEFAULT section (in.defSection) gets
// its "~CPY0" line once; the caller keeps it.
OriginText BuildData(ConfigBlockInput& in);
