// Whole lines through the interpreter: the input is what a controller sends,
// put in the queue and worked off as the pump would.
#include "FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::startOnce();
    fuzz::run(fuzz::text(data, size) + u'\r');
    fuzz::endRun();
    return 0;
}
