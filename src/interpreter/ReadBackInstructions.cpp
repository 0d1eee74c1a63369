// The read-back instructions: the point the user marked on the plot, the
// plot time, a user data value, and texts or single characters sent back to
// the controller. Every answer leaves through sendata (sendataR for "!SRAW"),
// which sends nothing while the link is closed.
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "links/Output.h"
#include "interpreter/Instructions.h"
#include "shared/MacroText.h"
#include "plot/Conversions.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "core/PlotState.h"
#include "shared/Value.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QCoreApplication>
#include <cmath>

using macrotext::trimBlanks;

namespace {

constexpr int kXPanel = 8, kYPanel = 9;

// "!GETX R" and the like: an R anywhere in the parameter asks for the axis value.
bool rForm(const Instruction& ins) { return ins.P.contains(u'R', Qt::CaseInsensitive); }

// An axis whose two ends are equal has no positions to answer with, nor a
// time unit of nothing a time.
double divide(double a, double b) {
    if (b == 0) throw RuntimeError(QStringLiteral("Division by zero"));
    return a / b;
}

Page& drawingPage() {
    if (!pages().drawPage) throw RuntimeError(QStringLiteral("Object required"));
    return *pages().drawPage;
}

// A position: the value plus a half, rounded down, at least three digits.
QString positionText(double v) {
    const auto n = static_cast<std::int64_t>(std::floor(v + 0.5));
    const QString digits = QStringLiteral("%1").arg(n < 0 ? -n : n, 3, 10, QLatin1Char('0'));
    return n < 0 ? u'-' + digits : digits;
}

// The answer goes out first; a panel that showed the fresh mark then shows
// that it was read, even when the link was closed.
void answerMark(const QString& text, QString& panel, int panelIndex, const QString& mark) {
    sendata(text);
    QCoreApplication::processEvents();
    if (panel == mark) {
        panel = QStringLiteral("R");
        engineView().plotPanel(panelIndex, panel);
    }
}

void GETX(const Instruction& ins) {
    Session& s = session();
    PlotState& p = Plot();
    const bool marked = s.markPanelX == u"X";
    QString text;
    if (rForm(ins)) {
        text = numberText(marked ? divide(s.markX, p.TDiv) : 0);
    } else if (!marked) {
        text = positionText(255);
    } else if (p.plotMode == 0) {
        const double tMin = p.TMin.toNumber();
        text = positionText(divide((s.markX - tMin) * 100, p.TMax.toNumber() - tMin));
    } else {
        Page& page = drawingPage();
        text = positionText(divide((s.markX - page.ScaleLeft()) * 255, page.ScaleWidth()));
    }
    answerMark(text, s.markPanelX, kXPanel, QStringLiteral("X"));
}

void GETY(const Instruction& ins) {
    Session& s = session();
    PlotState& p = Plot();
    const bool marked = s.markPanelY == u"Y";
    QString text;
    // The value mask may write text of its own into the answer: the answer
    // goes out as the work that gave the mask, as a data value does.
    OriginRef maskOrigin;
    if (rForm(ins)) {
        if (!marked) {
            text = numberText(0);
        } else if (const double v = LogC(p.AMax) - s.markY + LogC(p.AMin); p.logY) {
            text = numberText(std::pow(10.0, v));
        } else {
            const Tagged<QString>::Read mask = s.analogMask.withOrigin();
            text = formatNumber(v, mask.value);
            maskOrigin = mask.origin;
        }
    } else if (!marked) {
        text = positionText(255);
    } else if (p.plotMode == 0) {
        const double low = LogC(p.AMin);
        text = positionText(100 - divide((s.markY - low) * 100, LogC(p.AMax) - low));
    } else {
        Page& page = drawingPage();
        text = positionText(255 - divide((s.markY - page.ScaleTop()) * 255, page.ScaleHeight()));
    }
    const WorkOriginScope as(joinedOrigin(maskOrigin));
    if (!mayReach(Reach::Outside, [&] { return QString(ins.line).remove(u'\r'); })) return;
    answerMark(text, s.markPanelY, kYPanel, QStringLiteral("Y"));
}

void CLXY(const Instruction&) {
    Session& s = session();
    s.markX = s.markY = 255;
    s.markPanelX.clear();
    s.markPanelY.clear();
    engineView().plotPanel(kXPanel, QString());
    engineView().plotPanel(kYPanel, QString());
    engineView().beep();
}

void GETD(const Instruction& ins) {
    const std::int64_t slot = roundHalfEven(textValue(ins.P));
    auto& values = G().DataVal;
    if (slot < 0 || slot >= std::int64_t(values.size())) throw RuntimeError(QStringLiteral("Subscript out of range"));
    // The value goes out as the work that wrote it, as it would from a token
    // put into a "!SEND": a plot file's text is asked about first.
    const Tagged<Value>::Read value = values[std::size_t(slot)].withOrigin();
    const WorkOriginScope as(joinedOrigin(value.origin));
    if (mayReach(Reach::Outside, [&] { return QString(ins.line).remove(u'\r'); })) sendata(value.value.toText());
}

void BSND(const Instruction& ins) {
    double code = 0;
    if (isNumericText(ins.P)) {
        code = textValue(ins.P);
    } else {
        const QString text = trimBlanks(ins.P);
        if (text.isEmpty()) throw RuntimeError(QStringLiteral("Type mismatch"));
        code = text.at(0).unicode();
    }
    if (code > 0 && code < 256) sendata(QString(QChar(char16_t(code))));
}

} // namespace

void registerReadBackInstructions() {
    registerInstruction("GETX", GETX, Reach::Outside);
    registerInstruction("GETY", GETY, Reach::Outside);
    registerInstruction("GETT",
                        [](const Instruction&) { sendata(formatNumber(session().lineTime, "0.00")); },
                        Reach::Outside);
    registerInstruction("CLXY", CLXY);
    registerInstruction("GETD", GETD, Reach::Outside);
    registerInstruction("READ", [](const Instruction& ins) {
        if (ins.P != u"  ") sendata(trimBlanks(ins.P));
    }, Reach::Outside);
    registerInstruction("SEND", [](const Instruction& ins) { sendata(trimBlanks(ins.P)); }, Reach::Outside);
    registerInstruction("SRAW", [](const Instruction& ins) { sendataR(ins.P.mid(1)); }, Reach::Outside);
    registerInstruction("BSND", BSND, Reach::Outside);
}
