// A button file run by "!BUTL": the input is the file, and its lines are
// worked off as the pump would.
#include "FuzzEngine.h"

// The start is done before the first input, outside its time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (fuzz::writeFile(fuzz::home() + QStringLiteral("/Macro/FZ.btn"), data, size)) fuzz::run(QStringLiteral("!BUTL fz\r"));
    fuzz::endRun();
    return 0;
}
