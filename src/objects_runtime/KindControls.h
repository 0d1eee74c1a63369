#pragma once
// The widgets of the text, slider, bar and picture kinds, for loadControl.
#include "objects_runtime/ObjectControls.h"

// A new widget of one of those kinds on parent, with its template's look.
QWidget* loadKindControl(ControlKind kind, QWidget* parent);
