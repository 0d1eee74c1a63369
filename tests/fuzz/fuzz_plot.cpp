// A plot file opened as the command line opens one: the input is the file,
// read by the documents service and its lines worked off. Inputs of an odd
// length are opened by a person who lets the file's work reach outside the
// program (inside the temporary home and the recorders), the others by one
// who does not, so both the work run and the work dropped are fuzzed. A
// record of the person's own plots is there each time, and half the time it
// names the input's bytes, so the input is also opened as a plot of theirs.
#include "FuzzEngine.h"
#include "core/ErrorLog.h"
#include "documents/OwnPlots.h"
#include "plot/PlotEngine.h"
#include "state/DocumentsService.h"
#include "state/Session.h"
#include <QByteArrayView>
#include <QCryptographicHash>
#include <QFile>

namespace {
// A record of one plot: the input's, or another's.
void keepRecord(const uint8_t* data, std::size_t size, bool naming) {
    QFile::remove(ownPlotRecordPath());
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!naming) {
        recordOwnPlot(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        return;
    }
    PlotDigest digest(PlotDigest::Key::MadeIfNone);
    digest.add(bytes);
    recordOwnPlot(digest.keyed());
}
} // namespace

// The start is done before the first input, outside its time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startProgramOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QString file = fuzz::home() + QStringLiteral("/Documents/fz.plt");
    if (!fuzz::writeFile(file, data, size)) return 0;
    fuzz::agreeToPlotFile(size % 2 == 1);
    keepRecord(data, size, size % 4 >= 2);
    session().CommonDialog1.FileName = file;
    runStep([&] { documents().OpenPlot(file); });
    runStep([] { redraw(); });
    fuzz::run(QString());
    fuzz::endRun();
    return 0;
}
