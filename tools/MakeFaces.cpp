// Writes the meter and gauge face pictures into the given folder; the build
// runs it so that the shipped Media folder holds the program's own faces.
#include "objects_runtime/ObjectFaces.h"
#include <QImageWriter>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s folder\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    bool ok = QImageWriter(folder + QStringLiteral("meter.png")).write(drawMeterFace());
    ok = QImageWriter(folder + QStringLiteral("gauge.png")).write(drawGaugeFace()) && ok;
    return ok ? 0 : 1;
}
