/*
 * Drives the mouse handlers of picture objects and picture buttons directly on a label placed
 * inside a 400 x 300 area. The entries are made by setObjectActions, and the label is bound as
 * their control. Each test reads back the percentages stored in the entry's Lim fields, the
 * picture shown (told apart by its width) and the text queued in rawdatain. The cases cover
 * pointer positions, button toggling, hover pictures and their reset by the hover timer, the
 * fallback for missing pictures, the shift right-click editor, and real events on a watched
 * control.
 */
#include "ObjectsFixture.h"
#include "TestSupport.h"
#include "core/Globals.h"
#include "objects_runtime/ImagePointer.h"
#include "objects_runtime/ObjectEvents.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Counts how often the editor is asked to show, to tell whether a shift right-click opened it.
class EditorCount : public EditorCalls {
public:
    int shown = 0;
    void Show() override { ++shown; }
};

// An object area of 400 x 300 pixels holding one picture control at
// left 10 %, top 20 %, 25 % wide and 20 % high.
class ImagePointerTest : public ObjectsFixture {
protected:
    // The program's built unknown.jpg is copied into the test's Media folder so a missing picture
    // has its fallback. off.png and on.png are 10 and 12 pixels wide, so the width shown names the
    // file. The label's 40,60,100,60 geometry is 10 %, 20 %, 25 % and 20 % of the area. The queue
    // starts empty so only the handlers' text is seen.
    void SetUp() override {
        ObjectsFixture::SetUp();
        ASSERT_TRUE(app.isValid());
        session().AppPath = app.path();
        ASSERT_TRUE(QDir(app.path()).mkdir("Media"));
        const QString unknown = QCoreApplication::applicationDirPath() + "/../Media/unknown.jpg";
        ASSERT_TRUE(QFile::copy(unknown, app.filePath("Media/unknown.jpg"))) << "the program's unknown.jpg is built";
        picture("off.png", 10);
        picture("on.png", 12);
        area.resize(400, 300);
        label = new QLabel(&area);
        label->setGeometry(40, 60, 100, 60);
        session().rawdatain.setText("");
    }
    void TearDown() override {
        // The counter lives in a test's own scope, so the pointer to it is dropped before the
        // fixture ends.
        setEditorCalls(nullptr);
        ObjectsFixture::TearDown();
    }
    void picture(const QString& name, int side) {
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(app.filePath("Media/" + name)));
    }
    // An object of the type on the label, at entry `at`.
    ObjRec& object(const QString& type, int at = 1) {
        // Entries 1 to at-1 get a placeholder action; the last gets the name "pic", the action
        // text and the type. The label is bound only after setObjectActions has made the entries.
        std::vector<ObjectAction> objects(std::size_t(at), ObjectAction{"other", ""});
        objects.back() = ObjectAction{"pic", "!RUN (ME)(ER)!TWO", "", type};
        setObjectActions(objects);
        ObjRec& r = entry(at);
        r.Ctl = label;
        return r;
    }
    // The side of the picture shown: 64 unknown.jpg, 10 off.png, 12 on.png, 0 none.
    int shown() const { return label->pixmap().isNull() ? 0 : label->pixmap().width(); }
    std::vector<float> lims(const ObjRec& r) const { return {r.Lim1, r.Lim2, r.Lim3, r.Lim4}; }

    QTemporaryDir app;
    QWidget area;
    QLabel* label = nullptr;
};

TEST_F(ImagePointerTest, ImageStoresWhereTheLeftButtonIs) {
    ObjRec& r = object("POBJ:OIMAGE");
    // With the left button down at 40,30, Lim3 and Lim4 become 40 and 50: the point's percentage
    // across the label and up from its bottom. Lim1 and Lim2 become 20 and 70: (40+40)/400, and
    // 100 minus (60+30)/300, both in percent.
    ImgObj_MouseMove(label, 1, 0, 40, 30);
    EXPECT_EQ(lims(r), std::vector<float>({20, 70, 40, 50}));
    // At 150,-15 a move clamps the label percentages, 150 and 125, to 100. The area ones are
    // (40+150)/400 = 47.5, stored as 48, and 85.
    ImgObj_MouseMove(label, 1, 0, 150, -15);
    EXPECT_EQ(lims(r), std::vector<float>({48, 85, 100, 100}));
    // Moves without the left button change nothing, and no move queues any text.
    for (int button : {0, 2, 3}) ImgObj_MouseMove(label, button, 0, 0, 0);
    EXPECT_EQ(lims(r), std::vector<float>({48, 85, 100, 100}));
    EXPECT_TRUE(session().rawdatain.text().isEmpty());

    session().CurObjName = "x";
    // Releasing stores the label percentages without clamping and names the current object after
    // the entry. It then queues the action with (ME) replaced by the name and (ER) ending a line.
    ImgObj_MouseUp(label, 1, 0, 150, -15);
    EXPECT_EQ(lims(r), std::vector<float>({48, 85, 150, 125}));
    EXPECT_EQ(session().CurObjName.read(), "pic");
    EXPECT_EQ(session().rawdatain.text(), "!RUN pic\r!TWO\r\n");
}

