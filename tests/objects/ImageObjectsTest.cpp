/*
 * Creates picture objects and picture buttons from PlotObj lines and checks which picture each
 * control shows by reading one pixel's colour. Before each test the program folder is pointed at a
 * temporary folder, and one-colour pictures are written inside and outside its media folder. A
 * colour then names the file that was loaded, and no colour means none was. The tests also cover
 * the border field, a picture too large to load, a full object table, and a click that must run
 * its action once.
 */
#include "ObjectsFixture.h"
#include "core/FileGuard.h"
#include "core/MediaFiles.h"
#include "objects_runtime/ObjectControls.h"
#include "state/Session.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>

namespace {

// The program's folder is a folder of the test's own, with tiny pictures of
// distinct colours in its media folder.
class ImageObjectsTest : public ObjectsFixture {
protected:
    // The program folder is a subfolder of root_, so root_/outside.png lies beyond both it and its
    // media folder. mediaFolder() ends with a separator, since "sub" is joined straight onto it.
    void SetUp() override {
        ObjectsFixture::SetUp();
        session().AppPath = root_.path() + "/program";
        QDir().mkpath(mediaFolder() + "sub");
        writePicture("logo.png", Qt::red);
        writePicture("off.png", Qt::green);
        writePicture("on.png", Qt::blue);
        writePicture("sub/a.png", Qt::yellow);
        writePicture(root_.path() + "/outside.png", Qt::cyan);
    }
    // Writes a 3 x 2 picture of one colour. A name starting with '/' is taken as a full path; any
    // other name is put in the media folder.
    void writePicture(const QString& name, Qt::GlobalColor colour) {
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(colour);
        const QString path = name.startsWith('/') ? name : mediaFolder() + name;
        ASSERT_TRUE(picture.save(path, "PNG"));
    }
    // The colour the image shows, or none.
    QColor shown(int i) {
        // Each picture is a single colour, so its top-left pixel tells which file was loaded. An
        // invalid colour means there is no label or its pixmap is empty.
        auto* label = qobject_cast<QLabel*>(entry(i).Ctl.data());
        if (!label || label->pixmap().isNull()) return {};
        return label->pixmap().toImage().pixelColor(0, 0);
    }
    QTemporaryDir root_;
};

TEST_F(ImageObjectsTest, PicturesFromTheMediaFolder) {
    struct Case {
        QString line;
        QColor colour;
    };
    // Each line makes a new object, even under a name already used, so entry i holds the i-th
    // case. A picture is found relative to the media folder, by its full path there, or after one
    // leading backslash. A path climbing out of the folder, a missing file or a file elsewhere
    // shows nothing. A picture button shows its second picture (blue) when the eighth field reads
    // 1 or 1.0, and its first (green) for 2 or no value. It shows nothing when its first picture
    // is empty.
    const Case cases[] = {
        {"OIMAGE.i1=10,90,,,logo.png", Qt::red},
        {"OIMAGE.i1=10,90,,,sub/a.png", Qt::yellow},
        {"OIMAGE.i1=10,90,,," + root_.path() + "/program/Media/on.png", Qt::blue},
        {"OIMAGE.i1=10,90,,,\\sub\\a.png", Qt::yellow}, // one leading backslash: still the media folder
        {"OIMAGE.i1=10,90,,,\\..\\outside.png", {}},
        {"OIMAGE.i1=10,90,,,missing.jpg", {}},
        {"OIMAGE.i1=10,90,,,../outside.png", {}},
        {"OIMAGE.i1=10,90,,," + root_.path() + "/outside.png", {}},
        {"OIMGBUT.ib=10,90,,,off.png,,on.png,1", Qt::blue},
        {"OIMGBUT.ib=10,90,,,off.png,,on.png,1.0", Qt::blue},
        {"OIMGBUT.ib=10,90,,,off.png,,on.png,2", Qt::green},
        {"OIMGBUT.ib=10,90,,,off.png,,on.png", Qt::green},
        {"OIMGBUT.ib=10,90,,,,,on.png,1", {}},
    };
    int i = 0;
    for (const Case& c : cases) {
        PlotObj(c.line);
        ASSERT_EQ(table().ObjCount, ++i) << c.line.toStdString();
        EXPECT_EQ(shown(i), c.colour) << c.line.toStdString();
        // ImagePath keeps the fifth field as written, even when the picture was refused.
        EXPECT_EQ(entry(i).ImagePath, c.line.section(',', 4, 4)) << c.line.toStdString();
    }
    EXPECT_TRUE(reports().isEmpty());
    const ObjRec& image = entry(1);
    EXPECT_EQ(image.OType, "POBJ:OIMAGE");
    // Top is stored counted from the bottom, so 90 becomes 10. Empty width and height fields give
    // 10 and 15.
    EXPECT_EQ(std::tuple(image.Left, image.Top, image.Width, image.Height), std::tuple(10.f, 10.f, 10.f, 15.f));
    EXPECT_EQ(image.Value.read().toText(), "0");
    EXPECT_FALSE(qobject_cast<QLabel*>(image.Ctl.data())->hasScaledContents());
    EXPECT_EQ(entry(9).OType, "POBJ:OIMGBUT");
    EXPECT_EQ(entry(9).Extra, "on.png");
    const QStringList values = {"1", "1.0", "2", "0", "1"};
    // Entries 9 to 13 are the picture-button cases. The value keeps its text as written ("1.0"
    // stays "1.0"), and a missing value field reads 0.
    for (int k = 0; k < values.size(); ++k) EXPECT_EQ(entry(9 + k).Value.read().toText(), values[k]);
}

TEST_F(ImageObjectsTest, BorderField) {
    // The border is 1 only for an empty field or one starting with '1'; a blank or any other text
    // gives 0.
    for (const char* field : {"", "1", "0", "no", " "}) {
        PlotObj(QString("OIMAGE.i=1,90,,,logo.png,") + field);
        EXPECT_EQ(controlBorderStyle(entry(table().ObjCount).Ctl), QString(field).isEmpty() || field[0] == '1' ? 1 : 0)
            << '"' << field << '"';
    }
}

TEST_F(ImageObjectsTest, HugePictureIsRefused) {
    // A tiny file that claims a picture far beyond the allocation limit.
    QImage wide(12000, 12000, QImage::Format_Mono);
    // A 12000 x 12000 one-bit picture of zeros compresses below 1 MiB. Reading it succeeds both
    // with no limit and with Qt's default limit, so any refusal must come from the program's own
    // check.
    wide.fill(0);
    ASSERT_TRUE(wide.save(mediaFolder() + "huge.png", "PNG"));
    ASSERT_LT(QFile(mediaFolder() + "huge.png").size(), 1 << 20);
    QImageReader unlimited(mediaFolder() + "huge.png");
    unlimited.setAllocationLimit(0);
    ASSERT_FALSE(unlimited.read().isNull()); // only the limit stands in its way
    QImageReader platformLimit(mediaFolder() + "huge.png");
    ASSERT_FALSE(platformLimit.read().isNull()); // and it is tighter than the platform's own
    // The object is still made, but it shows no picture and gives no report.
    PlotObj("OIMAGE.i=1,90,,,huge.png");
    ASSERT_EQ(table().ObjCount, 1);
    EXPECT_FALSE(shown(1).isValid());
    EXPECT_TRUE(reports().isEmpty());
}

TEST_F(ImageObjectsTest, FullTableReportsWithoutTheBlank) {
    // With the count at kMaxObjects, the line is refused with one report and no entry is added.
    // The number in the report follows the hyphen with no blank.
    table().ObjCount = kMaxObjects;
    PlotObj("OIMAGE.i=1,1,,,logo.png");
    EXPECT_EQ(reports(), QStringList({"Maximum number of objects defined-512"}));
    EXPECT_EQ(table().ObjCount, kMaxObjects);
    // The count is put back to zero so the table is not left claiming entries that were never
    // made.
    table().ObjCount = 0;
}

} // namespace

namespace {

// A picture's left click runs its action text once: the picture's own
// handlers take the pointer, not a label's as well.
TEST_F(ImageObjectsTest, AClickRunsTheActionOnce) {
    PlotObj("OIMAGE.i=1,90,,,logo.png");
    PlotObj("OIMGBUT.b=20,90,,,off.png,,on.png");
    // The same check runs for a picture and for a picture button. Each gets an action text and an
    // empty queue, then one press and release must queue that action exactly once.
    for (int i : {1, 2}) {
        entry(i).Code = KeptText{"!CLICK (ME)"};
        session().rawdatain.clear();
        QWidget* w = qobject_cast<QWidget*>(entry(i).Ctl.data());
        ASSERT_NE(w, nullptr);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
        QCoreApplication::sendEvent(w, &release);
        EXPECT_EQ(session().rawdatain.text().count("!CLICK"), 1) << i;
    }
}

} // namespace
