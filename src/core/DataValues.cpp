/*
 * Stores a user data value's text with its kept origin, then tells the view what the slot holds.
 */
#include "core/DataValues.h"
#include "core/Globals.h"
#include "state/EngineView.h"

void setDataValue(std::size_t slot, const OriginText& text) {
    Tagged<Value>& value = G().DataVal[slot];
    value.assign(Value(text.text), text.origin);
    engineView().dataValueSet(slot, {text.text, value.origin()});
}
