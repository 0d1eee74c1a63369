#pragma once
// The user data values 0 to 99 as "!SETD" and a macro call's arguments set
// them: the value is stored as text and every box that shows the slot
// follows.
#include "shared/Origin.h"
#include <QString>
#include <cstddef>

// text comes with the origin of its source: the work that runs the
// instruction or the call, or the box that writes it back.
void setDataValue(std::size_t slot, const OriginText& text);
