/*
 * Checks the picture codes IMGP, IMGO, IMGA, IMGX, IMGI and OBJP. Most cases paint the 2 x 2
 * quadrant picture saved as q.bmp into times 10..30 and values 20..60, then read the four block
 * centres back. The cases cover combining each picture pixel with the page colour and clipping
 * stored "^" records to the time span. They also cover Display Drawing, when a held picture is
 * reused, the unknown.jpg fallback and names holding commas. The rest cover empty corner fields
 * and empty rectangles, which folders a name may reach, and pictures taken from plot objects found
 * by name.
 */
#include "ImagesFixture.h"
#include "core/FileGuard.h"
#include "plot/Page.h"
#include <QPushButton>

namespace {

const QColor kPageColour(0x33, 0x66, 0x99), kBlack(0, 0, 0);

class ImageCodesTest : public ImagesFixture {
protected:
    void SetUp() override {
        ImagesFixture::SetUp();
        plainFace();
        save(quadrants(), media("q.bmp"));
    }
    void paper(const QColor& c) { page().setBackColor(c); }
    bool near(const QColor& a, const QColor& b) {
        // A tolerance of 4 per channel, used for the JPG fallback, whose colours need not come
        // back exactly.
        return std::abs(a.red() - b.red()) <= 4 && std::abs(a.green() - b.green()) <= 4 && std::abs(a.blue() - b.blue()) <= 4;
    }
};

struct OpCase {
    const char* line;
    const char* kind; // of point record 5, which the line belongs to
    std::array<QColor, 4> blocks;
};

class RasterOps : public ImageCodesTest, public ::testing::WithParamInterface<OpCase> {};

// Each picture pixel combined bit by bit with the page colour 33 66 99.
TEST_P(RasterOps, PaintTheCombinationTheOperationDefines) {
    paper(kPageColour);
    const OpCase c = GetParam();
    // Record 5 is the one the "^" line is drawn against; its kind decides how IMGI is treated.
    kind(5, c.kind);
    EXPECT_EQ(draw(c.line, 5), c.line);
    EXPECT_EQ(blocks(), c.blocks);
    // The picture covers only x 44..83 and y 110..149, so the pixels one step outside each edge
    // keep the page colour.
    for (const QPoint edge : {QPoint(43, 120), QPoint(84, 120), QPoint(54, 109), QPoint(54, 150)})
        EXPECT_EQ(pixel(edge.x(), edge.y()), kPageColour) << edge.x() << "," << edge.y();
}

// Worked against 33 66 99: OR with red gives FF 66 99; AND with F0 0F AA gives 30 06 88; XOR with
// it gives C3 69 33. IMGI paints CC 99 66, the page inverted, whatever the picture holds.
INSTANTIATE_TEST_SUITE_P(
    Codes, RasterOps,
    ::testing::Values(
        OpCase{"~IMGP 10,20,30,60,q.bmp", "", {kRed, kGreen, kBlue, kOdd}},
        OpCase{"~IMGO 10,20,30,60,q.bmp", "", {QColor(0xFF, 0x66, 0x99), QColor(0x33, 0xFF, 0x99), QColor(0x33, 0x66, 0xFF), QColor(0xF3, 0x6F, 0xBB)}},
        OpCase{"~IMGA 10,20,30,60,q.bmp", "", {QColor(0x33, 0, 0), QColor(0, 0x66, 0), QColor(0, 0, 0x99), QColor(0x30, 0x06, 0x88)}},
        OpCase{"~IMGX 10,20,30,60,q.bmp", "", {QColor(0xCC, 0x66, 0x99), QColor(0x33, 0x99, 0x99), QColor(0x33, 0x66, 0x66), QColor(0xC3, 0x69, 0x33)}},
        OpCase{"~IMGI 10,20,30,60,q.bmp", "", {QColor(0xCC, 0x99, 0x66), QColor(0xCC, 0x99, 0x66), QColor(0xCC, 0x99, 0x66), QColor(0xCC, 0x99, 0x66)}},
        // a stored plot record with "Display Analog": the picture itself
        OpCase{"^IMGI 10,20,30,60,q.bmp", "AL", {kRed, kGreen, kBlue, kOdd}}));

TEST_F(ImageCodesTest, StoredRecordIsHeldToTheSpanAndPaintedUpright) {
    kind(5, "AL");
    // corners upper first and starting before the time span: squeezed into
    // times 0..30 (pixels 24..83), rows 110..149, the same way up
    EXPECT_EQ(draw("^IMGP -20,60,30,20,q.bmp", 5), "^IMGP -20,60,30,20,q.bmp");
    EXPECT_EQ(pixel(39, 120), kRed);
    EXPECT_EQ(pixel(69, 120), kGreen);
    EXPECT_EQ(pixel(39, 140), kBlue);
    EXPECT_EQ(pixel(69, 140), kOdd);
    EXPECT_EQ(pixel(23, 120), kWhite);
    // The clipped left corner is held at time 0, the start of the span.
    EXPECT_EQ(Plot().cvtArgs[1].toNumber(), 0);

    const QImage before = image();
    draw("^IMGP -30,20,-20,60,q.bmp", 5); // wholly before the span
    // A record lying wholly before the span paints nothing.
    EXPECT_EQ(image(), before);
}

TEST_F(ImageCodesTest, DrawingsFollowDisplayDrawing) {
    Plot().displayDrawing = false;
    const QImage before = image();
    // With Display Drawing off the "@" line still returns its code but leaves the page untouched.
    EXPECT_EQ(draw("@IMGP 10,20,30,60,q.bmp"), "@IMGP 10,20,30,60,q.bmp");
    EXPECT_EQ(image(), before);
    Plot().displayDrawing = true;
    draw("@IMGP 10,20,30,60,q.bmp");
    EXPECT_EQ(blocks()[0], kRed);
}

TEST_F(ImageCodesTest, CombiningCodesLoadAFileOnlyWhenItsNameIsNew) {
    // Each IMGO is preceded by a black page, so OR shows the held picture's own colours and
    // reveals which file was loaded.
    paper(kBlack); // OR with black shows the picture as it is
    draw("~IMGO 10,20,30,60,q.bmp");
    save(solid(kGreen), media("q.bmp"));
    paper(kBlack);
    draw("~IMGO 10,20,30,60,q.bmp");
    EXPECT_EQ(blocks()[0], kRed) << "the held picture is used again";

    save(solid(kBlue), media("b.bmp"));
    // Loading b.bmp replaces the held name, which forces the next IMGO to read q.bmp again.
    draw("~IMGP 100,20,110,60,b.bmp");
    paper(kBlack);
    draw("~IMGO 10,20,30,60,q.bmp");
    EXPECT_EQ(blocks()[0], kGreen) << "another name came between: loaded again";

    save(solid(kRed), media("q.bmp"));
    draw("~IMGP 10,20,30,60,q.bmp");
    EXPECT_EQ(blocks()[3], kRed) << "IMGP loads every time";
}

TEST_F(ImageCodesTest, UnreadableFileGivesTheFallbackPictureOrNothing) {
    ASSERT_TRUE(solid(kBlue, 8).save(media("unknown.jpg"), "JPG", 100));
    EXPECT_EQ(draw("~IMGP 10,20,30,60,nothere.bmp"), "~IMGP 10,20,30,60,nothere.bmp");
    // A missing file falls back to unknown.jpg in the media folder without any log entry.
    EXPECT_TRUE(near(blocks()[0], kBlue));
    EXPECT_TRUE(logEntries().isEmpty());

    // Without the fallback nothing is painted, rather than whatever picture
    // was held before.
    QFile::remove(media("unknown.jpg"));
    // Held first, so an unchanged page below shows the held picture was not reused.
    draw("~IMGP 10,20,30,60,q.bmp");
    paper(kWhite);
    const QImage before = image();
    EXPECT_EQ(draw("~IMGP 10,20,30,60,nothere.bmp"), "~IMGP 10,20,30,60,nothere.bmp");
    EXPECT_EQ(image(), before);
}

TEST_F(ImageCodesTest, NameIsEverythingAfterTheFourthComma) {
    save(quadrants(), media("my,pic.bmp"));
    // The file name keeps its comma because only the first four commas split fields.
    EXPECT_EQ(draw("~IMGP 10,20,30,60,my,pic.bmp"), "~IMGP 10,20,30,60,my,pic.bmp");
    EXPECT_EQ(blocks()[1], kGreen);
}

TEST_F(ImageCodesTest, EmptyCornerFieldsKeepThePreviousCorners) {
    draw("~IMGP 10,20,100,100,q.bmp");
    paper(kWhite);
    // The empty fields take 10 and 20 from the line before, giving the usual rectangle.
    EXPECT_EQ(draw("~IMGP ,,30,60,q.bmp"), "~IMGP ,,30,60,q.bmp");
    EXPECT_EQ(blocks(), (std::array<QColor, 4>{kRed, kGreen, kBlue, kOdd}));
}

TEST_F(ImageCodesTest, EmptyRectanglePaintsNothing) {
    const QImage before = image();
    for (const char* line : {"~IMGP 10,20,30,20,q.bmp", "~IMGP 10,20,10,60,q.bmp", "~IMGX 10,20,30,20,q.bmp"})
        EXPECT_EQ(draw(line), line);
    EXPECT_EQ(image(), before);
}

struct PathCase {
    const char* name; // relative to the media folder, or "~" for the test's HOME
    // True: the page changes and nothing is logged; false: the page stays and one entry is logged.
    bool painted;
};

class PictureNames : public ImageCodesTest, public ::testing::WithParamInterface<PathCase> {};

// Names from lines stay inside the media folder; a full path is read inside
// the program's or the documents folder only.
TEST_P(PictureNames, ResolveInsideTheirFolder) {
    QString name = GetParam().name;
    name.replace("~", testsupport::homeDir());
    name.replace("$DOCS", G().DocPath);
    // Every candidate file exists, so only the folder rule decides whether a name paints.
    for (const QString& file : {app_ + "/outside.bmp", testsupport::homeDir() + "/elsewhere.bmp",
                                G().DocPath + "pic.bmp", media("sub/in.bmp")}) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        save(quadrants(), file);
    }
    const QImage before = image();
    EXPECT_EQ(draw("~IMGP 10,20,30,60," + name), "~IMGP 10,20,30,60," + name);
    EXPECT_EQ(image() != before, GetParam().painted) << GetParam().name;
    EXPECT_EQ(logEntries().size(), GetParam().painted ? 0 : 1) << logEntries().join("|").toStdString();
}

