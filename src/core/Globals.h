#pragma once
// The module-level globals of the program: one record, one instance.
#include "core/PlotState.h"
#include "shared/ChannelTables.h"
#include "shared/DrawList.h"
#include "shared/Origin.h"
#include "shared/Value.h"
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>

class QTimer;

struct Globals {
    // Documents folder tree; each folder text ends in the separator.
    QString DocPath, DataPath, MacroPath, TemplatePath, SnapPath, PlotPath;

    Flag UILock = kFalse;      // interface lock: editors closed, some menus restricted
    Flag TraceOn = kFalse;     // never set; trace calls are not reproduced
    Flag ListFilling = kFalse; // set while code fills lists, so their handlers stand still

    PlotState plot;            // axes, time base, plot switches
    ChannelTables chan;        // channel statistics and settings
    DrawListStore drawings;    // the kept "@" drawing lines
    QStringList ParsedFields;  // filled by parseData / ParseDataC, replaced by every call

    // The math variables "%m0" to "%m100" ("%m100" is the scratch of inline
    // math) and the names "!MVAR" gives to the first of them.
    // Each keeps the origin of the work that wrote it (shared/Origin.h).
    std::array<Tagged<Value>, 101> MathVars;
    std::array<Tagged<QString>, 100> MathVarNames;
    std::int16_t MathVarCount = 0;

    // User data values "!SETD" sets; a macro call with several arguments also
    // stores them here, from entry 99 downwards.
    std::array<Tagged<Value>, 100> DataVal;
    // The label of each user data value ("!LBLD"); "!SETD" may name a value by it.
    std::array<Tagged<QString>, 100> DataLabel;
    // The caption and the action text of each user macro button ("!BUTC"),
    // each with the origin of the work that wrote it: a caption goes back
    // into a "!BUTC" line the builder writes. The buttons and the "&User"
    // items show the caption.
    std::array<KeptText, 13> MacButtonCaption;
    std::array<KeptText, 13> MacButtonCode;

    // Action texts of the pseudo-objects that arriving analog, digital and
    // message lines trigger; empty when none is set.
    KeptText oAnalogCode, oDigitalCode, oMessageCode;
    // Action text that every plot reset queues; empty when none is set.
    KeptText oResetCode;
    // The special parse delimiter that "Use Special Parse Delimiter" reads as a comma.
    QString ParseChar = QStringLiteral(",");

    // --- the object area and its plot objects ("!POBJ CLEAR" resets these)
    // Value slots that plug-ins share; CLEAR empties 0 to 499 and keeps 500.
    std::array<Value, 501> ObjData;
    Tagged<QString> backImage; // the object area's picture file
    QImage picPic;             // the object area's background picture, which the layout paints
    // The object timers oTimer0 and oTimer1 (core/ObjectTable.h, PTimer)
    // and the action text each tick runs.
    std::array<std::shared_ptr<QTimer>, 2> PTimer;
    std::array<KeptText, 2> PTimerTag;
    // Action texts of a click on the object area and of a double click on a page.
    KeptText oBackCode, oDblClickCode;
};

// The record and its plot state are read on every line and value, so the
// calls are inline; resetGlobals keeps the pointers.
namespace globals_detail {
extern Globals* current;
}
inline Globals& G() { return *globals_detail::current; }
// Gives a fresh record (tests start every case from the program's start values).
void resetGlobals();
