#include "plot/PlotColors.h"
#include "core/ErrorLog.h"
#include "shared/Colors.h"

const std::array<PlotColorLetter, 5>& plotColorLetters() {
    static const std::array<PlotColorLetter, 5> letters = {{
        {u'G', []() -> ColorSetting& { return settings().picColorGrid; }, &PlotState::GridColor, &Settings::mnuGrid},
        {u'A', []() -> ColorSetting& { return *settings().PicColorAnalog[0]; }, &PlotState::AnalogColor,
         &Settings::mnuAnalog},
        {u'S', []() -> ColorSetting& { return settings().picColorText; }, &PlotState::PlotTextColor,
         &Settings::mnuValues},
        {u'B', []() -> ColorSetting& { return settings().PicColorBack; }, &PlotState::PlotBackColor, nullptr},
        {u'D', []() -> ColorSetting& { return settings().PicColorDigital; }, &PlotState::DigitalColor,
         &Settings::mnuDigital},
    }};
    return letters;
}

std::int64_t requireColor(const std::optional<std::int64_t>& colour) {
    if (!colour) throw RuntimeError("Invalid procedure call or argument");
    return *colour;
}

void setColorSetting(ColorSetting& field, const std::optional<std::int64_t>& colour) {
    const std::int64_t c = requireColor(colour);
    if (!isDrawableColor(c)) throw RuntimeError("Invalid property value");
    field.set(c);
}

void setPlotColor(const PlotColorLetter& entry, const std::optional<std::int64_t>& colour) {
    runStep([&] { setColorSetting(entry.setting(), colour); }, true);
    runStep([&] {
        const std::int64_t c = requireColor(colour);
        if (!isDrawableColor(c)) throw RuntimeError("Invalid property value");
        Plot().*entry.value = ColorValue(c);
    }, true);
}
