// What the data and message paths share: the actions an arriving line
// triggers and the call of the default macro's ".default" routine.
#include "interpreter/DataLines.h"
#include "core/ErrorLog.h"
#include "interpreter/LinePass.h"
#include "macro/MacroFiles.h"
#include "macro/MacroRunner.h"
#include "core/ObjectTable.h"
#include "objects_runtime/ObjectEvents.h"
#include "state/Session.h"
#include "state/WorkOrigin.h"
#include "core/FileGuard.h"
#include <algorithm>

namespace {
// In framed-line mode every line that the intake takes must carry its own
// braces: one frame around the whole action would run its lines together.
// The text runs as the work that stored it, whichever line fires it.
void queueAction(const QString& text, const OriginRef& origin) {
    noteTrigger(origin, u"the arrival of a data line");
    const WorkOriginScope stored(origin);
    if (session().bracecheck) session().QueueFrontFramed(text);
    else session().addRaw(text, kFalse);
}
} // namespace

void queueArrivalActions(const KeptText& pseudoCode, const QString& mark, bool meAnyCase) {
    // An empty action would only put an empty line in front, which the
    // interpreter takes and drops again: a whole pass for every data line.
    if (!pseudoCode.isEmpty())
        queueAction(QString(pseudoCode.text).replace(QStringLiteral("(ER)"), QStringLiteral("\r"), Qt::CaseInsensitive),
                    pseudoCode.origin);
    for (const ObjectAction& object : objectActions()) {
        if (!object.name.toUpper().contains(mark)) continue;
        QString text = object.code;
        text.replace(QStringLiteral("(ER)"), QStringLiteral("\r"), Qt::CaseInsensitive);
        const KeptText action = withMeAs({text, object.codeOrigin}, {object.name, object.nameOrigin},
                                         meAnyCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
        queueAction(action.text, action.origin);
    }
}

void callDefaultRoutine(const QString& text) {
    // The plot's default macro, with the origin of the work that named it.
    OriginRef namedBy;
    QString base = keptMacroName(session().StartUpMac, namedBy);
    if (base.contains(QStringLiteral(".TXT"), Qt::CaseInsensitive)) base.remove(QStringLiteral(".TXT"), Qt::CaseInsensitive);
    else base.remove(QStringLiteral(".zmc"), Qt::CaseInsensitive);

    // The routine mark is the first point of the file's own name: a point in
    // a folder name belongs to the path. The arguments are the text itself,
    // so a comma in the path cannot cut the file name either.
    QString file = trimBlanks(base + QStringLiteral(".default"));
    QString args = QString(trimBlanks(',' + text)).remove(QChar(u'\r'));
    if (args.startsWith(u',')) args.remove(0, 1);
    const qsizetype nameStart = lastSeparator(file) + 1;
    const qsizetype mark = file.indexOf(u'.', nameStart);
    if (mark >= 0) {
        args = file.mid(mark) + ',' + args;
        file.truncate(mark);
    }

    session().curMacro.assign(file, namedBy);
    const QString path = macroPathFromLine(file);
    if (path.isEmpty()) {
        session().ErrText = "Macro " + file + " not found.";
        ErrLog();
        return;
    }
    session().CommonDialog2.FileName.assign(path + QStringLiteral(".zmc"), namedBy);
    session().macCall = args;
    guarded([] { MacRun(kFalse); });
}
