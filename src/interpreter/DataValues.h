#pragma once
// The user data values 0 to 99 as "!SETD" sets them: the value is stored as
// text and every box that shows the slot follows.
#include <QString>
#include <cstddef>

void setDataValue(std::size_t slot, const QString& text);
