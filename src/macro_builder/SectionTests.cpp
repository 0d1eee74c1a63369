/*
 * Runs the macro builder's section tests by putting each section's text at the front of the
 * session's input queue. INIT first loses "!DEFM (ME)" and has its "!MACR" calls commented out,
 * DCONST and VARIABLES can get a leading clear line, and OBJECTS may raise the queue-size setting;
 * the timer box is held to 0 to 60 seconds.
 */
#include "macro_builder/SectionTests.h"
#include "shared/MacroText.h"
#include "shared/Value.h"
#include "state/MacroOptions.h"
#include "state/Session.h"
#include "state/Settings.h"

namespace {
using macrotext::replaceAllNoCase;

QString withFirstLine(const QString& text, const QString& first, bool wanted) {
    // The check is case-sensitive and looks anywhere in the text, so a "!CLRC" on a later line
    // also leaves the text as it is.
    if (!wanted || text.contains(first)) return text;
    return first + QStringLiteral("\r\n") + text;
}
} // namespace

void testInit(const QString& init) {
    QString text = replaceAllNoCase(init, QStringLiteral("!DEFM (ME)"), QString());
    text = replaceAllNoCase(text, QStringLiteral("!MACR"), QStringLiteral("'!MACR"));
    session().QueueFrontFramed(text);
}

void testObjects(const QString& objects) {
    Session& s = session();
    s.QueueFrontFramed(objects);
    const qsizetype queued = s.rawdatain.size();
    TextSetting& queueSize = settings().txtBuffer;
    // With 250 entries queued and a setting of 200, the setting becomes 350.
    if (textValue(queueSize()) < double(queued)) queueSize.set(QString::number(queued + 100));
}

QString testConstDraw(const QString& constDraw, bool clearDrawings) {
    const QString text = withFirstLine(constDraw, QStringLiteral("!CLRC"), clearDrawings);
    session().QueueFrontFramed(text);
    return text;
}

QString testVariables(const QString& variables, bool clearVariables) {
    const QString text = withFirstLine(variables, QStringLiteral("!CVAR"), clearVariables);
    session().QueueFrontFramed(text);
    return text;
}

void testSection(const QString& text) { session().QueueFrontFramed(text); }

void setMacroTimerFromBox() {
    TextSetting& box = settings().txtTmrInterval;
    double seconds = textValue(box());
    if (seconds > 60) {
        box.set(QStringLiteral("60"));
        seconds = 60;
    } else if (!(seconds >= 0)) {
        box.set(QStringLiteral("0"));
        seconds = 0;
    }
    // Seconds become whole milliseconds, so 1.5 gives 1500.
    setMacroTimerInterval(int(roundHalfEven(seconds * 1000)));
}
