// Object lines: every line of the input is run as "!POBJ <line>" by the
// program with its windows, where the object controls live.
#include "FuzzEngine.h"
#include <QRegularExpression>

// The start is done before the first input, outside its time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startProgramOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const QRegularExpression lineEnd(QStringLiteral("[\r\n]"));
    QString queued;
    for (const QString& line : fuzz::text(data, size).split(lineEnd, Qt::SkipEmptyParts))
        queued += QStringLiteral("!POBJ ") + line + u'\r';
    fuzz::run(queued);
    fuzz::endRun();
    return 0;
}
