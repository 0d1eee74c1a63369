#pragma once
// The plot objects' controls: widgets on the object area's view. The object
// instructions make and set them only through these calls, so that the rest
// of the engine never holds a widget. Positions are percent of the area
// (top from the top); font sizes are sizes at a main window 800 pixels wide.
// A step the control refuses throws RuntimeError, as the control would fail.
#include "core/ErrorLog.h"
#include "shared/Colors.h"
#include "shared/Origin.h"
#include <QFont>
#include <QString>

class QObject;
class QRect;
class QWidget;

enum class ControlKind {
    Button, CheckBox, List, DropDown,
    // Text, slider, bar and picture kinds (KindControls.cpp).
    TextBox, StaticText, Label, VSlider, HSlider, HBar, VBar, Image, ImageButton,
};

// A caption as a button, a list or a menu shows it: captions come from the
// controller and from file names, shown as written; an "&" in them makes no
// keyboard shortcut.
QString plainCaption(const QString& text);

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
// Gives the control's widget its place and size (pixels of the area); a
// drawing page that it shows takes the size at once, shown or not.
void placeControlWidget(QWidget* w, const QRect& place);

// One edge or size at a time, as each can be refused on its own (a negative
// width or height is). A width or height that would make the control more
// than kMaxSidePixels (shared/Units.h) on a side at the area's size now is
// refused with SizeRefused, which no tolerant step passes over: the line
// that asked for it makes nothing.
class SizeRefused : public RuntimeError {
public:
    SizeRefused() : RuntimeError(QStringLiteral("Invalid property value")) {}
};
void setControlTop(QObject* ctl, double top);
void setControlLeft(QObject* ctl, double left);
void setControlWidth(QObject* ctl, double width);
void setControlHeight(QObject* ctl, double height);

void setControlCaption(QObject* ctl, const QString& caption);
void bringToFront(QObject* ctl);
void setControlTip(QObject* ctl, const QString& tip);
void setControlVisible(QObject* ctl, bool visible);
// Whether the control was told to show (on a hidden area as well).
bool controlVisible(QObject* ctl);
void setControlEnabled(QObject* ctl, bool enabled);
// A check box's value: 0 unchecked, 1 checked, 2 grey.
void setControlChecked(QObject* ctl, int value);
int controlCheckValue(QObject* ctl);
ColorValue controlBackColor(QObject* ctl);
void setControlBackColor(QObject* ctl, ColorValue colour);
void setControlTextColor(QObject* ctl, ColorValue colour);
// The size scaled for the main window's width now.
void setControlFontSize(QObject* ctl, double size);
// The size in points as given, not scaled to the window (the next layout
// puts back the scaled size).
void setControlFontPoints(QObject* ctl, double points);
// Family, bold and italic of a sample font; controlFont gives the font now,
// to change one of them.
void setControlFontFace(QObject* ctl, const QFont& sample);
QFont controlFont(QObject* ctl);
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

// --- Text, slider, bar and picture kinds (KindControls.cpp). Their
// templates: a one-line text box and a static text (several lines, vertical
// scroll bar), both borderless, black on white; a label in black, word
// wrapped, left aligned, transparent over palette grey; sliders 0 to 100 at
// 0; bars 0 to 100 at 0; images without picture or border, never stretched.

// A text box's Text, a static text's lines, a label's or a button's Caption,
// shown as plain text whatever it holds. The control holds it as the text of
// the work running now (objects_runtime/ShownText.h), as a caption and an
// appended text are held.
void setControlText(QObject* ctl, const QString& text);
// What setControlText shows now (a static text's lines joined by CR LF).
QString controlShownText(QObject* ctl);
// The same, with the origin of the work that gave it, while the person has
// not typed over it; a text they typed is their own. A control of no text
// (or none at all) gives an empty text of nobody's.
OriginText shownControlText(QObject* ctl);
// Labels: 0 left, 1 right, 2 centred.
void setControlAlignment(QObject* ctl, int alignment);
// Labels: 0 transparent, 1 opaque (the back colour shows).
void setControlBackStyle(QObject* ctl, int style);
int controlBackStyle(QObject* ctl);
// Labels and images: 0 none, 1 a single line.
void setControlBorderStyle(QObject* ctl, int style);
int controlBorderStyle(QObject* ctl);
// Sliders and bars. A slider holds whole numbers (halves to even) and
// refuses a value outside its range; a bar holds single precision and
// refuses a maximum not above its minimum and a level outside the range.
double controlMinimum(QObject* ctl);
double controlMaximum(QObject* ctl);
double controlLevel(QObject* ctl);
void setControlMinimum(QObject* ctl, double v);
void setControlMaximum(QObject* ctl, double v);
void setControlLevel(QObject* ctl, double v);
// Sliders: the tick interval and the page step (large change).
void setControlTickFrequency(QObject* ctl, double v);
int controlTickFrequency(QObject* ctl);
void setControlLargeChange(QObject* ctl, double v);
int controlLargeChange(QObject* ctl);
// Where the control lies now, in percent of the area (top from the top).
double controlTop(QObject* ctl);
double controlLeft(QObject* ctl);
double controlWidth(QObject* ctl);
double controlHeight(QObject* ctl);
// --- focus, which the action members set.
// The keyboard focus; a hidden or disabled control refuses it.
void setControlFocus(QObject* ctl);
// --- object values and list contents. Each call handles the standard controls
// of its kind and refuses any other control with "Object doesn't support this
// property or method", as a control without the property would.
#include <functional>

// Lists and drop-downs: the selected position from 0, -1 for none.
int controlSelectedIndex(QObject* ctl);
// -1 selects nothing; a position outside the items is refused.
void setControlSelectedIndex(QObject* ctl, int index);
// The control's own select-by-text: the item whose whole text matches in any
// case becomes the selected one, else none is (a drop-down then shows the text).
void selectControlText(QObject* ctl, const QString& text);
QString controlItemText(QObject* ctl, int index);
// Puts the item in front of the one at index (index = count appends).
void insertControlItem(QObject* ctl, int index, const QString& item);
void removeControlItem(QObject* ctl, int index);
void clearControlItems(QObject* ctl);

// Text boxes and static texts: appends at the end and leaves the insertion point after it.
void appendControlText(QObject* ctl, const QString& text);
ColorValue controlTextColor(QObject* ctl);
