#include "core/MediaFiles.h"
#include "core/FileGuard.h"
#include "state/Session.h"
#include <QImage>
#include <QImageReader>

QString mediaFolder() { return session().AppPath + QStringLiteral("/Media/"); }

QString mediaPath(const QString& name) {
    // A name with one leading backslash, as the seven-segment digit's drop
    // writes "\comp\7seg_0.jpg", holds no drive and so stands under the media
    // folder like any other such name; a "/" still starts a full path.
    if (name.startsWith(u'\\') && !name.startsWith(QLatin1String("\\\\")))
        return pathFromLine(mediaFolder(), name.mid(1));
    return pathFromLine(mediaFolder(), name);
}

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
