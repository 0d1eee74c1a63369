/*
 * Takes JPEG snapshots. snapshot trims the name, adds suffix's ending, and resolves a path inside
 * the Snapshots folder. When dates are appended, a numbered variant keeps the name distinct. It
 * records snapName and snapFile, captures the whole window or the viewed page through
 * capturePicture, converts it in SnapshotImage, and hands it to writeSnapshotJpeg. A refused name
 * or a thrown RuntimeError ends in "Snapshot Error" and false.
 */
#include "documents/Snapshot.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "core/FileGuard.h"
#include "documents/JpegWriter.h"
#include "documents/SnapshotImage.h"
#include "platform/Clock.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "shared/Value.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QCoreApplication>
#include <QDir>

namespace {
QString suffix() {
    // Every suffix ends in the four characters ".jpg", which snapshot's chopped(4) and right(4)
    // rely on.
    if (!settings().chkAppendDT()) return QStringLiteral(".jpg");
    const QDateTime now = appClock().now();
    return "_" + formatDateTime(now, QStringLiteral("mm-dd")) + "_at_" +
           formatDateTime(now, QStringLiteral("hh-nn-ss")) + ".jpg";
}
} // namespace

QImage capturePicture(bool pageZero) {
    if (settings().mnuForm()) return engineView().entireFormImage();
    Page* page = pageZero ? pages().PicData : pages().PicData2;
    return page->Image();
}

bool writeSnapshotJpeg(const QImage& picture, const QString& path) {
    // Only paths under SnapPath recreate that folder; other chosen folders must already exist.
    if (path.startsWith(G().SnapPath)) QDir().mkpath(G().SnapPath);
    return saveJpeg(picture, path, jpegQuality(settings().txtJPEGQ()));
}

bool snapshot(const QString& snapname, const OriginRef& namedBy) {
    Session& m = session();
    const QString name = snapname.trimmed();
    const bool entireForm = settings().mnuForm();
    m.ErrText = QStringLiteral("Snapshot error occured");
    bool written = false;
    try {
        const QString tail = suffix();
        // A name from a line stays inside the Snapshots folder unless it is a
        // full path the person chose or one inside the program's or documents
        // folder.
        const QString plain = pathFromLine(G().SnapPath, name + tail);
        // Snapshots taken within one second each keep their own file.
        const QString path = settings().chkAppendDT() && !plain.isEmpty()
                                 ? datedPathFromLine(G().SnapPath, name + tail.chopped(4), tail.right(4))
                                 : plain;
        // The number is whatever the dated path inserted before ".jpg": if plain ends "x.jpg" and
        // path ends "x1.jpg", mid gives "1.jpg" and chopped(4) gives "1".
        const QString number = path == plain ? QString() : path.mid(plain.size() - 4).chopped(4);
        m.snapName.assign((name + tail.chopped(4) + number + tail.right(4)).trimmed(), namedBy);
        SnapshotImage picture;
        picture.CreateFromPicture(capturePicture(settings().mnuView0()));
        // snapName is already set here, but snapFile stays as it was for a refused name.
        if (path.isEmpty()) throw RuntimeError("Snapshot name not allowed: " + name + tail);
        m.snapFile.assign(path, namedBy);
        written = writeSnapshotJpeg(picture.image(), path);
        if (!written) {
            m.ErrText = "Failed to save the picture to the file: '" + path + "'";
            ErrLog();
        }
        // Only the image is released; its size remains readable.
        picture.ClearUp();
    } catch (const RuntimeError& e) {
        engineView().logEntry(e.description());
        engineView().statusMessage(QStringLiteral("Snapshot Error"));
        return false;
    }
    engineView().statusMessage(written ? QStringLiteral("Snapshot Taken") : QStringLiteral("Snapshot Error"));
    if (entireForm) QCoreApplication::processEvents();
    return written;
}
