#include "drawing/DrawData.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "drawing/DrawCall.h"
#include "plot/DrawColors.h"
#include "plot/Conversions.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "core/PlotState.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include <QHash>
#include <array>
#include <optional>

namespace {

struct DrawEntry {
    DrawHandler handler;
    Reach reach = Reach::Inside;
    bool (*reachesNow)() = nullptr;
};

QHash<QString, DrawEntry>& codeTable() {
    static QHash<QString, DrawEntry> table;
    return table;
}

const DrawEntry* findDrawCode(const QString& code) {
    static const bool filled = (registerDrawFamilies(), true);
    (void)filled;
    const auto it = codeTable().constFind(code);
    return it == codeTable().cend() ? nullptr : &it.value();
}

void report(const QString& text) {
    engineView().logEntry(text);
    engineView().statusMessage(text);
}

} // namespace

void registerDrawCode(const QString& code, DrawHandler handler, Reach reach, bool (*reachesNow)()) {
    codeTable().insert(code.toUpper(), DrawEntry{std::move(handler), reach, reachesNow});
}

Reach drawCodeReach(const QString& code) {
    const DrawEntry* entry = findDrawCode(code.toUpper());
    return entry ? entry->reach : Reach::Inside;
}

// ---------------------------------------------------------------- the call

DrawCall::DrawCall(const QString& prefix, QStringView code, QString arguments, int point)
    : Dtype(prefix), datp(point), args_(std::move(arguments)), original_(args_) {
    for (int i = 0; i < 4; ++i) code_[i] = code[i];
    out_.reserve(prefix.size() + 5 + args_.size() + 16);
    out_.append(prefix).append(code).append(u' ');
    prefixLength_ = out_.size();
}

void DrawCall::setArgs(const QString& text) {
    args_ = text;
    pos_ = 0;
}

void DrawCall::setErrorText(const QString& prefix, bool withArgs) {
    errorPrefix_ = prefix;
    errorArgs_ = withArgs;
    hasError_ = true;
}

QString DrawCall::errorText() const { return errorArgs_ ? errorPrefix_ + original_ : errorPrefix_; }

void DrawCall::field(int slot, Role role) {
    qsizetype comma = -1;
    for (qsizetype i = pos_; i < args_.size(); ++i)
        if (args_[i] == u',') { comma = i; break; }
    if (comma == pos_) { // a lone comma keeps the slot
        out_ += u',';
        pos_ = comma + 1;
        return;
    }
    Value& slotValue = Plot().cvtArgs.at(static_cast<size_t>(slot));
    // Stored segments are plain numbers: they take the short road.
    double n = 0;
    if (comma > pos_ && plainFieldNumber(args_.constData() + pos_, comma - pos_, n)) {
        out_.append(QStringView(args_).mid(pos_, comma + 1 - pos_));
        pos_ = comma + 1;
        slotValue = role == Role::Y ? yPlainValue(n) : n;
        return;
    }
    // The field is read in place: nothing below keeps it.
    QString text;
    if (comma > pos_) {
        text = QString::fromRawData(args_.constData() + pos_, comma + 1 - pos_);
        pos_ = comma + 1;
    }
    // The time slots that join a channel's points: their time is the number.
    QString converted;
    if (slotField(text, converted, n)) {
        // Bare: without the blank a time that is not negative stands behind.
        out_ += bareTimes && converted.startsWith(u' ') ? QStringView(converted).mid(1) : QStringView(converted);
        slotValue = role == Role::Y ? yPlainValue(n) : n;
        return;
    }
    converted = timeFieldText(text);
    if (bareTimes && converted.startsWith(u' ')) converted.remove(0, 1);
    out_ += converted;
    switch (role) {
    case Role::X: slotValue = xFieldValue(converted); break;
    case Role::Y: slotValue = yFieldValue(converted); break;
    case Role::R: slotValue = rFieldValue(converted); break;
    case Role::Time: slotValue = fieldNumber(converted); break;
    }
}

