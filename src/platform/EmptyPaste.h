#pragma once
// The toolkit's multi-line text boxes read the first of the clipboard's
// formats when they paste without asking whether there is one, and end the
// program when the clipboard holds nothing at all (on X, whenever nobody
// owns it). Installed once for the whole application, this makes such a
// paste do nothing, whatever box it is meant for and by whatever key or
// click; a paste of something goes on as the box does it.
void ignoreEmptyPastes();
