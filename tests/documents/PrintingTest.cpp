#include "ProgramFixture.h"
#include "TestSupport.h"
#include "commands/StatusBar.h"
#include "core/ErrorLog.h"
#include "core/Caption.h"
#include "state/DocumentsService.h"
#include "documents/Printing.h"
#include "interpreter/Instructions.h"
#include "interpreter/ProcessData.h"
#include "platform/Printer.h"
#include "plot/Page.h"
#include <QAction>
#include <QFileInfo>
#include <QLineEdit>

using Op = RecordingPrinter::Op;

// "Plot Size (100%)" is a hidden menu item, and a hidden item reads as
// disabled whatever its own flag; this reads the item's own flag.
static bool enabledFlag(QAction* item) {
    const bool shown = item->isVisible();
    item->setVisible(true);
    const bool enabled = item->isEnabled();
    item->setVisible(shown);
    return enabled;
}

class PrintingTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        clock_.set(QDateTime(QDate(2026, 3, 15), QTime(14, 5, 9)));
        start();
        holdTimers();
        setPrinter(&printer_);
        main().tmrResize.stop(); // no layout changes the page size
        pages().PicData->resize(600, 300);
        pages().PicData->show(); // as the first layout does
        setMainCaption("Untitled");
        main().txtUserStatus->setText("  ready  ");
        prompts_.clearAsked();
    }
    void TearDown() override {
        setPrinter(nullptr);
        ProgramFixture::TearDown();
    }
    QList<Op> ofKind(Op::Kind k) const {
        QList<Op> out;
        for (const Op& op : printer_.ops)
            if (op.kind == k) out << op;
        return out;
    }
    RecordingPrinter printer_;
};

TEST_F(PrintingTest, OnePlotOnALandscapePage) {
    EXPECT_TRUE(documents().PrintPlot());
    ASSERT_EQ(printer_.ops.size(), 4);
    const Op& head = printer_.ops[0];
    EXPECT_EQ(head.kind, Op::Text);
    EXPECT_EQ(head.text, "Untitled at 03/15/26 14:05:09");
    EXPECT_EQ(head.orientation, Printer::Landscape);
    EXPECT_DOUBLE_EQ(head.x, 500);
    EXPECT_DOUBLE_EQ(head.y, 240);
    EXPECT_EQ(printer_.ops[1].text, "ready");
    EXPECT_DOUBLE_EQ(printer_.ops[1].x, 1000);
    EXPECT_DOUBLE_EQ(printer_.ops[1].y, 240 + RecordingPrinter::kLineHeight);
    const Op& pic = printer_.ops[2];
    EXPECT_EQ(pic.kind, Op::Picture);
    EXPECT_DOUBLE_EQ(pic.x, 500);
    EXPECT_DOUBLE_EQ(pic.y, 640); // below the status line, which ends lower than 7 % of this page
    EXPECT_DOUBLE_EQ(pic.width, 8000);
    EXPECT_DOUBLE_EQ(pic.height, 4000);
    EXPECT_EQ(printer_.pictures[0].size(), QSize(600, 300));
    EXPECT_EQ(printer_.ops[3].kind, Op::EndDoc);
    EXPECT_EQ(printer_.Orientation(), Printer::Portrait);
    EXPECT_EQ(session().printPosX, 0);
    EXPECT_EQ(session().printPosY, 0);
    EXPECT_EQ(main().sbStatusBar->panelText(2), "14:05:09:Printing plot");
}

TEST_F(PrintingTest, EightHalfSizePlotsFillOnePortraitPage) {
    run("!MPRN ON");
    run("!PSIZ 50");
    EXPECT_EQ(main().mnuSize->text(), "Plot Size (50%)");
    // Each row starts its lines where the picture above it ended.
    const QList<QPointF> want = {{400, 700},  {4400, 700},  {400, 3000}, {4400, 3000},
                                 {400, 5300}, {4400, 5300}, {400, 7600}, {4400, 7600}};
    for (int i = 0; i < want.size(); ++i) {
        run("!PRNT");
        const Op pic = ofKind(Op::Picture).last();
        EXPECT_EQ(QPointF(pic.x, pic.y), want[i]) << i;
        EXPECT_DOUBLE_EQ(pic.width, 3200);
        EXPECT_DOUBLE_EQ(pic.height, 1600);
        EXPECT_EQ(pic.orientation, Printer::Portrait);
        const bool last = i == want.size() - 1;
        EXPECT_EQ(ofKind(Op::EndDoc).size(), last ? 1 : 0) << i;
        EXPECT_EQ(main().mnuMultiPrint->isEnabled(), last) << i;
        EXPECT_EQ(enabledFlag(main().mnuSize), last) << i;
    }
    EXPECT_EQ(session().printPosX, 0);
    EXPECT_EQ(session().printPosY, 0);
}

