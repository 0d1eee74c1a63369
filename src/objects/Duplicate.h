#pragma once
// A copy of the object the editor shows: a new control of the same kind one
// unit right of and below it, with its look and its record under a new name
// (the source's name, "_" and the running number). Plug-ins are copied
// through their interface: a new control of their class, then the tool tip
// and every property. A copy that cannot be finished leaves nothing behind
// and is reported.
void Duplicate();

