/*
 * Backs the bar objects with a QProgressBar stepped 0 to 10000. Each setter checks its value in
 * single precision and keeps the minimum below the maximum and the level between them, then calls
 * showLevel to map the level onto those steps.
 */
#include "objects_runtime/LevelBar.h"
#include "core/ErrorLog.h"
#include <cmath>

namespace {
// The platform bar counts in whole steps; this many make the full bar.
constexpr int kSteps = 10000;

// The value is narrowed to float before the check, so a double too large for float, such as 1e300,
// becomes infinite and is refused.
float checked(double v) {
    const float f = float(v);
    if (!std::isfinite(f)) throw RuntimeError("Invalid property value");
    return f;
}
} // namespace

LevelBar::LevelBar(Qt::Orientation orientation, QWidget* parent) : QProgressBar(parent) {
    setOrientation(orientation);
    setRange(0, kSteps);
    setTextVisible(false);
    showLevel();
}

void LevelBar::setMin(double v) {
    const float f = checked(v);
    if (f >= max_) throw RuntimeError("Invalid property value");
    min_ = f;
    if (level_ < min_) level_ = min_;
    showLevel();
}

void LevelBar::setMax(double v) {
    const float f = checked(v);
    if (f <= min_) throw RuntimeError("Invalid property value");
    max_ = f;
    if (level_ > max_) level_ = max_;
    showLevel();
}

void LevelBar::setLevel(double v) {
    const float f = checked(v);
    if (f < min_ || f > max_) throw RuntimeError("Invalid property value");
    level_ = f;
    showLevel();
}

void LevelBar::showLevel() {
    // For example, min 0, max 200 and level 50 give a share of 0.25 and a bar value of 2500.
    const double share = (double(level_) - min_) / (double(max_) - min_);
    setValue(int(std::lround(std::clamp(share, 0.0, 1.0) * kSteps)));
}