TEST_F(PrintingTest, PrintNowAndDeleteJobCloseTheOpenPage) {
    run("!MPRN ON");
    run("!PRNT");
    EXPECT_GT(session().printPosY, 0);
    endPrintPage();
    EXPECT_EQ(ofKind(Op::EndDoc).size(), 1);
    EXPECT_EQ(session().printPosY, 0);
    EXPECT_TRUE(main().mnuMultiPrint->isEnabled());
    run("!PRNT");
    run("!DPRN");
    EXPECT_EQ(ofKind(Op::KillDoc).size(), 1);
    EXPECT_EQ(session().printPosX + session().printPosY, 0);
    EXPECT_TRUE(enabledFlag(main().mnuSize));
}

// A picture taller than the page's shape allows is fitted to the height left
// below the lines, keeping its proportions, on one page and on a page of
// several.
TEST_F(PrintingTest, TallPictureFitsTheHeightLeft) {
    pages().PicData->resize(300, 600);
    struct Case {
        bool multi;
        QRectF want;
    };
    const Case cases[] = {{false, {500, 640, 3560, 7120}}, {true, {400, 700, 4500, 9000}}};
    for (const Case& c : cases) {
        run(c.multi ? "!MPRN ON" : "!MPRN OFF");
        printer_.ops.clear();
        ASSERT_TRUE(documents().PrintPlot()) << c.multi;
        const Op pic = ofKind(Op::Picture).last();
        EXPECT_EQ(QRectF(pic.x, pic.y, pic.width, pic.height), c.want) << c.multi;
        // No second picture of that height fits below: the page is sent.
        EXPECT_EQ(ofKind(Op::EndDoc).size(), 1) << c.multi;
    }
}

TEST_F(PrintingTest, PositionsBeyondSixteenBitsDoNotWrap) {
    RecordingPrinter big(400000, 500000);
    setPrinter(&big);
    run("!MPRN ON");
    run("!PRNT");
    EXPECT_EQ(session().printPosY, 35000 + 160000);
    run("!PRNT");
    ASSERT_EQ(big.ops.size(), 7);
    EXPECT_EQ(big.ops[5].kind, Op::Picture);
    EXPECT_DOUBLE_EQ(big.ops[5].y, 35000 + 195000);
    EXPECT_EQ(big.ops[6].kind, Op::EndDoc);
}

// A size that gives an endless picture, or a next position no whole number
// holds, is out of range: the print fails and the job is cancelled, rather
// than a wrapped position reading as a place on the page.
TEST_F(PrintingTest, SizeBeyondAnyPositionFails) {
    run("!MPRN ON");
    for (const char* size : {"1e400", "-1e400", "1e12"}) {
        run(QString("!PSIZ ") + size);
        prompts_.clearAsked();
        printer_.ops.clear();
        EXPECT_FALSE(documents().PrintPlot()) << size;
        EXPECT_EQ(prompts_.asked().size(), 1) << size;
        EXPECT_EQ(ofKind(Op::KillDoc).size(), 1) << size;
        EXPECT_EQ(session().printPosX + session().printPosY, 0) << size;
        EXPECT_TRUE(main().mnuMultiPrint->isEnabled()) << size;
    }
}

// A size of nothing or less is stored as given, but a print with it would
// put a mirrored picture, or none, at the page's edge and report success: it
// fails with the print error and nothing reaches the paper.
TEST_F(PrintingTest, SizeOfNothingOrLessFails) {
    for (const bool multi : {false, true}) {
        run(multi ? "!MPRN ON" : "!MPRN OFF");
        for (const char* size : {"0", "-1", "-100"}) {
            run(QString("!PSIZ ") + size);
            prompts_.clearAsked();
            printer_.ops.clear();
            EXPECT_FALSE(documents().PrintPlot()) << size << multi;
            ASSERT_EQ(prompts_.asked().size(), 1) << size << multi;
            EXPECT_EQ(prompts_.asked()[0].text, "An error occurred printing the plot");
            EXPECT_TRUE(ofKind(Op::Picture).isEmpty()) << size << multi;
            EXPECT_TRUE(ofKind(Op::EndDoc).isEmpty()) << size << multi;
            EXPECT_EQ(ofKind(Op::KillDoc).size(), 1) << size << multi;
            EXPECT_EQ(session().printPosX + session().printPosY, 0) << size << multi;
        }
    }
}

