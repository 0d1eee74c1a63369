// Drawing codes that act on the program rather than draw: "FGRD" draws the
// grid afresh, "MACR" runs a macro routine, "POBJ" hands a command to the
// plot objects and keeps its drawing, "BELL" sounds the beep. Kept or
// stored, they act again at every replay.
#include "core/ErrorLog.h"
#include "drawing/DrawCall.h"
#include "macro/MacroFiles.h"
#include "macro/MacroRunner.h"
#include "shared/MacroText.h"
#include "plot/Grid.h"
#include "plot/Page.h"
#include "plot/SmallPlotGrid.h"
#include "state/Session.h"
#include "core/FileGuard.h"
#include <QApplication>
#include <algorithm>

namespace {

using macrotext::replaceAllNoCase;
using macrotext::trimBlanks;

void freshGrid(DrawCall& c) {
    c.page().Cls();
    Grid(0);
    c.result = c.Dtype + c.code();
}

// "[file][.routine][,arguments]": the routine of a macro file, or of the
// current macro file when no file is named, or of the plot's default one.
void macroCode(DrawCall& c) {
    c.setErrorText(QStringLiteral("Error processing the Macro. Ensure syntax and spelling correct and file exists"),
                   false);
    const QString t =
        replaceAllNoCase(replaceAllNoCase(c.args(), QStringLiteral(".zmc"), QString()), QStringLiteral(".TXT"), QString());
    session().macCall.clear();
    QString name;
    if (const qsizetype comma = t.indexOf(u','); comma >= 0) {
        name = trimBlanks(t.left(comma));
        session().macCall = trimBlanks(t.mid(comma)).mid(1);
    } else {
        name = trimBlanks(t);
    }
    // The routine is marked by the first "." of the file's own name: folders
    // on Linux may hold dots, and ".." climbs a folder.
    const qsizetype separator = lastSeparator(name);
    const qsizetype mark = name.indexOf(u'.', std::max<qsizetype>(0, separator));
    // The file named by the line, the macro run last or the plot's default
    // one, with the origin of the work that named it.
    OriginRef namedBy = workOrigin();
    if (mark >= 0 && name.mid(mark + 1, 1) != QStringLiteral(".")) {
        session().macCall = name.mid(mark) + u',' + session().macCall;
        name = mark > 0 ? name.left(mark) : keptMacroName(session().curMacro, namedBy);
        session().curMacro.assign(name, namedBy);
    }
    if (name.isEmpty()) name = keptMacroName(session().StartUpMac, namedBy);
    name = replaceAllNoCase(name, QStringLiteral(".zmc"), QString());
    const QString path = macroPathFromLine(name + QStringLiteral(".zmc"));
    if (path.isEmpty()) {
        c.setErrorText(QStringLiteral("Macro name leaves the macro folder: ") + name, false);
        throw RuntimeError(QStringLiteral("Permission denied"));
    }
    session().CommonDialog2.FileName.assign(path, namedBy);
    session().curMacro.assign(name, namedBy);
    MacRun(kFalse);
    c.result = c.Dtype + QStringLiteral("MACR ") + t;
}

void objectCode(DrawCall& c) {
    session().objDrawText.clear();
    runPlotObjectCommand(c.args());
    c.result = c.Dtype + QStringLiteral("POBJ ") + (session().objDrawText.isEmpty() ? c.args() : session().objDrawText);
}

void bell(DrawCall& c) {
    QApplication::beep();
    c.result = c.Dtype + c.code();
}

} // namespace

void registerControlCodes() {
    registerDrawCode("FGRD", freshGrid);
    registerDrawCode("MACR", macroCode);
    registerDrawCode("POBJ", objectCode);
    registerDrawCode("BELL", bell);
}
