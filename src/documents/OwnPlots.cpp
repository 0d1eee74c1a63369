#include "documents/OwnPlots.h"
#include "platform/SettingsStore.h"
#include "platform/WholeWrite.h"
#include "state/EngineView.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSet>
#include <algorithm>
#include <array>
#include <optional>

namespace {
constexpr qsizetype kKeyBytes = 32;
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

// A plot not recorded as the person's own, said where the person who
// trusted it looks, the status bar, and whole in the log window.
void tell(const QString& text) {
    engineView().logEntry(text);
    engineView().statusMessage(text);
}

// The folder beside the settings file, closed to everyone but its owner.
bool madePrivateFolder() {
    const QString folder = programSettingsFolder();
    return QDir().mkpath(folder) &&
           QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// How the key or the record was found: not there yet, read whole, or there
// but not to be read as one (cut short, garbled, unreadable, a folder).
enum class Found { Missing, Read, Damaged };

// A damaged key or record is left as it is, for the person to look at, and
// nothing in it is trusted: no plot is taken for theirs, none is recorded,
// and the log window says so once for each file, unless it is only looked
// at (said false) for a moment when it would not be seen.
Found damaged(const QString& path, const QString& what, const QString& why, bool said = true) {
    static QSet<QString> told;
    if (said && !told.contains(path)) {
        told.insert(path);
        tell(QStringLiteral("The ") + what +
             QStringLiteral(" of the plots saved as your own cannot be read, so no plot is taken for yours and none "
                            "is recorded until it is removed: ") +
             path + QStringLiteral(" (") + why + QLatin1Char(')'));
    }
    return Found::Damaged;
}

// Opens path for reading, or says why it is there but cannot be read.
Found openExisting(QFile& file, const QString& what, bool said = true) {
    const QFileInfo info(file.fileName());
    if (!info.exists() && !info.isSymLink()) return Found::Missing;
    if (info.isDir()) return damaged(file.fileName(), what, QStringLiteral("it is a folder"), said);
    if (!file.open(QIODevice::ReadOnly)) return damaged(file.fileName(), what, file.errorString(), said);
    return Found::Read;
}

// A record whose key is gone names none of the person's plots again, and a
// new key would leave it there for nothing, silently: it is left as it is,
// as a damaged one is, for the person to put the key back or remove it, and
// the log window says so once.
Found keyMissing() {
    const QString record = ownPlotRecordPath();
    const QFileInfo info(record);
    if (!info.exists() && !info.isSymLink()) return Found::Missing;
    static bool told = false;
    if (!told) {
        told = true;
        tell(QStringLiteral("The key of the plots saved as your own is missing, so their record names none of them: "
                            "no plot is taken for yours and none is recorded until the key is put back or the record "
                            "is removed: ") +
             record + QStringLiteral(" (") + ownPlotKeyPath() + QLatin1Char(')'));
    }
    return Found::Damaged;
}

// A key not there yet is Missing whether or not its record is there:
// keyMissing() tells the two apart.
Found readKey(QByteArray& key, bool said = true) {
    const QString what = QStringLiteral("key");
    QFile file(ownPlotKeyPath());
    if (const Found found = openExisting(file, what, said); found != Found::Read) return found;
    const QByteArray bytes = file.read(kKeyBytes + 1);
    if (file.error() != QFileDevice::NoError) return damaged(file.fileName(), what, file.errorString(), said);
    if (bytes.size() != kKeyBytes)
        return damaged(file.fileName(), what, QStringLiteral("it is cut short or garbled"), said);
    key = bytes;
    return Found::Read;
}

// A digest as the record holds it: the keyed SHA-256 in lower-case hex.
bool isWellFormed(const QByteArray& digest) {
    return digest.size() == 64 &&
           std::all_of(digest.begin(), digest.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The record: one digest a line, each line ended, the oldest first.
Found readRecord(QList<QByteArray>& digests) {
    const QString what = QStringLiteral("record");
    QFile file(ownPlotRecordPath());
    if (const Found found = openExisting(file, what); found != Found::Read) return found;
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError) return damaged(file.fileName(), what, file.errorString());
    if (!text.isEmpty() && !text.endsWith('\n')) return damaged(file.fileName(), what, QStringLiteral("it is cut short"));
    QList<QByteArray> lines = text.split('\n');
    lines.removeLast();
    if (!std::all_of(lines.cbegin(), lines.cend(), isWellFormed))
        return damaged(file.fileName(), what, QStringLiteral("it is garbled"));
    digests = std::move(lines);
    return Found::Read;
}

// digest at the newest end of the record, once; the oldest beyond
// kMostOwnPlots are dropped.
void putNewest(QList<QByteArray>& digests, const QByteArray& digest) {
    digests.removeAll(digest);
    digests << digest;
    if (digests.size() > kMostOwnPlots) digests.remove(0, digests.size() - kMostOwnPlots);
}

// Writes digests as the whole record, readable by its owner alone. Where it
// could not, the record's path and why.
std::optional<QString> writeRecord(const QList<QByteArray>& digests) {
    const QString path = ownPlotRecordPath();
    QSaveFile file(path);
    bool written = madePrivateFolder() && file.open(QIODevice::WriteOnly) && file.setPermissions(kOwnerOnly) &&
                   writeWhole(file, digests.join('\n') + '\n') && commitWhole(file);
    written = written && QFile::setPermissions(path, kOwnerOnly);
    if (written) return std::nullopt;
    const QString why = file.errorString();
    file.cancelWriting();
    return path + (why.isEmpty() ? QString() : QStringLiteral(" (") + why + QLatin1Char(')'));
}

// The person's key, made the first time one is needed; a damaged or
// missing one is not replaced while its record is there.
QByteArray personsKey() {
    QByteArray key;
    switch (readKey(key)) {
    case Found::Read: return key;
    case Found::Damaged: return {};
    case Found::Missing:
        if (keyMissing() == Found::Damaged) return {};
        break;
    }
    const QString path = ownPlotKeyPath();
    std::array<quint32, kKeyBytes / sizeof(quint32)> words{};
    QRandomGenerator::system()->generate(words.begin(), words.end());
    const QByteArray made(reinterpret_cast<const char*>(words.data()), kKeyBytes);
    // Made readable by its owner alone from the start; another instance
    // making one at the same moment leaves its own, read back below.
    QFile file(path);
    if (madePrivateFolder() && file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly)) {
        const bool written = writeWhole(file, made) && file.flush();
        file.close();
        if (!written) QFile::remove(path);
    }
    if (readKey(key) == Found::Read) return key;
    tell(QStringLiteral("No key could be made for the plots saved as your own, so none is recorded: ") + path);
    return {};
}
} // namespace

PlotDigest::PlotDigest(Key key) {
    QByteArray made;
    if (key == Key::MadeIfNone) made = personsKey();
    // Only looked at: what keeps it from naming any plot is told where the
    // digest is looked for in the record.
    else readKey(made, false);
    if (!made.isEmpty()) mac_ = std::make_unique<QMessageAuthenticationCode>(QCryptographicHash::Sha256, made);
}

PlotDigest::~PlotDigest() = default;

void PlotDigest::add(QByteArrayView bytes) {
    if (mac_) mac_->addData(bytes.data(), bytes.size());
    plain_.addData(bytes);
}

QByteArray PlotDigest::keyed() { return mac_ ? mac_->result().toHex() : QByteArray(); }

QByteArray PlotDigest::plain() { return plain_.result().toHex(); }

bool isOwnPlot(const QByteArray& digest) {
    QList<QByteArray> digests;
    return !digest.isEmpty() && readRecord(digests) == Found::Read && digests.contains(digest);
}

bool recordOwnPlot(const QByteArray& digest) {
    QList<QByteArray> digests;
    if (!isWellFormed(digest) || readRecord(digests) == Found::Damaged) return false;
    putNewest(digests, digest);
    const std::optional<QString> failed = writeRecord(digests);
    if (failed) tell(QStringLiteral("The plot could not be recorded as your own, so it will be asked about when opened: ") + *failed);
    return !failed;
}

bool renewOwnPlot(const QByteArray& digest) {
    QList<QByteArray> digests;
    // Without a key no plot is the person's: the key is read again to say
    // why, as the record is read to say why it names none.
    if (QByteArray key; digest.isEmpty()) {
        if (readKey(key) == Found::Missing) keyMissing();
        return false;
    }
    if (readRecord(digests) != Found::Read || !digests.contains(digest)) return false;
    putNewest(digests, digest);
    // The plot is theirs all the same; only its place is the old one.
    if (const std::optional<QString> failed = writeRecord(digests))
        engineView().logEntry(QStringLiteral("The plot's place in the record of your own plots could not be renewed, so "
                                             "it may be among the first dropped when the record is full: ") +
                              *failed);
    return true;
}

bool recordOpenedPlot(const QString& plotFile, const QByteArray& opened) {
    QFile file(plotFile);
    PlotDigest digest(PlotDigest::Key::MadeIfNone);
    // Without a key the log window has said why already.
    if (!digest.hasKey()) return false;
    bool read = file.open(QIODevice::ReadOnly);
    while (read && !file.atEnd()) {
        const QByteArray piece = file.read(1 << 20);
        read = !piece.isEmpty() || file.error() == QFileDevice::NoError;
        digest.add(piece);
    }
    if (read && digest.plain() == opened) return recordOwnPlot(digest.keyed());
    tell(QStringLiteral("The plot file was not recorded as your own, it changed since it was opened or could not "
                        "be read again: ") +
         plotFile);
    return false;
}

bool isPersonsOwn(const OriginRef& origin) { return !origin || origin->ownPlot; }

QString ownPlotKeyPath() { return programSettingsFolder() + QStringLiteral("/plot-key"); }
QString ownPlotRecordPath() { return programSettingsFolder() + QStringLiteral("/own-plots"); }
