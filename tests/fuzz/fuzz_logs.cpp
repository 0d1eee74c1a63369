// A data log replayed: the input is the log, replayed by "!PLOG" and then,
// with its times, by "!HLOG".
#include "FuzzEngine.h"
#include "documents/DataLog.h"

// The start is done before the first input, outside its time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startProgramOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    for (const char* replay : {"!PLOG\r", "!HLOG\r"}) {
        if (!fuzz::writeFile(dataLogPath(), data, size)) break;
        fuzz::run(QString::fromLatin1(replay));
    }
    fuzz::endRun();
    return 0;
}