// Each trace repeats its colour and the channels of a line take turns, so
// the colours of the last few texts are kept.
QColor DrawCall::colour(QStringView text) {
    struct Kept {
        QString text;
        DrawColour colour;
    };
    static std::array<Kept, 16> kept;
    static size_t next = 0;
    const Kept* hit = nullptr;
    for (const Kept& k : kept) {
        if (!k.text.isNull() && text == k.text) {
            hit = &k;
            break;
        }
    }
    if (!hit) {
        const QString colourText = text.toString();
        const DrawColour read = drawColourArgument(colourText);
        Kept& k = kept[next];
        next = (next + 1) % kept.size();
        k.text = colourText.isNull() ? QStringLiteral("") : colourText;
        k.colour = read;
        hit = &k;
    }
    Plot().drawColor = hit->colour.kept;
    page().setFillColor(hit->colour.colour);
    return hit->colour.colour;
}

Page& DrawCall::page() const {
    Page* p = pages().drawPage;
    if (!p) throw RuntimeError("Object required");
    return *p;
}

QChar DrawCall::kindAt(int i) const {
    const PointStore& s = session().points;
    if (datp < 0 || datp >= s.size()) throw RuntimeError("Subscript out of range");
    return s.kindAt(datp, i);
}

QString DrawCall::fieldsResult(QStringView returnedCode) {
    for (int i = 0; i < 4 && i < returnedCode.size(); ++i) out_[Dtype.size() + i] = returnedCode[i];
    out_ += keptColourText();
    return std::move(out_);
}

QString DrawCall::keptColourText(bool blank) {
    const Value& kept = Plot().drawColor;
    QString text = kept.toText();
    if (!kept.isNumber()) return text.size() > 4 ? text : text.trimmed().rightJustified(6, u'0');
    if (blank) text.prepend(u' ');
    if (text.size() > 4) text = (blank ? QStringLiteral(" ") : QString()) + QString::number(kept.toWhole());
    return text;
}

// ---------------------------------------------------------------- the interpreter

QString DrawData(const QString& Dtype, const QString& Data, int datp, int) {
    PlotState& p = Plot();
    std::optional<DrawCall> call;
    // What an earlier failing line left, which names that line, not this one.
    const QString earlier = session().ErrText;
    try {
        if (p.drawingWidth == 0) p.drawingWidth = 2;
        Page* page = pages().drawPage;
        if (!page) throw RuntimeError("Object required");
        page->setDrawWidth(p.drawingWidth);
        if (Data.size() < 4) return QString();
        // A collapsed page has no shape to take the aspect from; the last one stays.
        if (page->width() > 0 && page->height() > 0) p.circAspect = 1.6 * page->height() / page->width();
        QChar code[4];
        for (int i = 0; i < 4; ++i) {
            const QChar c = i + 1 < Data.size() ? Data[i + 1] : QChar();
            code[i] = c.unicode() >= u'a' && c.unicode() <= u'z' ? QChar(c.unicode() - 32) : c.toUpper();
        }
        const qsizetype codeLength = std::min<qsizetype>(4, Data.size() - 1);
        const QString key = QString::fromRawData(code, codeLength);
        const DrawEntry* entry = findDrawCode(key);
        if (!entry) {
            report(QString(code, codeLength) + " -- Invalid Instruction or Drawing Code");
            session().ErrText.clear();
            return QString();
        }
        call.emplace(Dtype, QStringView(code, 4), Data.size() > 6 ? Data.mid(6, Data.size() - 7) : QString(), datp);
        const Reach reach = entry->reachesNow && !entry->reachesNow() ? Reach::Inside : entry->reach;
        if (!mayReach(reach, [&] { return Dtype + call->code() + u' ' + call->args(); })) return QString();
        entry->handler(*call);
        session().ErrText.clear();
        return call->result;
    } catch (const std::exception&) {
        if (call && call->hasErrorText()) session().ErrText = call->errorText();
        else if (session().ErrText == earlier) session().ErrText.clear();
        report(session().ErrText);
        return QString();
    }
}

void keepDrawLine(const QString& drawn) {
    DrawListStore& d = G().drawings;
    const int at = std::clamp(d.DrawCount, 0, DrawListStore::kLastCounted);
    d.DrawList[static_cast<size_t>(at)] = drawn + u' ';
    d.DrawCount = at < DrawListStore::kLastCounted ? at + 1 : at;
}

QStringList drawCodes() {
    findDrawCode(QString());
    QStringList codes = codeTable().keys();
    codes.sort();
    return codes;
}