// "../" names step out of the media folder, and a full path under HOME lies in neither allowed
// folder. The documents folder and a full path into the program's media folder are accepted.
INSTANTIATE_TEST_SUITE_P(Paths, PictureNames,
                         ::testing::Values(PathCase{"sub/in.bmp", true}, PathCase{"sub\\in.bmp", true},
                                           PathCase{"../outside.bmp", false}, PathCase{"sub/../../outside.bmp", false},
                                           PathCase{"~/elsewhere.bmp", false}, PathCase{"$DOCS" "pic.bmp", true},
                                           PathCase{"~/app/Media/q.bmp", true}));

TEST_F(ImageCodesTest, ChosenFileMayLieAnywhere) {
    const QString file = testsupport::homeDir() + "/chosen.bmp";
    save(quadrants(), file);
    // Registering the file lets a full path outside both folders be read.
    allowChosenFile(file);
    draw("~IMGP 10,20,30,60," + file);
    EXPECT_EQ(blocks()[0], kRed);
}

TEST_F(ImageCodesTest, ObjectPictureIsTheLastObjectOfTheName) {
    Page first, second;
    for (Page* p : {&first, &second}) p->resize(2, 2);
    first.setPicture(solid(kBlue, 2));
    second.setPicture(quadrants());
    QPushButton button;
    // Names match without regard to case or surrounding spaces, and the later " myplot " entry
    // wins over "MyPlot".
    installObjects({object("MyPlot", "POBJ:OPLOT", &first), object(" myplot ", "POBJ:OPLOT", &second),
                    object("Knob", "POBJ:OBUTN", &button)});
    EXPECT_EQ(draw("~OBJP 10,20,30,60,MYPLOT"), "~OBJP 10,20,30,60,MYPLOT");
    EXPECT_EQ(blocks(), (std::array<QColor, 4>{kRed, kGreen, kBlue, kOdd}));

    for (const char* name : {"nothing", "Knob"}) {
        LogForm().lstLog->clear();
        // A missing name and a button that is not a plot both return empty and log the corner
        // fields with the name.
        EXPECT_EQ(draw(QString("~OBJP 10,20,30,60,") + name), QString());
        EXPECT_EQ(logEntries(), QStringList{QString("Error in image instruction--10,20,30,60,") + name});
    }
}

} // namespace