TEST_F(PrintingTest, NoVisiblePageCancelsTheJob) {
    pages().PicData->hide();
    pages().PicData2->hide();
    EXPECT_FALSE(documents().PrintPlot());
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_EQ(prompts_.asked()[0].text, "An error occurred printing the plot");
    EXPECT_EQ(ofKind(Op::KillDoc).size(), 1);
    EXPECT_EQ(session().printPosX + session().printPosY, 0);
}

TEST_F(PrintingTest, DesignCaptionLosesTheMakersWord) {
    setMainCaption("Quillfern Ombrix V3");
    run("!PRNT");
    EXPECT_TRUE(printer_.ops[0].text.startsWith(" Ombrix V3 at ")) << printer_.ops[0].text.toStdString();
}

TEST_F(PrintingTest, PdfPrinterWritesADocument) {
    const QString pdf = testsupport::homeDir() + "/plot.pdf";
    {
        QtPrinter real(pdf);
        setPrinter(&real);
        ASSERT_TRUE(documents().PrintPlot());
        setPrinter(&printer_);
    }
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

// A PDF printer whose pictures are painted in one plain colour and whose
// page, before it is sent, is also drawn into an image a tenth of its size in
// twips: a test reads from it where the picture and the lines landed.
class PageTap : public Printer {
public:
    static constexpr QRgb kPictureColour = 0xff0000ff;
    explicit PageTap(const QString& pdf) : real_(pdf) {}
    int Orientation() const override { return real_.Orientation(); }
    void setOrientation(int orientation) override { real_.setOrientation(orientation); }
    double ScaleWidth() const override { return real_.ScaleWidth(); }
    double ScaleHeight() const override { return real_.ScaleHeight(); }
    void Print(const QString& line) override {
        real_.CurrentX = CurrentX;
        real_.CurrentY = CurrentY;
        real_.Print(line);
        CurrentY = real_.CurrentY;
    }
    void PaintPicture(const QImage& picture, double x, double y, double width, double height) override {
        sources.append(picture.size());
        QImage plain(picture.size(), QImage::Format_RGB32);
        plain.fill(kPictureColour);
        real_.PaintPicture(plain, x, y, width, height);
    }
    void EndDoc() override {
        QImage sheet(qRound(ScaleWidth() / 10), qRound(ScaleHeight() / 10), QImage::Format_RGB32);
        sheet.fill(Qt::white);
        real_.paintPage(sheet);
        sheets.append(sheet);
        real_.EndDoc();
    }
    void KillDoc() override { real_.KillDoc(); }
    bool ShowPrinter() override { return false; }

    QList<QSize> sources;
    QList<QImage> sheets;

private:
    QtPrinter real_;
};

namespace {
// The rows of a sheet above a given row that hold dark ink, as runs of
// neighbouring rows: one run per printed line.
QList<QPair<int, int>> inkRows(const QImage& sheet, int above) {
    QList<QPair<int, int>> runs;
    for (int y = 0; y < above; ++y) {
        bool ink = false;
        for (int x = 0; x < sheet.width() && !ink; ++x) ink = qGray(sheet.pixel(x, y)) < 128;
        if (!ink) continue;
        if (!runs.isEmpty() && runs.last().second == y - 1)
            runs.last().second = y;
        else
            runs.append({y, y});
    }
    return runs;
}

QRect pictureBounds(const QImage& sheet) {
    QRect box;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            if (sheet.pixel(x, y) == PageTap::kPictureColour) box |= QRect(x, y, 1, 1);
    return box;
}
} // namespace

// The picture lies wholly on the paper in its own proportions, whatever its
// shape: a page narrowed to make room for objects, or the whole window; one
// plot on a landscape page or the first of several on a portrait one. Both
// lines above it print whole.
TEST_F(PrintingTest, PictureFitsThePrintedPage) {
    main().resize(1280, 1000);
    main().tmrResize.stop();
    const QString heading = "Untitled at 03/15/26 14:05:09";
    // The status line is the heading's text, so the two lines' ink is alike.
    main().txtUserStatus->setText(heading);
    struct Case {
        const char* what;
        bool form;
        int plotPercentX;
        bool multi;
    };
    const Case cases[] = {
        {"plot, landscape", false, 100, false}, {"narrowed plot, landscape", false, 60, false},
        {"window, landscape", true, 100, false}, {"plot, portrait", false, 100, true},
        {"narrowed plot, portrait", false, 60, true}, {"window, portrait", true, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run(QString("!PPER %1,100").arg(c.plotPercentX));
        run(c.form ? "!FORM ON" : "!FORM OFF");
        run(c.multi ? "!MPRN ON" : "!MPRN OFF");
        const QString pdf = testsupport::homeDir() + "/fit.pdf";
        QFile::remove(pdf);
        PageTap tap(pdf);
        setPrinter(&tap);
        ASSERT_TRUE(documents().PrintPlot());
        // A page with room for another plot is still open: it is sent now.
        if (session().printPosY != 0) endPrintPage();
        setPrinter(&printer_);
        ASSERT_EQ(tap.sheets.size(), 1);
        ASSERT_EQ(tap.sources.size(), 1);
        EXPECT_GT(QFileInfo(pdf).size(), 0);
        const QImage& sheet = tap.sheets[0];
        EXPECT_EQ(sheet.width() > sheet.height(), !c.multi);

        const QSize source = tap.sources[0];
        if (c.form)
            EXPECT_TRUE(source == main().size() || source == main().frameGeometry().size());
        else
            EXPECT_EQ(source, pages().PicData->size());
        const QRect box = pictureBounds(sheet);
        ASSERT_FALSE(box.isEmpty());
        EXPECT_GT(box.left(), 0);
        EXPECT_GT(box.top(), 0);
        EXPECT_LT(box.right(), sheet.width() - 1);
        EXPECT_LT(box.bottom(), sheet.height() - 1);
        const double drawn = double(box.width()) / box.height();
        const double own = double(source.width()) / source.height();
        EXPECT_NEAR(drawn / own, 1, 0.02) << box.width() << 'x' << box.height();

        const QList<QPair<int, int>> lines = inkRows(sheet, box.top());
        ASSERT_EQ(lines.size(), 2);
        EXPECT_NEAR(lines[1].second - lines[1].first, lines[0].second - lines[0].first, 1);
    }
}

// A page thrown away, by "Delete print job" or by a failed print on an open
// page, reaches neither paper nor file; the next print still does, and so
// does a page left open when the program ends.
TEST_F(PrintingTest, PdfPrinterDiscardsACancelledPage) {
    const QString pdf = testsupport::homeDir() + "/plot.pdf";
    const QString last = testsupport::homeDir() + "/last.pdf";
    {
        QtPrinter real(pdf);
        setPrinter(&real);
        run("!MPRN ON");
        ASSERT_TRUE(documents().PrintPlot());
        run("!DPRN");
        EXPECT_FALSE(QFile::exists(pdf));

        ASSERT_TRUE(documents().PrintPlot());
        pages().PicData->hide();
        EXPECT_FALSE(documents().PrintPlot());
        EXPECT_FALSE(QFile::exists(pdf));

        pages().PicData->show();
        ASSERT_TRUE(documents().PrintPlot());
        endPrintPage();
        EXPECT_GT(QFileInfo(pdf).size(), 0);

        QtPrinter ending(last);
        setPrinter(&ending);
        ASSERT_TRUE(documents().PrintPlot());
        EXPECT_FALSE(QFile::exists(last));
        setPrinter(&printer_);
    }
    EXPECT_GT(QFileInfo(last).size(), 0);
}

// A printer that cannot take the document says so at the first plot of a
// page, not only when the page is sent.
TEST_F(PrintingTest, UnwritablePdfFailsAtTheFirstPlot) {
    QtPrinter real(testsupport::homeDir() + "/missing/plot.pdf");
    setPrinter(&real);
    run("!MPRN ON");
    EXPECT_FALSE(documents().PrintPlot());
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_EQ(prompts_.asked()[0].text, "An error occurred printing the plot");
    EXPECT_EQ(session().printPosX + session().printPosY, 0);
    setPrinter(&printer_);
}

TEST_F(PrintingTest, PlotMaximumPrintsAndSnapshotsOnce) {
    run("!FLSH OFF");
    run("!PNTS 5");
    run("!APRN ON");
    run("!ASNP ON");
    run("!APDT OFF");
    main().mnuPlotData->setChecked(true);
    for (int i = 0; i < 5; ++i) {
        session().rawdatain.append(QString("%1\r").arg(i));
        for (int calls = 0; calls < 20 && session().rawdatain.indexOf(QChar('\r')) >= 0; ++calls) ProcessData();
    }
    EXPECT_EQ(ofKind(Op::Picture).size(), 1);
    EXPECT_EQ(ofKind(Op::EndDoc).size(), 1);
    EXPECT_FALSE(QImage(G().SnapPath + "ASave.jpg").isNull());
}
