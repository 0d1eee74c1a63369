#pragma once
// What images and image buttons do when the user points at them. The
// handlers take the control that raised the event (a QLabel showing a
// picture), the button (1 left, 2 right, 4 middle), the keys (1 Shift,
// 2 Ctrl, 4 Alt) and the pointer's place in pixels from the control's
// top-left corner, and act on every record whose control it is.
#include <QString>

class QObject;

// Image: a left-button drag stores the position (the control's part held
// within 0 to 100); the left release runs the action text and then stores
// the position unclamped; Shift+right-click opens the editor.
void ImgObj_MouseMove(QObject* ctl, int Button, int Shift, double X, double Y);
void ImgObj_MouseUp(QObject* ctl, int Button, int Shift, double X, double Y);
// Image button: the first move of a visit shows the hover picture; a left
// release toggles the state, shows its picture, stores the position and runs
// the action text; Shift+right-click opens the editor.
void ImgButObj_MouseMove(QObject* ctl);
void ImgButObj_MouseUp(QObject* ctl, int Button, int Shift, double X, double Y);
// The hover reset, run once 10 ms after the pointer moved over the bare
// object area: every hovered button shows its state's picture again.
void Timer6_Timer();

// Whether a button shows its hover picture; the flag lives on the control,
// so it exists for every object whatever its index.
bool imageHovered(QObject* ctl);

// Routes the mouse events of an image's or image button's control to the
// handlers above.
void watchImageControl(QObject* ctl);