TEST_F(ImagePointerTest, ImageButtonToggles) {
    ObjRec& r = object("POBJ:OIMGBUT");
    r.ImagePath = "off.png";
    r.Extra = "on.png";
    struct Case { Value before; int after; int picture; };
    // A value reading as a nonzero number (5, 1.0) turns to 0 and shows off.png. An empty,
    // missing, zero or non-numeric value turns to 1 and shows on.png.
    for (const Case& c : {Case{Value("5"), 0, 10}, Case{Value(""), 1, 12}, Case{Value(), 1, 12}, Case{Value("0"), 1, 12},
                          Case{Value("1.0"), 0, 10}, Case{Value("abc"), 1, 12}}) {
        r.Value = c.before;
        ImgButObj_MouseUp(label, 1, 0, 40, 30);
        EXPECT_EQ(r.Value.read(), Value(c.after)) << c.before.toText().toStdString();
        EXPECT_EQ(shown(), c.picture) << c.before.toText().toStdString();
    }
    EXPECT_EQ(lims(r), std::vector<float>({20, 70, 40, 50}));
    // CurImage holds the full path of the last picture shown, and each of the six clicks queued
    // the action.
    EXPECT_EQ(r.CurImage, app.filePath("Media/on.png"));
    EXPECT_EQ(session().rawdatain.text().count("!RUN pic"), 6);
}

TEST_F(ImagePointerTest, HoverPictureOncePerVisitUntilTheReset) {
    // Beyond entry 500 the button still keeps its hover state.
    ObjRec& r = object("POBJ:OIMGBUT", 505);
    r.ImagePath = "off.png";
    r.Extra = "on.png";
    r.Value = Value(0);
    // The first move shows on.png and marks the button hovered. After the label is cleared,
    // further moves show nothing, so the hover picture is loaded once per visit.
    ImgButObj_MouseMove(label);
    EXPECT_EQ(shown(), 12);
    EXPECT_TRUE(imageHovered(label));
    label->clear();
    for (int i = 0; i < 4; ++i) ImgButObj_MouseMove(label);
    EXPECT_EQ(shown(), 0); // not loaded again
    // The hover timer's tick puts back the picture for the value (0, so off.png) and clears the
    // hover mark; after that a move loads the hover picture again.
    Timer6_Timer();
    EXPECT_EQ(shown(), 10);
    EXPECT_FALSE(imageHovered(label));
    ImgButObj_MouseMove(label);
    EXPECT_EQ(shown(), 12);
    // A move over the bare area arms the timer, whose tick does the same.
    PicBack_MouseMove(0, 0, 1, 1);
    // waitFor lets the timer armed by the bare-area move fire; once it has fired, it is no longer
    // active.
    EXPECT_TRUE(testsupport::waitFor([&] { return shown() == 10; })) << shown();
    EXPECT_FALSE(hoverTimer().isActive());
}

TEST_F(ImagePointerTest, MissingPictureShowsUnknownAndAnEmptyNameNone) {
    ObjRec& r = object("POBJ:OIMGBUT");
    r.ImagePath = "";
    r.Extra = "missing.png";
    r.Value = Value(0);
    // Value 0 turns to 1, so the click asks for the missing second picture. unknown.jpg, 64 wide,
    // is shown, while CurImage still names missing.png.
    ImgButObj_MouseUp(label, 1, 0, 1, 1);
    EXPECT_EQ(shown(), 64);
    EXPECT_EQ(r.CurImage, app.filePath("Media/missing.png"));
    EXPECT_EQ(session().rawdatain.text().count("!RUN pic"), 1); // the click goes on
    // The next click turns the value back to 0, and the empty first picture name shows nothing.
    ImgButObj_MouseUp(label, 1, 0, 1, 1);
    EXPECT_EQ(shown(), 0);
    r.Extra = "../outside.png";
    // A hover picture outside the media folder also falls back to unknown.jpg.
    ImgButObj_MouseMove(label);
    EXPECT_EQ(shown(), 64);
    // Hovering a button without a hover picture still shows something to click.
    Timer6_Timer();
    r.Extra = "";
    label->clear();
    ImgButObj_MouseMove(label);
    EXPECT_EQ(shown(), 64);
}

TEST_F(ImagePointerTest, ShiftRightClickOpensTheEditorUnlessLocked) {
    EditorCount editor;
    setEditorCalls(&editor);
    object("POBJ:OIMGBUT", 2);
    G().UILock = kFalse;
    table().ObjIndex = 0;
    // Both handlers are tried on the picture-button entry at 2. A right button with a shift value
    // of 0 or 3 leaves ObjIndex at 0.
    for (auto up : {ImgObj_MouseUp, ImgButObj_MouseUp}) {
        up(label, 2, 0, 1, 1);
        up(label, 2, 3, 1, 1);
    }
    EXPECT_EQ(table().ObjIndex, 0);
    // Only shift value 1 selects the entry and shows the editor.
    ImgButObj_MouseUp(label, 2, 1, 1, 1);
    EXPECT_EQ(table().ObjIndex, 2);
    EXPECT_EQ(editor.shown, 1);
    G().UILock = kTrue;
    table().ObjIndex = 0;
    // With the interface locked, the entry is still selected but the editor is not shown again. No
    // right-click queued any text.
    ImgButObj_MouseUp(label, 2, 1, 1, 1);
    EXPECT_EQ(table().ObjIndex, 2);
    EXPECT_EQ(editor.shown, 1);
    EXPECT_TRUE(session().rawdatain.text().isEmpty());
}

TEST_F(ImagePointerTest, WatchedControlHearsTheMouse) {
    ObjRec& r = object("POBJ:OIMAGE");
    // After watchImageControl, real press and release events on the shown label reach the same
    // handlers and give the same numbers and action as the direct calls. The exposure wait ensures
    // events go to a visible window.
    watchImageControl(label);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, QPoint(40, 30));
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, QPoint(40, 30));
    EXPECT_EQ(lims(r), std::vector<float>({20, 70, 40, 50}));
    EXPECT_EQ(session().rawdatain.text(), "!RUN pic\r!TWO\r\n");
}

} // namespace
