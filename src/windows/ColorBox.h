#pragma once
// A colour box of the configuration window: its background colour holds a
// colour value, system colours included. A click asks for a new colour; a
// box that takes drops takes the colour of what is dropped on it.
#include "shared/Colors.h"
#include <QFrame>
#include <optional>

class QMimeData;

class ColorBox : public QFrame {
    Q_OBJECT
public:
    explicit ColorBox(ColorValue colour, QWidget* parent = nullptr);

    ColorValue BackColor() const { return colour_; }
    // A value that is neither a plain colour nor a known system colour is
    // refused with RuntimeError, leaving the box as it was.
    void setBackColor(std::int64_t colour);

    // The colour a drop carries: a colour, or a plot object's background
    // colour; nothing for anything else.
    static std::optional<ColorValue> droppedColor(const QMimeData& data);

signals:
    void colorChanged(ColorValue colour);
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    ColorValue colour_;
};
