// The second half of a pass: the line's class decides its path. Instruction
// lines go through the dispatch table; drawing lines are drawn and kept.
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "documents/PlotFileText.h"
#include "drawing/DrawData.h"
#include "interpreter/DataLines.h"
#include "interpreter/Instructions.h"
#include "interpreter/LinePass.h"
#include "core/LineTime.h"
#include "state/Secrets.h"
#include "platform/Clock.h"
#include "core/PlotState.h"
#include "plot/DrawingReplay.h"
#include "plot/PlotEngine.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "state/WorkOrigin.h"
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// A few plain ASCII marks, one bit each, made when the program is built.
struct Marks {
    std::uint64_t low = 0, high = 0;
};
template <std::size_t N> consteval Marks marks(const char16_t (&m)[N]) {
    Marks s;
    for (std::size_t i = 0; i + 1 < N; ++i) (m[i] < 64 ? s.low : s.high) |= std::uint64_t(1) << (m[i] % 64);
    return s;
}

// Whether c is one of the marks; looked at for every line.
bool isOneOf(QChar c, Marks s) {
    const char16_t u = c.unicode();
    return u < 64 ? ((s.low >> u) & 1) != 0 : u < 128 && ((s.high >> (u - 64)) & 1) != 0;
}

// Analog data begin with a character that can start a number: a digit, a
// sign or the decimal point. The answers for plain ASCII are worked out once.
bool startsNumber(QChar c) {
    static const std::array<bool, 128> ascii = [] {
        std::array<bool, 128> t{};
        for (char16_t a = 0; a < 128; ++a) t[a] = isNumericText(QString(QChar(a)) + '1');
        return t;
    }();
    return c.unicode() < 128 ? ascii[c.unicode()] : isNumericText(QString(c) + '1');
}

// The first character of a data line: one that can start a number and is
// none of the marks of the other classes. Worked out once for plain ASCII.
bool startsData(QChar c) {
    static const std::array<bool, 128> ascii = [] {
        std::array<bool, 128> t{};
        for (char16_t a = 0; a < 128; ++a) t[a] = startsNumber(QChar(a)) && !isOneOf(QChar(a), marks(u"'!~@%^"));
        return t;
    }();
    return c.unicode() < 128 ? ascii[c.unicode()] : startsNumber(c);
}

// Whether the text holds a "!". Every data line is looked along for one, so
// it is looked along eight characters at a time where the machine can.
bool holdsBang(QStringView text) {
    const char16_t* const s = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i bang = _mm_set1_epi16(short(u'!'));
    for (; i + 8 <= n; i += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(chars, bang)) != 0) return true;
    }
    // The last few characters are looked at as the last eight, where the
    // text holds eight.
    if (i < n && n >= 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + n - 8));
        return _mm_movemask_epi8(_mm_cmpeq_epi16(chars, bang)) != 0;
    }
#endif
    for (; i < n; ++i)
        if (s[i] == u'!') return true;
    return false;
}

void listDrawing(const QString& line) {
    if (settings().chkDraw()) engineView().logEntry(maskedSecrets(shownLine(line)));
}

// A "!POBJ" line that draws the object, rather than giving it an action code
// that mentions drawing, is kept with the points like any drawing.
bool drawsObject(const QString& line) {
    const QString upper = line.toUpper();
    return upper.contains(".DRAW") && !upper.contains(".C=") && !upper.contains(".CODE=");
}

// A plot file's text never names the default macro (its "!DEFM" and "!DEFS"
// are comments once read): nor does a line of its work that a value
// rewrote into one, however the person answered the file's question.
bool setsDefaultMacro(const QString& code) { return code == u"DEFM" || code == u"DEFS"; }

[[gnu::noinline, gnu::cold]] void refuseDefaultMacro(const QString& line) {
    refusedWork(QStringLiteral("may not set the default macro"), shownLine(line));
}

PassStep dispatchInstruction(LinePass& pass) {
    Instruction ins;
    ins.line = pass.line;
    ins.code = pass.line.mid(1, 4).toUpper();
    if (pass.line.size() < 6)
        guarded([] { throw RuntimeError("Invalid procedure call or argument"); });
    else
        ins.P = pass.line.mid(5, pass.line.size() - 6);
    if (settings().ChkControl() && ins.code != "MATH" && ins.code != "POBJ")
        engineView().logEntry(maskedSecrets(shownLine(pass.line)));

    if (ins.code == "POBJ" && drawsObject(pass.line)) {
        rerouteLine('^' + pass.line.mid(1), "AL");
        return PassStep::DrawingPaths;
    }
    Reach reach = Reach::Inside;
    if (const InstructionHandler* found = findInstruction(ins.code, &reach)) {
        if (!mayReach(reach, [&] { return shownLine(pass.line); })) return PassStep::EndOfPass;
        if (workOrigin() && setsDefaultMacro(ins.code)) {
            refuseDefaultMacro(pass.line);
            return PassStep::EndOfPass;
        }
        const InstructionHandler handler = *found;
        guarded([&] { handler(ins); });
        if (pass.leave) return PassStep::Leave;
        return pass.rerouted ? PassStep::DrawingPaths : PassStep::EndOfPass;
    }
    // Codes of no family may still be drawing codes: drawn once, not kept.
    rerouteLine('~' + pass.line.mid(1), "A");
    return PassStep::DrawingPaths;
}

