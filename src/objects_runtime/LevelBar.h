#pragma once
// The bars' control: a progress bar that holds its minimum, maximum and
// level in single precision, as the objects keep them, and refuses what the
// bar cannot show: a maximum not above the minimum, a minimum not below the
// maximum, a level outside the two.
#include <QProgressBar>

class LevelBar : public QProgressBar {
    Q_OBJECT
public:
    LevelBar(Qt::Orientation orientation, QWidget* parent);

    float Min() const { return min_; }
    float Max() const { return max_; }
    float level() const { return level_; }
    // Each throws RuntimeError for a value the bar refuses. A maximum below
    // the level takes the level down with it.
    void setMin(double v);
    void setMax(double v);
    void setLevel(double v);

private:
    void showLevel();

    float min_ = 0, max_ = 100, level_ = 0;
};
