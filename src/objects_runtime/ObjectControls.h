#pragma once
// The plot objects' controls: widgets on the object area's view. The object
// instructions make and set them only through these calls, so that the rest
// of the engine never holds a widget. Positions are percent of the area
// (top from the top); font sizes are sizes at a main window 800 pixels wide.
// A step the control refuses throws RuntimeError, as the control would fail.
#include "shared/Colors.h"
#include <QFont>
#include <QString>

class QObject;
class QWidget;

enum class ControlKind { Button, CheckBox, List, DropDown };

// The widget the controls live on; the main window gives its object area's
// view, and null takes it away. Without one no control can be made.
void setObjectArea(QWidget* area);
QWidget* objectArea();

// A new control of the kind on the area, hidden, with the template's look:
// a button captioned "Command1", a check box "Check1" with black text, an
// empty list, a drop-down in yellow on black showing "dropObj".
QObject* loadControl(ControlKind kind);
// Removes the control from the area; none is no failure.
void unloadControl(QObject* ctl);
// A control that is no widget itself (a drawing page) is shown on the area by
// a view; the view takes every placement, and unloading removes both.
void setControlView(QObject* ctl, QWidget* view);
// The widget that stands for a control on the area: itself or its view.
QWidget* controlWidget(QObject* ctl);

// One edge or size at a time, as each can be refused on its own (a negative
// width or height is).
void setControlTop(QObject* ctl, double top);
void setControlLeft(QObject* ctl, double left);
void setControlWidth(QObject* ctl, double width);
void setControlHeight(QObject* ctl, double height);

void setControlCaption(QObject* ctl, const QString& caption);
void bringToFront(QObject* ctl);
void setControlTip(QObject* ctl, const QString& tip);
void setControlVisible(QObject* ctl, bool visible);
void setControlChecked(QObject* ctl, bool checked);
// 1 checked, 0 not.
int controlCheckValue(QObject* ctl);
ColorValue controlBackColor(QObject* ctl);
void setControlBackColor(QObject* ctl, ColorValue colour);
void setControlTextColor(QObject* ctl, ColorValue colour);
// The size scaled for the main window's width now.
void setControlFontSize(QObject* ctl, double size);
// Family, bold and italic of a sample font.
void setControlFontFace(QObject* ctl, const QFont& sample);
void addControlItem(QObject* ctl, const QString& item);
int controlItemCount(QObject* ctl);
void selectControlItem(QObject* ctl, int index);
// The text a list or drop-down shows: the chosen item ("" when none).
QString controlText(QObject* ctl);
// 0 manual, 1 automatic: an unlocked object can be dragged.
void setControlDragMode(QObject* ctl, int mode);
int controlDragMode(QObject* ctl);
// The button that Return clicks anywhere in the main window where no
// control takes Return itself; the last one made.
void setDefaultButton(QObject* ctl);
QObject* defaultButton();
