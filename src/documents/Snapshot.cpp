#include "documents/Snapshot.h"
#include "core/ErrorLog.h"
#include "core/Forms.h"
#include "core/Globals.h"
#include "core/frmMain.h"
#include "documents/FileGuard.h"
#include "documents/JpegWriter.h"
#include "documents/SnapshotImage.h"
#include "platform/Clock.h"
#include "plot/Page.h"
#include "shared/Value.h"
#include "windows/frmLog.h"
#include "windows/frmOptions.h"
#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace {
QString suffix() {
    if (!OptionsForm().chkAppendDT->isChecked()) return QStringLiteral(".jpg");
    const QDateTime now = appClock().now();
    return "_" + formatDateTime(now, QStringLiteral("mm-dd")) + "_at_" +
           formatDateTime(now, QStringLiteral("hh-nn-ss")) + ".jpg";
}

// The quality box is read as the number it holds; a box holding no number
// stops the snapshot rather than guessing one.
int quality() {
    const QString text = OptionsForm().txtJPEGQ->text();
    if (!isNumericText(text)) throw RuntimeError(QStringLiteral("Type mismatch"));
    return static_cast<int>(roundHalfEven(textValue(text)));
}
} // namespace

QImage captureEntireForm() {
    frmMain& m = MainForm();
    const QRect frame = m.frameGeometry();
    QScreen* screen = m.windowHandle() ? m.windowHandle()->screen() : QGuiApplication::primaryScreen();
    QImage shot;
    if (screen && m.isVisible())
        shot = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
    if (shot.isNull() || shot.size() != frame.size() || !m.isVisible()) shot = m.grab().toImage();
    return shot;
}

QImage capturePicture(bool pageZero) {
    frmMain& m = MainForm();
    if (m.mnuForm->isChecked()) return captureEntireForm();
    Page* page = pageZero ? m.PicData : m.PicData2;
    return page->Image();
}

bool snapshot(const QString& snapname) {
    frmMain& m = MainForm();
    const QString name = snapname.trimmed();
    const bool entireForm = m.mnuForm->isChecked();
    m.ErrText = QStringLiteral("Snapshot error occured");
    bool written = false;
    try {
        const QString tail = suffix();
        m.snapName = (name + tail).trimmed();
        SnapshotImage picture;
        picture.CreateFromPicture(capturePicture(m.mnuView0->isChecked()));
        // A name from a line stays inside the Snapshots folder unless it is a
        // full path the person chose or one inside the program's or documents folder.
        const QString path = pathFromLine(G().SnapPath, name + tail);
        if (path.isEmpty()) throw RuntimeError("Snapshot name not allowed: " + name + tail);
        m.snapFile = path;
        written = saveJpeg(picture.image(), path, quality());
        if (!written) {
            m.ErrText = "Failed to save the picture to the file: '" + path + "'";
            ErrLog();
        }
        picture.ClearUp();
    } catch (const RuntimeError& e) {
        LogForm().addEntry(e.description());
        m.StatusMessage(QStringLiteral("Snapshot Error"));
        return false;
    }
    m.StatusMessage(written ? QStringLiteral("Snapshot Taken") : QStringLiteral("Snapshot Error"));
    if (entireForm) QCoreApplication::processEvents();
    return written;
}
