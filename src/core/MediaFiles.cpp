#include "core/MediaFiles.h"
#include "core/FileGuard.h"
#include "state/Session.h"
#include <QImage>
#include <QImageReader>

QString mediaFolder() { return session().AppPath + QStringLiteral("/Media/"); }

// A name with one leading backslash, as the seven-segment digit's drop
// writes "\comp\7seg_0.jpg", holds no drive and so stands under the media
// folder like any other such name; a "/" still starts a full path.
QString mediaName(const QString& name) {
    if (name.startsWith(u'\\') && !name.startsWith(QLatin1String("\\\\"))) return name.mid(1);
    return name;
}

QString mediaPath(const QString& name) { return pathFromLine(mediaFolder(), mediaName(name)); }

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
