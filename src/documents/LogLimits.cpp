// The logs cut down to their last part, and deleted.
#include "documents/DataLog.h"
#include "core/ErrorLog.h"
#include "core/FileGuard.h"
#include "core/Globals.h"
#include "platform/WholeWrite.h"
#include "state/Settings.h"
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace {
void limitFile(const QString& name, double Klen) {
    if (!(Klen > 0 && Klen < 65)) return;
    if (!CheckKill(name)) return;
    const QString path = pathInFolder(G().DataPath, name);
    // A pipe or device has no end to keep, and opening a pipe would wait
    // until some other program writes to it.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) throw RuntimeError("Only a plain file can be cut down: " + path);
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) throw RuntimeError(in.errorString() + ": " + path);
    const double limit = Klen * 1024.0;
    const qint64 length = in.size();
    if (double(length) <= limit) return;
    // Keep what follows the first line end at or after the cut point. Only
    // the end from there on is read: the log may have grown far beyond the
    // memory the program can take.
    const qint64 from = std::max<qint64>(1, qint64(roundHalfEven(double(length) - limit)));
    if (!in.seek(from - 1)) throw RuntimeError(in.errorString() + ": " + path);
    const QByteArray text = in.readAll();
    if (in.error() != QFileDevice::NoError || text.size() < length - (from - 1)) throw RuntimeError(in.errorString() + ": " + path);
    in.close();
    const qsizetype cr = text.indexOf('\r');
    if (cr < 0) return;
    QByteArray kept = text.mid(cr + 1);
    if (kept.startsWith('\n')) kept.remove(0, 1);
    // Written beside the old file and renamed over it, so a failure keeps it.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || !writeWhole(out, kept) || !commitWhole(out))
        throw RuntimeError(out.errorString() + ": " + path);
}

void deleteFile(const QString& path) {
    if (path.isEmpty() || !CheckKill(path)) return;
    QFile::remove(path); // a missing file or one in use is ignored
    if (!QFileInfo::exists(path)) forgetLogOrigin(path);
}
} // namespace

void LimData(double Klen) {
    CloseDatFile();
    limitFile(settings().txtDatFileName(), Klen);
}

void LimMsg(double Klen) {
    CloseMsgLog();
    limitFile(settings().txtMsgFileName(), Klen);
}

void DelDatFile() {
    CloseDatFile();
    deleteFile(dataLogPath());
}

void DelMsgFile() {
    CloseMsgLog();
    deleteFile(msgLogPath());
}
