#pragma once
// Where Tab and Shift+Tab go in the main window: the tool strip's boxes from
// left to right, then the plot objects' controls as the person reads them,
// row by row from the top and each row from the left. A control that the
// pages hide for the most part is passed over, as no one could see the focus
// on it or what they type into it; once uncovered it is a stop again. The
// window's own part is frmMain::focusNextPrevChild (FocusChain.cpp).
#include <QList>

class QWidget;

struct FocusChainParts {
    QWidget* strip = nullptr;      // holds the tool strip's boxes
    QWidget* objectArea = nullptr; // holds the plot objects' controls
    QList<QWidget*> covers;        // the pages, which lie over the object area
};

// Whether half or more of an object's control is out of sight: under a
// shown page, or beyond the object area's edges.
bool controlCovered(const QWidget* control, const FocusChainParts& parts);

// The stop Tab (forward) or Shift+Tab goes to from the widget with the
// focus. The stops are the strip boxes and object controls that are shown,
// enabled and take the focus by Tab (themselves or, for a control made of
// parts, one of its parts), an object's control only while not covered.
// From a covered control it is the stop that follows the control's place.
// Null when there is none but a covered control.
QWidget* nextFocusStop(const FocusChainParts& parts, QWidget* focus, bool forward);

// The widget of a stop that takes the focus: the stop, or its first part
// that does.
QWidget* focusTarget(QWidget* stop);
