/*
 * Tests saveJpeg by writing JPEGs under the test home directory and reading them back with QImage.
 * The checks cover orientation at an odd width and how the quality setting affects file size. They
 * also check that a replaced file keeps its modification time and permission bits, the exact
 * RuntimeError descriptions, that a failed save leaves the existing file's bytes alone, that
 * wildcard characters are taken literally, and that symbolic links are refused. A last test checks
 * that SnapshotImage keeps its width and height after ClearUp.
 */
#include "TestSupport.h"
#include "core/ErrorLog.h"
#include "documents/JpegWriter.h"
#include "documents/SnapshotImage.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>
#include <utime.h>

namespace {
// A 101 by 37 blue picture whose only red pixels are in row 0, so an upside-down write would show
// red at row 36 instead.
QImage redTopRow() {
    QImage img(101, 37, QImage::Format_RGB32);
    img.fill(Qt::blue);
    for (int x = 0; x < img.width(); ++x) img.setPixelColor(x, 0, Qt::red);
    return img;
}

// JPEG is lossy, so each channel only has to be within 59 of the wanted colour; for example, blue
// read back as (10, 5, 230) still passes.
bool near(const QColor& c, const QColor& want) {
    return std::abs(c.red() - want.red()) < 60 && std::abs(c.green() - want.green()) < 60 &&
           std::abs(c.blue() - want.blue()) < 60;
}

// Returns the thrown RuntimeError's description, or "written" when saveJpeg does not throw; its
// boolean result is ignored here.
QString failure(const QImage& img, const QString& path, int quality = 100) {
    try {
        saveJpeg(img, path, quality);
    } catch (const RuntimeError& e) {
        return e.description();
    }
    return "written";
}

// Every path in these tests is built on the test support home directory.
QString dir() { return testsupport::homeDir(); }
} // namespace

TEST(JpegWriterTest, PictureReadsBackUprightWithOddWidth) {
    const QString path = dir() + "/a.jpg";
    SnapshotImage snap;
    snap.CreateFromPicture(redTopRow());
    ASSERT_TRUE(saveJpeg(snap.image(), path, 100));
    const QImage back(path);
    ASSERT_EQ(back.size(), QSize(101, 37));
    // The encoder shares colour between neighbouring rows, so the one red row
    // reads back red-tinged rather than pure; upside down it would be at the
    // bottom, and a slant would move it across the rows.
    for (int x : {0, 50, 100}) {
        // Samples the left edge, the middle and the right edge: row 0 must be red-tinged, while
        // the middle and bottom rows stay blue.
        EXPECT_GT(back.pixelColor(x, 0).red(), 120) << x;
        EXPECT_TRUE(near(back.pixelColor(x, 36), Qt::blue)) << x;
        EXPECT_TRUE(near(back.pixelColor(x, 20), Qt::blue)) << x;
        // Stricter than near(), so even a little red bleeding into the bottom row fails.
        EXPECT_LT(back.pixelColor(x, 36).red(), 40) << x;
    }
}

TEST(JpegWriterTest, LowestAndHighestQualityBothDecode) {
    QImage img(200, 120, QImage::Format_RGB32);
    // A varied pattern gives the encoder detail to discard, so the two quality settings produce
    // different file sizes.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x * y) % 256));
    ASSERT_TRUE(saveJpeg(img, dir() + "/q1.jpg", 1));
    ASSERT_TRUE(saveJpeg(img, dir() + "/q100.jpg", 100));
    EXPECT_EQ(QImage(dir() + "/q1.jpg").size(), img.size());
    EXPECT_EQ(QImage(dir() + "/q100.jpg").size(), img.size());
    // At quality 1 the file must come out smaller than at quality 100.
    EXPECT_LT(QFileInfo(dir() + "/q1.jpg").size(), QFileInfo(dir() + "/q100.jpg").size());
}