void storeDrawing(LinePass& pass) {
    // Kept drawings act again at every redraw; those a plot file's work
    // made act as that file's work.
    notePlotWork();
    PointStore& store = session().points;
    if (store.empty()) store.reset(Plot().MaxPoints);
    const QString& line = pass.line;
    const int index = store.DatPointer;
    store.setKind(index, pass.pointKind);
    QString drawn;
    guarded([&] { drawn = DrawData("^", line, index, 0); });

    PointRecord record;
    record.kind = store.at(index).kind;
    record.text = drawn + ' ';
    record.time = session().lineTime;
    const QString upper = line.toUpper();
    const qsizetype achn = upper.indexOf("ACHN");
    record.chan = static_cast<int>(roundHalfEven(textValue(line.mid(achn >= 0 ? achn + 5 : 4)) + 1));
    if (achn >= 0) {
        const double channel = textValue(line.mid(upper.contains("POBJ") ? achn + 5 : 5));
        record.kind = pointKind('A' + numberText(channel).remove(' '));
    }
    record.stamp = pointStamp(appClock().now(), session().lineTime);
    listDrawing(line);
    store.write(record);
}

void keepConstantDrawing(const QString& given) {
    notePlotWork();
    // A saved drawing that running its line would work out ends in the mark
    // that kept it as written; the mark is not part of it. The drawing takes
    // the last character of its line for the line's end: the save writes a
    // blank before the mark for it, and a text that runs right up to the
    // mark gets its line end back.
    QString line = given;
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1).isSpace()) --end;
    if (QString kept = line.left(end); dropKeptMark(kept)) line = kept.endsWith(u' ') ? kept : kept + u'\r';
    QString drawn;
    guarded([&] { drawn = DrawData("@", line, session().points.DatPointer, 0); });
    DrawListStore& d = G().drawings;
    guarded([&] { d.DrawList.at(static_cast<size_t>(d.DrawCount)) = drawn + ' '; });
    listDrawing(line);
    if (d.DrawCount <= 500) {
        ++d.DrawCount;
        d.fullReported = false;
    } else if (!d.fullReported) {
        // The line is drawn, but the next grid drawing and the plot file lose it.
        d.fullReported = true;
        const QString notice =
            QStringLiteral("Constant drawing list full (501 lines): later \"@\" lines are drawn but not kept");
        engineView().logEntry(notice);
        engineView().statusMessage(notice);
    }
}

void drawingPaths(LinePass& pass) {
    const QString& line = pass.line;
    if (line.startsWith('^') && settings().mnuPlotData()) {
        storeDrawing(pass);
    } else if (line.startsWith('@')) {
        keepConstantDrawing(line);
    } else if (trimBlanks(line).startsWith('~')) {
        guarded([&] { DrawData("~", line, session().points.DatPointer, 0); });
        listDrawing(line);
    }
}

bool isMessage(const QString& line) {
    if (line.isEmpty()) return false;
    const QChar first = line.at(0);
    return !isOneOf(first, marks(u"'%@^~")) && !startsNumber(first);
}
} // namespace

namespace {
// Only an instruction or a drawing line may need a password it carries;
// every other class shows, logs or saves its line, so there it is masked.
[[gnu::noinline]] void maskLine(LinePass& pass) { pass.line = maskedSecrets(pass.line); }

// Every class but the data lines, which nearly every pass is: kept apart, so
// that a data line's pass sets up nothing for them.
[[gnu::noinline]] PassStep otherClasses(LinePass& pass) {
    const QChar first = pass.line.isEmpty() ? QChar() : pass.line[0];
    if (first == u'\'' && settings().chkComments()) {
        engineView().logEntry(shownLine(pass.line));
        return PassStep::NextLineTest;
    }
    if (first == u'!') {
        const PassStep next = dispatchInstruction(pass);
        if (next != PassStep::DrawingPaths) return next;
    } else if (first == u'%') {
        guarded([&] { DigitalLine(pass.line); });
    }
    drawingPaths(pass);
    if (isMessage(pass.line)) guarded([&] { MessageLine(pass.line); });
    return PassStep::EndOfPass;
}
} // namespace

PassStep classifyLine(LinePass& pass) {
    // A password is only ever given after a "!".
    if (!pass.bangFree && !pass.line.isEmpty() && !isOneOf(pass.line.at(0), marks(u"!@^~")) && holdsBang(pass.line))
        maskLine(pass);
    const QStringView line = pass.line;
    // The first character that is not a blank, where the line holds one.
    qsizetype at = 0;
    while (at < line.size() && line[at] == u' ') ++at;
    if (at < line.size() && startsData(line[at])) {
        if (settings().mnuPlotData()) {
            guarded([&] { AnalogLine(pass.line); });
            return PassStep::EndOfPass;
        }
        // The plot stopped only to keep its points for a save that failed:
        // what arrives meanwhile still goes to the data log.
        if (stoppedForAutoSave()) {
            guarded([&] { logAnalogLine(pass.line); });
            return PassStep::EndOfPass;
        }
    }
    return otherClasses(pass);
}
