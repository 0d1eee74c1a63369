// A plot file opened as the command line opens one: the input is the file,
// read by the documents service and its lines worked off.
#include "FuzzEngine.h"
#include "core/ErrorLog.h"
#include "plot/PlotEngine.h"
#include "state/DocumentsService.h"
#include "state/Session.h"

// The start is done before the first input, outside its time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startProgramOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QString file = fuzz::home() + QStringLiteral("/Documents/fz.plt");
    if (!fuzz::writeFile(file, data, size)) return 0;
    session().CommonDialog1.FileName = file;
    runStep([&] { documents().OpenPlot(file); });
    runStep([] { redraw(); });
    fuzz::run(QString());
    fuzz::endRun();
    return 0;
}
