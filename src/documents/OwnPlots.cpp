#include "documents/OwnPlots.h"
#include "core/Globals.h"
#include "core/ObjectTable.h"
#include "platform/SettingsStore.h"
#include "platform/WholeWrite.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSaveFile>
#include <array>
#include <initializer_list>

namespace {
constexpr qsizetype kKeyBytes = 32;
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

// The folder beside the settings file, closed to everyone but its owner.
QString ownPlotsFolder() {
    return QFileInfo(settingsFilePath(appSettingsName())).absolutePath() + QLatin1Char('/') + appSettingsName();
}

// A plot not recorded as the person's own, said where the person who
// trusted it looks, the status bar, and whole in the log window.
void tell(const QString& text) {
    engineView().logEntry(text);
    engineView().statusMessage(text);
}

bool madePrivateFolder() {
    const QString folder = ownPlotsFolder();
    return QDir().mkpath(folder) &&
           QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QByteArray readKey() {
    QFile file(ownPlotKeyPath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray key = file.read(kKeyBytes + 1);
    return key.size() == kKeyBytes ? key : QByteArray();
}

// The person's key, made the first time one is needed. A key cut short (a
// write that never ended) is made afresh: the plots recorded under it are
// asked about again, which errs on the safe side.
QByteArray personsKey() {
    if (QByteArray key = readKey(); !key.isEmpty()) return key;
    if (!madePrivateFolder()) return {};
    const QString path = ownPlotKeyPath();
    if (QFileInfo::exists(path)) QFile::remove(path);
    std::array<quint32, kKeyBytes / sizeof(quint32)> words{};
    QRandomGenerator::system()->generate(words.begin(), words.end());
    const QByteArray key(reinterpret_cast<const char*>(words.data()), kKeyBytes);
    // Made readable by its owner alone from the start; another instance
    // making one at the same moment leaves its own, read back below.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly)) {
        const bool written = writeWhole(file, key) && file.flush();
        file.close();
        if (!written) QFile::remove(path);
    }
    return readKey();
}

QList<QByteArray> recordedDigests() {
    QFile file(ownPlotRecordPath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().split('\n');
}

bool isFilesWork(const OriginRef& origin) { return origin && !origin->ownPlot; }
bool isFilesText(const KeptText& kept) { return !kept.isEmpty() && isFilesWork(kept.origin); }
} // namespace

PlotDigest::PlotDigest(Key key) {
    const QByteArray made = key == Key::MadeIfNone ? personsKey() : readKey();
    if (!made.isEmpty()) mac_ = std::make_unique<QMessageAuthenticationCode>(QCryptographicHash::Sha256, made);
}

PlotDigest::~PlotDigest() = default;

void PlotDigest::add(QByteArrayView bytes) {
    if (mac_) mac_->addData(bytes.data(), bytes.size());
    plain_.addData(bytes);
}

QByteArray PlotDigest::keyed() { return mac_ ? mac_->result().toHex() : QByteArray(); }

QByteArray PlotDigest::plain() { return plain_.result().toHex(); }

bool isOwnPlot(const QByteArray& digest) { return !digest.isEmpty() && recordedDigests().contains(digest); }

bool recordOwnPlot(const QByteArray& digest) {
    if (digest.isEmpty()) return false;
    QList<QByteArray> digests = recordedDigests();
    digests.removeAll(digest);
    digests.removeAll(QByteArray());
    digests << digest;
    if (digests.size() > kMostOwnPlots) digests.remove(0, digests.size() - kMostOwnPlots);
    const QString path = ownPlotRecordPath();
    QSaveFile file(path);
    bool written = madePrivateFolder() && file.open(QIODevice::WriteOnly) && file.setPermissions(kOwnerOnly) &&
                   writeWhole(file, digests.join('\n') + '\n') && commitWhole(file);
    written = written && QFile::setPermissions(path, kOwnerOnly);
    if (!written) {
        const QString why = file.errorString();
        file.cancelWriting();
        tell(QStringLiteral("The plot could not be recorded as your own, so it will be asked about when opened: ") +
             path + (why.isEmpty() ? QString() : QStringLiteral(" (") + why + QLatin1Char(')')));
    }
    return written;
}

bool recordOpenedPlot(const QString& plotFile, const QByteArray& opened) {
    QFile file(plotFile);
    PlotDigest digest(PlotDigest::Key::MadeIfNone);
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

bool plotHoldsFileWork() {
    const Globals& g = G();
    if (isFilesWork(workOrigin()) || isFilesWork(session().plotOrigin)) return true;
    for (const KeptText* kept : {&g.oBackCode, &g.oAnalogCode, &g.oDigitalCode, &g.oMessageCode, &g.oDblClickCode,
                                 &g.oResetCode, &g.PTimerTag[0], &g.PTimerTag[1]})
        if (isFilesText(*kept)) return true;
    for (std::size_t n = 0; n < g.DataVal.size(); ++n)
        if (isFilesWork(g.DataVal[n].origin()) || isFilesWork(g.DataLabel[n].origin())) return true;
    const ObjectTableState& t = objectTable();
    for (int i = 1; i <= t.ObjCount; ++i) {
        const ObjRec& r = t.ObjTable[std::size_t(i)];
        if (isFilesText(r.Code) || isFilesText(r.UpdateText) || isFilesWork(r.Value.origin()) ||
            isFilesWork(r.ItemsOrigin))
            return true;
    }
    return false;
}

QString ownPlotKeyPath() { return ownPlotsFolder() + QStringLiteral("/plot-key"); }
QString ownPlotRecordPath() { return ownPlotsFolder() + QStringLiteral("/own-plots"); }
