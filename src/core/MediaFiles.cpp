#include "core/MediaFiles.h"
#include "core/FileGuard.h"
#include "state/Session.h"
#include <QImage>
#include <QImageReader>

QString mediaFolder() { return session().AppPath + QStringLiteral("/Media/"); }

QString mediaPath(const QString& name) { return pathFromLine(mediaFolder(), name); }

bool readPicture(const QString& path, QImage& picture) {
    if (path.isEmpty()) return false;
    QImageReader reader(path);
    reader.setAllocationLimit(kPictureAllocationLimitMB);
    reader.setAutoTransform(true);
    QImage read = reader.read();
    if (read.isNull()) return false;
    picture = std::move(read);
    return true;
}
