#include "macro_builder/SectionRuns.h"
#include "macro/MacroRunner.h"
#include "shared/MacroText.h"
#include "shared/Value.h"
#include "state/MacroOptions.h"
#include "state/Session.h"
#include "state/Settings.h"

namespace {
using macrotext::replaceAllNoCase;

// The section in front of the queue; "Queue Size:" then rises to the
// queue's length plus 100 when it is smaller, so the queue guards do not take
// the person's own long section for a controller sending too fast.
void queueSection(const QString& text) {
    session().QueueFrontFramed(text);
    fitQueueSizeToQueue(100);
}

QString withFirstLine(const QString& text, const QString& first, bool wanted) {
    if (!wanted || text.contains(first)) return text;
    return first + QStringLiteral("\r\n") + text;
}
} // namespace

void testInit(const QString& init) {
    QString text = replaceAllNoCase(init, QStringLiteral("!DEFM (ME)"), QString());
    text = replaceAllNoCase(text, QStringLiteral("!MACR"), QStringLiteral("'!MACR"));
    queueSection(text);
}

void testObjects(const QString& objects) { queueSection(objects); }

QString testConstDraw(const QString& constDraw, bool clearDrawings) {
    const QString text = withFirstLine(constDraw, QStringLiteral("!CLRC"), clearDrawings);
    queueSection(text);
    return text;
}

QString testVariables(const QString& variables, bool clearVariables) {
    const QString text = withFirstLine(variables, QStringLiteral("!CVAR"), clearVariables);
    queueSection(text);
    return text;
}

void testSection(const QString& text) { queueSection(text); }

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
    setMacroTimerInterval(int(roundHalfEven(seconds * 1000)));
}
