// The palette tabs: every sample with its tip and Tag and the drag it
// starts, the pictures the build draws for them, and the plug-in list with
// its preview.
#include "EditorFixture.h"
#include "TestSupport.h"
#include "core/MediaFiles.h"
#include "object_editor/PaletteSamples.h"
#include "objects/ObjectDrops.h"
#include "objects/PlugInHost.h"
#include "objects/PlugInStubs.h"
#include "objects_runtime/ObjectDrag.h"
#include "objects_runtime/POCXFactory.h"
#include "objects_runtime/PlugInControls.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QTimer>
#include <QEventLoop>

namespace {

// A control the factory makes; it takes no part in drawing, and its one behaviour is what a left
// press does, so a later case can click into the preview and see it outlive the press.
class PreviewPlugIn : public QWidget, public PlugInStubs {
    Q_OBJECT
    Q_INTERFACES(POCXControl)
public:
    using QWidget::QWidget;
    // Set only once the nested loop below has returned, so a true value shows the press handler
    // ran to its end while the widget still existed.
    bool pressed = false;

protected:
    // Waits in an event loop of its own, as a dialog the plug-in opens would.
    void mousePressEvent(QMouseEvent*) override {
        // Events posted meanwhile, such as a focus change the click caused, are handled here while
        // this handler is still on the stack; the timer ends the loop after 20 ms.
        QEventLoop wait;
        QTimer::singleShot(20, &wait, &QEventLoop::quit);
        wait.exec();
        pressed = true;
    }
};

// A factory for the "DIAL" keyword that counts what it makes and notes which host it had been
// given when each control was made.
class PreviewFactory : public POCXFactory {
public:
    // Counts every create call; two list clicks must give 2, and a row naming no keyword must
    // leave it unchanged.
    int made = 0;
    bool takesFocus = false; // as a dial or a box does when clicked
    POCXHost* host = nullptr;
    // Copied inside create, so it is non-null only if setHost ran before that control was made.
    POCXHost* hostAtCreation = nullptr;
    void setHost(POCXHost* h) override { host = h; }
    QWidget* create(const QString&, QWidget* parent) override {
        ++made;
        hostAtCreation = host;
        auto* control = new PreviewPlugIn(parent);
        // Lets a mouse click on the control move the focus away from the list, which is what
        // removes the preview in the focus case.
        if (takesFocus) control->setFocusPolicy(Qt::StrongFocus);
        control->resize(40, 40);
        return control;
    }
};

class PaletteTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        // No real drag runs: each drag's data is decoded by readPaletteItem and recorded as
        // "key|tag", and data it cannot read records nothing.
        setDragRunner([this](QWidget*, std::unique_ptr<QMimeData> data) {
            QString key, tag;
            if (readPaletteItem(*data, key, tag)) dragged << key + "|" + tag;
        });
    }
    void TearDown() override {
        // The runner captures this fixture, and each factory lives on its test's stack, so both
        // are dropped before the fixture goes.
        setDragRunner(nullptr);
        forgetPlugIns();
        EditorFixture::TearDown();
    }
    // A left press and a move as far as a drag needs.
    void pressAndMove(QWidget* w, QPoint at = {5, 5}) {
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        // Built by hand and sent directly so that the move carries the held left button in its
        // buttons; the release then lands 30 pixels right of the press.
        QMouseEvent move(QEvent::MouseMove, at + QPoint(30, 0), w->mapToGlobal(at + QPoint(30, 0)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        QTest::mouseRelease(w, Qt::LeftButton, {}, at + QPoint(30, 0));
    }
    QWidget* sample(const PaletteSample& s) {
        const QString name = QString::fromLatin1(s.key);
        // A sample with an index is found as "key_index", e.g. key "oIB2pb" with index 20 gives
        // "oIB2pb_20"; an index below zero uses the key alone, as for "oHBar".
        return editor().findChild<QWidget*>(s.index < 0 ? name : name + "_" + QString::number(s.index));
    }
    // Filled by the drag runner in order, one entry per drag.
    QStringList dragged;
};

TEST_F(PaletteTest, EverySampleCarriesItsTipAndTagAndDragsUnderAKeyTheDropKnows) {
    // Indexed by the sample's tab; tab 1 samples must sit under Picture1, all others under
    // Picture7.
    int count[3] = {0, 0, 0};
    for (const PaletteSample& s : paletteSamples()) {
        QWidget* w = sample(s);
        ASSERT_NE(w, nullptr) << s.key << " " << s.index;
        const QWidget* palette = s.tab == 1 ? editor().Picture1 : editor().Picture7;
        EXPECT_TRUE(palette->isAncestorOf(w)) << s.key;
        // A sample with no tip must show an empty tool tip.
        EXPECT_EQ(w->toolTip(), QString::fromLatin1(s.tip ? s.tip : "")) << s.key;
        EXPECT_TRUE(isPaletteKey(s.key)) << s.key;
        dragged.clear();
        pressAndMove(w);
        // A null tag is expected as an empty QString, so the recorded entry ends in "|".
        const QString tag = s.tag ? QString::fromLatin1(s.tag) : QString();
        EXPECT_EQ(dragged, QStringList{QString::fromLatin1(s.key) + "|" + tag}) << s.key;
        ++count[s.tab];
    }
    // Only tabs 1 and 2 are totalled: 45 and 46 samples.
    EXPECT_EQ(count[1], 45);
    EXPECT_EQ(count[2], 46);
    EXPECT_EQ(editor().findChild<QWidget*>("oIBled_2")->toolTip(), "Image Button - LED");
    EXPECT_EQ(editor().findChild<QWidget*>("oIB2pb_20")->property("Tag").toString(), "pb-sw\\PB_yel_");
    for (const char* bar : {"oHBar", "oVBar"}) EXPECT_EQ(editor().findChild<QProgressBar*>(bar)->value(), 75);
    EXPECT_EQ(editor().findChild<QListWidget*>("oList")->item(0)->text(), "oList");
    EXPECT_EQ(editor().findChild<QComboBox*>("oDrop")->currentText(), "oDrop");
}

TEST_F(PaletteTest, TheBuildDrawsEveryPictureTheSamplesName) {
    // The pictures are looked for in the Media folder one level above the test program's own
    // folder.
    const QString built = QCoreApplication::applicationDirPath() + "/../Media/";
    int pictures = 0;
    for (const PaletteSample& s : paletteSamples())
        for (const QString& name : samplePictures(s)) {
            QImage picture;
            EXPECT_TRUE(readPicture(built + name, picture)) << name.toStdString();
            // A width over 8 pixels rules out a picture that loads but is empty or a placeholder.
            EXPECT_GT(picture.width(), 8) << name.toStdString();
            ++pictures;
        }
    EXPECT_GT(pictures, 100);
    // The two states of a switch differ.
    QImage off, on;
    ASSERT_TRUE(readPicture(built + "dev/leds/g_LED_red_0.gif", off));
    ASSERT_TRUE(readPicture(built + "dev/leds/g_LED_red_1.gif", on));
    EXPECT_EQ(off.size(), on.size());
    // Both are converted to RGB32 first so that only their pixels are compared, not the format
    // each file was stored in.
    EXPECT_NE(off.convertToFormat(QImage::Format_RGB32), on.convertToFormat(QImage::Format_RGB32));
}

TEST_F(PaletteTest, SwatchesTheFileListAndItsPreviewDragWhatTheyHold) {
    frmObjSet& e = editor();
    pressAndMove(e.picColor[7]);
    pressAndMove(e.picCustomColor[2]);
    pressAndMove(e.picColor[3], {5, 5});
    QTest::mousePress(e.picCustomColor[0], Qt::RightButton);
    ASSERT_GE(dragged.size(), 3);
    // Only the first three entries are checked: a colour swatch drags its index, a custom swatch
    // its "&H" tag.
    EXPECT_EQ(dragged.mid(0, 3), (QStringList{"picColor|7", "picCustomColor|&HFFFFFF", "picColor|3"}));

    // A file of the list, chosen, drags its full path; so does the preview.
    const QString folder = testsupport::homeDir() + "/files";
    QDir().mkpath(folder);
    QFile file(folder + "/a.jpg");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An empty file suffices; only its path is dragged.
    file.close();
    e.showFolder(folder);
    auto* files = qobject_cast<QFileSystemModel*>(e.File1->model());
    // The file model fills its rows asynchronously, so the row count is polled for up to 20
    // seconds.
    QTRY_COMPARE_WITH_TIMEOUT(files->rowCount(e.File1->rootIndex()), 1, 20000);
    dragged.clear();
    pressAndMove(e.PicImage); // nothing chosen yet: no drag
    e.File1->setCurrentIndex(files->index(0, 0, e.File1->rootIndex()));
    pressAndMove(e.PicImage);
    EXPECT_EQ(dragged, QStringList{"PicImage|" + folder + "/a.jpg"});
}

TEST_F(PaletteTest, ThePlugInListPreviewsAKeywordAndForgetsItWithTheFocus) {
    PreviewFactory factory;
    // Registered under "DIAL"; TearDown's forgetPlugIns removes it before this stack object is
    // destroyed.
    addPlugInFactory("DIAL", &factory);
    frmObjSet& e = editor();
    showActive();
    e.SSTab1->setCurrentIndex(3);
    EXPECT_FALSE(e.chkShowObjList->isChecked());
    EXPECT_FALSE(e.lstControlFiles->isVisibleTo(&e));
    // Checking the box shows the list in place of the Picture7 palette.
    e.chkShowObjList->click();
    EXPECT_TRUE(e.lstControlFiles->isVisibleTo(&e));
    EXPECT_FALSE(e.Picture7->isVisibleTo(&e));
    ASSERT_EQ(e.lstControlFiles->count(), 1);
    EXPECT_EQ(e.lstControlFiles->item(0)->text(), "DIAL");

    e.lstControlFiles->setFocus();
    const QRect row = e.lstControlFiles->visualItemRect(e.lstControlFiles->item(0));
    QTest::mouseClick(e.lstControlFiles->viewport(), Qt::LeftButton, {}, row.center());
    QWidget* preview = e.plugInPreview();
    ASSERT_NE(preview, nullptr);
    // The first control of the run: its factory has the host before it makes it.
    EXPECT_EQ(factory.hostAtCreation, &plugInHost());
    EXPECT_EQ(preview->objectName(), "test1");
    EXPECT_EQ(preview->parentWidget(), e.picControl);
    // The preview is placed at 3% of the frame's size with integer division, e.g. a 200 by 100
    // frame gives (6, 3).
    EXPECT_EQ(preview->pos(), QPoint(e.picControl->width() * 3 / 100, e.picControl->height() * 3 / 100));
    EXPECT_TRUE(e.picControl->isVisibleTo(&e));
    QTest::mouseClick(e.lstControlFiles->viewport(), Qt::LeftButton, {}, row.center());
    // The second click makes a new control, yet only one stays in the frame, so the earlier
    // preview is removed.
    EXPECT_EQ(factory.made, 2); // one at a time
    EXPECT_EQ(e.picControl->findChildren<PreviewPlugIn*>().size(), 1);

    dragged.clear();
    pressAndMove(e.lstControlFiles->viewport(), row.center());
    EXPECT_EQ(dragged, QStringList{"lstControlFiles|DIAL"});

    // Moving the focus to another widget drops the preview and hides its frame.
    e.drpObjects->setFocus();
    EXPECT_EQ(e.plugInPreview(), nullptr);
    EXPECT_TRUE(e.picControl->findChildren<PreviewPlugIn*>().isEmpty());
    EXPECT_FALSE(e.picControl->isVisibleTo(&e));

    // A row that names no keyword the registry holds makes nothing.
    e.lstControlFiles->addItem("../x");
    e.lstControlFiles->setCurrentRow(1);
    // The click handler is called directly because the new row is not clicked on screen.
    e.lstControlFiles_Click();
    EXPECT_EQ(e.plugInPreview(), nullptr);
    EXPECT_EQ(factory.made, 2);
}

TEST_F(PaletteTest, AClickIntoThePreviewTakesTheFocusFromTheListAndThenRemovesThePreview) {
    PreviewFactory factory;
    factory.takesFocus = true;
    addPlugInFactory("DIAL", &factory);
    frmObjSet& e = editor();
    showActive();
    e.SSTab1->setCurrentIndex(3);
    e.chkShowObjList->click();
    e.lstControlFiles->setFocus();
    const QRect row = e.lstControlFiles->visualItemRect(e.lstControlFiles->item(0));
    QTest::mouseClick(e.lstControlFiles->viewport(), Qt::LeftButton, {}, row.center());
    // A QPointer becomes null once the preview is deleted, which the later checks rely on.
    const QPointer<QWidget> preview = e.plugInPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->isVisible());

    QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(5, 5));
    // The preview must still exist right after the click, which includes the nested loop; it is
    // removed only afterwards, which QTRY_VERIFY waits for.
    ASSERT_FALSE(preview.isNull());
    EXPECT_TRUE(static_cast<PreviewPlugIn*>(preview.data())->pressed);
    QTRY_VERIFY(preview.isNull());
    EXPECT_EQ(e.plugInPreview(), nullptr);
    EXPECT_FALSE(e.picControl->isVisibleTo(&e));

    // The list shows the next preview as before.
    e.lstControlFiles->setFocus();
    QTest::mouseClick(e.lstControlFiles->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_NE(e.plugInPreview(), nullptr);
    // One control from the first click and one from this one.
    EXPECT_EQ(factory.made, 2);
}

} // namespace

#include "PaletteTest.moc"
