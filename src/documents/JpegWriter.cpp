#include "documents/JpegWriter.h"
#include "core/ErrorLog.h"
#include "platform/WholeWrite.h"
#include "shared/Value.h"
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <algorithm>
#include <limits>
#include <optional>

namespace {
constexpr int kWriteFailed = 1;

[[noreturn]] void fail(int code) { throw RuntimeError("Failed to save to JPG " + QString::number(code)); }

// QImageWriter counts its unknown error as 0, which must not read as success.
int writerCode(QImageWriter::ImageWriterError e) {
    return e == QImageWriter::UnknownError ? -1 : static_cast<int>(e);
}

struct KeptAttributes {
    QFileDevice::Permissions permissions;
    QDateTime accessed;
    QDateTime modified;
};

std::optional<KeptAttributes> attributesOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) return std::nullopt;
    return KeptAttributes{info.permissions(), info.lastRead(), info.lastModified()};
}

// Failing to restore is not a failed write: the picture is there.
void restore(const QString& path, const KeptAttributes& kept) {
    QFile f(path);
    if (f.open(QIODevice::Append)) {
        f.setFileTime(kept.accessed, QFileDevice::FileAccessTime);
        f.setFileTime(kept.modified, QFileDevice::FileModificationTime);
        f.close();
    }
    QFile::setPermissions(path, kept.permissions);
}
} // namespace

bool saveJpeg(const QImage& image, const QString& path, int quality) {
    if (image.isNull() || image.width() == 0 || image.height() == 0) fail(QImageWriter::InvalidImageError);
    if (QFileInfo(path).isSymLink()) fail(kWriteFailed);
    const auto kept = attributesOf(path);
    // A file made read-only is kept from being replaced, also for a user
    // whom the system would let write over it.
    if (kept && !(kept->permissions & QFileDevice::WriteOwner)) fail(kWriteFailed);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) fail(kWriteFailed);
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(std::clamp(quality, 1, 100));
    if (!writer.write(image)) {
        const int code = writerCode(writer.error());
        file.cancelWriting();
        fail(code);
    }
    if (!commitWhole(file)) fail(kWriteFailed);
    if (kept) restore(path, *kept);
    return true;
}

int jpegQuality(const QString& text) {
    if (!isNumericText(text)) throw RuntimeError(QStringLiteral("Type mismatch"));
    const std::optional<std::int64_t> q = checkedWhole(textValue(text));
    if (!q || *q < std::numeric_limits<int>::min() || *q > std::numeric_limits<int>::max())
        throw RuntimeError(QStringLiteral("Overflow"));
    return static_cast<int>(*q);
}
