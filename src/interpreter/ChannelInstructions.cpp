// The channel instructions: how the analog channels and the plot look, and
// what some channel values hold. Each writes the setting that the
// configuration window shows first and then the live value, so the window
// keeps showing what is in force. Every step stands alone: a failing one is reported and the next
// one still runs.
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "core/FieldSplit.h"
#include "documents/PlotFileText.h"
#include "interpreter/Instructions.h"
#include "plot/PlotColors.h"
#include "objects/CustomColors.h"
#include "plot/OptionsApply.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "plot/PlotEngine.h"
#include "shared/Colors.h"
#include "state/Session.h"
#include "state/Settings.h"

namespace {

void step(const std::function<void()>& f) { runStep(f, true); }

// Fields 0 to 2 of the parameter text, blanks kept.
struct Fields {
    QString f0, f1, f2;
};
Fields split(const QString& P) {
    parseData(P);
    const QStringList& parsed = G().ParsedFields;
    return {parsed.value(0), parsed.value(1), parsed.value(2)};
}

std::int64_t channelOf(const QString& field) { return roundHalfEven(textValue(field)); }

template <typename T, size_t N>
T& element(std::array<T, N>& a, std::int64_t i) {
    if (i < 0 || i >= std::int64_t(N)) throw RuntimeError("Subscript out of range");
    return a[size_t(i)];
}
ChannelStat element(const ChannelTables::StatColumn& a, std::int64_t i) {
    if (i < 0 || i >= std::int64_t(a.size())) throw RuntimeError("Subscript out of range");
    return a[size_t(i)];
}

// A per-channel setting, shown by a control array of the configuration
// window: its elements are 0 to 9.
template <typename T, size_t N>
T& control(const std::array<T*, N>& a, std::int64_t i) {
    if (i < 0 || i >= std::int64_t(N)) throw RuntimeError(QString("Control array element '%1' doesn't exist").arg(i));
    return *a[size_t(i)];
}

// The widths list holds the widths 1 to 10.
constexpr int kWidthEntries = 10;

void FONT(const Instruction& ins) {
    const QString name = ins.P.trimmed();
    step([&] { pages().PicData->setFontName(name); });
    step([&] { pages().PicData2->setFontName(name); });
}

void AWTH(const Instruction& ins) {
    const double width = textValue(ins.P);
    // A width of 0 or less would make every later channel value fail to draw,
    // so it is refused here and the width in force stays.
    if (!validPenWidth(width)) {
        step([&] { throw RuntimeError("Error in width instruction--" + ins.P.trimmed()); });
        return;
    }
    step([&] { Plot().AnalogWidth = width; });
    // The list holds the widths 1 to 10; a width outside it leaves the list
    // without a selection rather than showing a width that is not in force.
    step([&] {
        const std::int64_t entry = roundHalfEven(width) - 1;
        settings().cboAWidth.set(entry >= 0 && entry < kWidthEntries ? int(entry) : -1);
    });
}

void COLR(const Instruction& ins) {
    for (const PlotColorLetter& entry : plotColorLetters()) {
        const ColorSpec spec = letterIndexColor(ins.P, entry.letter);
        if (spec.given()) setPlotColor(entry, spec.color());
    }
    step([] { redraw(); });
}

// Each write stands alone, as every step of these instructions does.
void AMUL(const Instruction& ins) { setChannelZeroMultiplier(textValue(ins.P), step); }

// "!ACLR" and "!CCLR" read their colour field alike; what they set differs.
void ACLR(const Instruction& ins) {
    const Fields f = split(ins.P);
    const std::int64_t ch = channelOf(f.f0);
    const std::optional<ColorSpec> spec = colorField(f.f1);
    const std::optional<std::int64_t> colour = spec ? spec->color() : std::nullopt;
    step([&] {
        ColorSetting& field = control(settings().PicColorAnalog, ch);
        if (!spec) throw RuntimeError("Type mismatch");
        setColorSetting(field, colour);
    });
    step([&] {
        Value& slot = element(G().chan.ChanColor, ch);
        if (spec && spec->form == ColorSpec::Form::Index) slot = Value(double(requireColor(colour)));
        else slot = Value(f.f1);  // the long form keeps its text as written
    });
}

void CCLR(const Instruction& ins) {
    const Fields f = split(ins.P);
    const std::int64_t n = channelOf(f.f0);
    step([&] {
        const std::optional<ColorSpec> spec = colorField(f.f1);
        if (!spec) throw RuntimeError("Type mismatch");
        if (n < 0 || n >= kCustomColors) throw RuntimeError(QString("Control array element '%1' doesn't exist").arg(n));
        setCustomColor(int(n), requireColor(spec->color()));
    });
}

void ASHW(const Instruction& ins) {
    const Fields f = split(ins.P);
    const std::int64_t ch = channelOf(f.f0);
    const QString state = f.f1.trimmed();
    const bool shown = state == "1" || state.toUpper() == "ON";
    step([&] { control(settings().chkShowAnalog, ch).set(shown); });
}

// A multiplier or offset beyond the numbers fails where it is read: kept, it
// would make every later value of its channel fail to draw.
double scaleNumber(const QString& text) { return finiteOrOverflow(textValue(text)); }

// A field left out keeps its channel's current setting: taking it as 0 would
// silently flatten every later value of the channel.
void AMTH(const Instruction& ins) {
    const Fields f = split(ins.P);
    const std::int64_t ch = channelOf(f.f0);
    const bool hasSpan = !f.f1.trimmed().isEmpty();
    const bool hasOffset = !f.f2.trimmed().isEmpty();
    if (textValue(f.f0) < 10) {
        step([&] { if (hasOffset) control(settings().txtAinOffset, ch).set(f.f2); });
        step([&] { if (hasSpan) control(settings().txtAinSpan, ch).set(f.f1); });
    }
    step([&] {
        ScaleSetting& span = element(G().chan.ChanSpan, ch);
        if (hasSpan) span = scaleNumber(f.f1);
    });
    step([&] {
        ScaleSetting& offset = element(G().chan.ChanOffset, ch);
        if (hasOffset) offset = scaleNumber(f.f2);
    });
}

void ASET(const Instruction& ins) {
    const Fields f = split(ins.P);
    step([&] { element(G().chan.AinVal, channelOf(f.f0)) = Value(f.f1.trimmed()); });
}

void DSET(const Instruction& ins) {
    const Fields f = split(ins.P);
    step([&] { session().lastDigital = f.f0.trimmed(); });
}

void SQRD(const Instruction& ins) {
    const bool on = switchOn(ins.P);
    step([&] { settings().mnuSquareDig.set(on); });
}

void AMSK(const Instruction& ins) {
    // A saved mask that running the line would work out was kept as written.
    step([&] { session().analogMask = withoutKeptMark(ins.P).trimmed(); });
    step([] { redraw(); });
}

} // namespace

void registerChannelInstructions() {
    registerInstruction("FONT", FONT);
    registerInstruction("AWTH", AWTH);
    registerInstruction("COLR", COLR);
    registerInstruction("AMUL", AMUL);
    registerInstruction("ACLR", ACLR);
    registerInstruction("ASHW", ASHW);
    registerInstruction("CCLR", CCLR);
    registerInstruction("AMTH", AMTH);
    registerInstruction("ASET", ASET);
    registerInstruction("DSET", DSET);
    registerInstruction("SQRD", SQRD);
    registerInstruction("AMSK", AMSK);
}
