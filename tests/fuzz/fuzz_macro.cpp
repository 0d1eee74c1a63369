// A macro file run: the input is the file, and its routine "R" is called.
#include "FuzzEngine.h"
#include <QFile>

// The start is done before the first input, outside its time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    {
        QFile file(fuzz::home() + QStringLiteral("/Macro/fz.zmc"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    fuzz::run(QStringLiteral("!MACR fz.R\r"));
    fuzz::endRun();
    return 0;
}
