#pragma once
// A colour box of the configuration window: its background colour holds a
// colour value, system colours included.
#include "shared/Colors.h"
#include <QFrame>

class ColorBox : public QFrame {
    Q_OBJECT
public:
    explicit ColorBox(ColorValue colour, QWidget* parent = nullptr);

    ColorValue BackColor() const { return colour_; }
    // A value that is neither a plain colour nor a known system colour is
    // refused with RuntimeError, leaving the box as it was.
    void setBackColor(std::int64_t colour);

signals:
    void colorChanged(ColorValue colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorValue colour_;
};