TEST(JpegWriterTest, ReplacedFileKeepsItsTimesAndPermissions) {
    const QString path = dir() + "/old.jpg";
    ASSERT_TRUE(saveJpeg(redTopRow(), path, 50));
    const QDateTime when(QDate(2001, 1, 1), QTime(12, 0));
    // Sets both the access time and the modification time to the same instant, so the replace can
    // be checked against lastModified.
    utimbuf times{static_cast<time_t>(when.toSecsSinceEpoch()), static_cast<time_t>(when.toSecsSinceEpoch())};
    ASSERT_EQ(utime(QFile::encodeName(path).constData(), &times), 0);
    // Owner read and write plus group read only, a set that differs from the usual defaults.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));

    ASSERT_TRUE(saveJpeg(redTopRow(), path, 100));
    const QFileInfo info(path);
    EXPECT_EQ(info.lastModified(), when);
    // Only the nine owner, group and other bits are compared, because Qt's permissions() also
    // reports the current-user flags.
    EXPECT_EQ(info.permissions() & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                    QFile::ExeOther),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_EQ(QImage(path).size(), QSize(101, 37));
}

TEST(JpegWriterTest, FailuresCarryANonZeroCode) {
    // A save into a directory that does not exist must report code 1, and a null image must report
    // code 3 without creating the file.
    EXPECT_EQ(failure(redTopRow(), dir() + "/missing/a.jpg"), "Failed to save to JPG 1");
    EXPECT_EQ(failure(QImage(), dir() + "/empty.jpg"), "Failed to save to JPG 3");
    EXPECT_FALSE(QFile::exists(dir() + "/empty.jpg"));
}

TEST(JpegWriterTest, FailedWriteKeepsTheOldFile) {
    const QString path = dir() + "/keep.jpg";
    ASSERT_TRUE(saveJpeg(redTopRow(), path, 100));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    // The null-image failure from above, aimed at an existing file, must leave every byte of it
    // unchanged.
    EXPECT_NE(failure(QImage(), path), "written");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    f.close();
    // A read-only file is not replaced, whoever runs the program.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QImage other(5, 5, QImage::Format_RGB32);
    other.fill(Qt::blue);
    EXPECT_EQ(failure(other, path), "Failed to save to JPG 1");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    f.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

TEST(JpegWriterTest, WildcardNamesOneFileAndLinksAreNotFollowed) {
    ASSERT_TRUE(saveJpeg(redTopRow(), dir() + "/a1.jpg", 100));
    // The asterisk is not expanded: a1.jpg is left alone and a file literally named a*.jpg is
    // created.
    ASSERT_TRUE(saveJpeg(redTopRow(), dir() + "/a*.jpg", 100));
    EXPECT_TRUE(QFile::exists(dir() + "/a1.jpg"));
    EXPECT_TRUE(QFile::exists(dir() + "/a*.jpg"));

    QFile target(dir() + "/target.txt");
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("keep");
    target.close();
    // link.jpg points at target.txt; saving to it must fail, the link must stay a link, and the
    // target must keep "keep".
    ASSERT_TRUE(QFile::link(dir() + "/target.txt", dir() + "/link.jpg"));
    EXPECT_EQ(failure(redTopRow(), dir() + "/link.jpg"), "Failed to save to JPG 1");
    EXPECT_TRUE(QFileInfo(dir() + "/link.jpg").isSymLink());
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), "keep");
}

TEST(JpegWriterTest, SnapshotImageKeepsItsSizeAfterRelease) {
    SnapshotImage snap;
    snap.CreateFromPicture(redTopRow());
    // After ClearUp the image is empty but Width and Height still report 101 by 37; a second
    // ClearUp and a null picture leave it empty with width 0.
    snap.ClearUp();
    EXPECT_TRUE(snap.isEmpty());
    EXPECT_EQ(snap.Width(), 101);
    EXPECT_EQ(snap.Height(), 37);
    snap.ClearUp();
    snap.CreateFromPicture(QImage());
    EXPECT_TRUE(snap.isEmpty());
    EXPECT_EQ(snap.Width(), 0);
}
