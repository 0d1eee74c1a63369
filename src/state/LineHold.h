#pragma once
// While a drawing's pause holds the lines, the interpreter takes none: they
// wait in the queue until the pause ends.
inline int& linesHeld() {
    static int held = 0;
    return held;
}
