// Whole lines through the interpreter: the input is what a controller sends,
// put in the queue and worked off as the pump would.
#include "FuzzEngine.h"

// The start is done before the first input, outside its time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::run(fuzz::text(data, size) + u'\r');
    fuzz::endRun();
    return 0;
}
