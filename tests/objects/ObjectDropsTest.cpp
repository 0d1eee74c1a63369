// Palette drops, object moves and copies, through the drop handler and
// Duplicate as the object editor calls them.
#include "CopyPlugIn.h"
#include "ObjectsFixture.h"
#include "TestSupport.h"
#include "links/Pump.h"
#include "objects/Duplicate.h"
#include "objects/ObjectDrops.h"
#include "objects/ObjectEditorService.h"
#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/ObjectDrag.h"
#include "objects_runtime/POCXFactory.h"
#include "objects_runtime/PlugInControls.h"
#include "state/Settings.h"
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <tuple>

namespace {

// The editor as drops and copies see it.
class EditorRecord : public ObjectEditorService {
public:
    // Logs each editor call in order, so a test can check both which calls a drop or copy makes
    // and their sequence.
    QStringList calls;
    void load_names() override { calls << "names"; }
    void Load_object(int mode) override { calls << "load " + QString::number(mode); }
    void focusNameBox() override { calls << "focus"; }
    void clearAutoSet() override { calls << "autoset off"; }
    // The base selection still runs before logging; a later Duplicate copies whatever this
    // selected.
    void selectObject(int entry) override {
        ObjectEditorService::selectObject(entry);
        calls << "select " + QString::number(entry);
    }
};

// Where a slider shows its parts, and what its press keeps doing, read
// through its own protected calls.
struct SliderPeek : QSlider {
    // Forming a member pointer through the derived class reaches QSlider's protected
    // initStyleOption on any slider. The style then gives the rectangle of the requested part.
    static QRect part(const QSlider* s, QStyle::SubControl which) {
        QStyleOptionSlider opt;
        (s->*(&SliderPeek::initStyleOption))(&opt);
        return s->style()->subControlRect(QStyle::CC_Slider, &opt, which, s);
    }
    // Reads the action a held press keeps repeating, through the same protected-access route.
    static SliderAction repeating(const QSlider* s) { return (s->*(&SliderPeek::repeatAction))(); }
};

// Makes the copies of a plug-in through the loader.
class CopyFactory : public POCXFactory {
public:
    // The keyword and widget from the most recent create call, so a test can check what the loader
    // asked for.
    QString keyword;
    CopyPlugIn* made = nullptr;
    void setHost(POCXHost*) override {}
    // Each call makes a new CopyPlugIn under the given parent; made is overwritten every time.
    QWidget* create(const QString& k, QWidget* parent) override {
        keyword = k;
        return made = new CopyPlugIn(parent);
    }
};

class ObjectDropsTest : public ObjectsFixture {
protected:
    void SetUp() override {
        ObjectsFixture::SetUp();
        setObjectEditor(&editor);
        // Empties the line queue so each test sees only the lines its own drops and copies add.
        session().rawdatain.clear();
        // The plug-in of the image buttons counts as installed: the drops
        // below compose their texts.
        addPlugInFactory("DV_IMGBTN", &imageButtons);
    }
    // Undoes every hook a test may have set, so none reaches the next test.
    void TearDown() override {
        setObjectEditor(nullptr);
        setCreationCall(nullptr);
        forgetPlugIns();
        setDragRunner(nullptr);
        ObjectsFixture::TearDown();
    }
    // X and Y are percentages of the area, measured from its left and top.
    void drop(const QString& key, const QString& tag, float X, float Y) {
        PicBack_DragDrop(*paletteDragData(key, tag), X, Y);
    }
    // Records the creation texts; a creation counts as made when `make` is set.
    void recordCreations(bool make) {
        // When make is set, a made object is faked by raising ObjCount and objNumber and naming
        // the record from the text between "." and "=". For example, "oButton.btn_1=35,40" gives
        // "btn_1", so later drops pick their names knowing it exists.
        setCreationCall([this, make](const QString& text, bool datp) {
            texts << text;
            datps.push_back(datp);
            if (!make) return;
            objectAt(++table().ObjCount).Name = text.section('.', 1).section('=', 0, 0);
            ++table().objNumber;
        });
    }
    // The text waiting in the session's raw input, where a drop's follow-up lines are queued.
    QString queued() { return session().rawdatain.text(); }

    EditorRecord editor;
    CopyFactory imageButtons;
    QStringList texts;
    std::vector<bool> datps;
};

// Creations go on to PlotObj, so real controls are made and placed.
TEST_F(ObjectDropsTest, PaletteDropsNumberAcrossKindsFromTheDropPoint) {
    setCreationCall([this](const QString& text, bool datp) {
        texts << text;
        datps.push_back(datp);
        PlotObj(text, datp);
    });
    // Stopped here so the assertion below shows that the drop started it again.
    pump().Timer3.stop();
    drop("oButton", "", 35.7f, 60.2f);
    ASSERT_EQ(table().ObjCount, 1);
    // X and Y are cut to whole numbers: 35.7 becomes Left 35 and 60.2 becomes Top 60. The creation
    // text gives Y from the bottom instead, 100 - 60 = 40.
    EXPECT_EQ(std::tuple(entry(1).Name.read(), entry(1).Left, entry(1).Top), std::tuple(QString("btn_1"), 35.f, 60.f));
    const QRect g = controlWidget(entry(1).Ctl)->geometry();
    const QSize area = main().PicBackView->size();
    EXPECT_NEAR(g.left(), area.width() * 0.35, 1.5);
    EXPECT_NEAR(g.top(), area.height() * 0.60, 1.5);
    EXPECT_EQ(editor.calls, QStringList({"autoset off", "names", "load 0", "focus"}));
    EXPECT_TRUE(pump().Timer3.isActive());

    drop("oText", "", 10.2f, 90.9f);
    drop("oHSlider", "", 50, 50);
    // One running number spans all kinds: btn_1, txt_2, sld_3. A text object also gets a 10,5
    // size; 90.9 becomes 100 - 90 = 10.
    EXPECT_EQ(texts, QStringList({"oButton.btn_1=35,40", "oText.txt_2=10,10,10,5", "oHSlider.sld_3=50,50"}));
    EXPECT_EQ(datps, std::vector<bool>({true, true, false}));
    EXPECT_EQ(table().ObjIndex, 3);
    EXPECT_TRUE(queued().isEmpty());

    PlotObj("CLEAR");
    drop("oCheck", "", 5, 5);
    // CLEAR restarts the numbering at 1; a drop at Y 5 becomes 100 - 5 = 95.
    EXPECT_EQ(texts.last(), "oCheck.chk_1=5,95");
}

TEST_F(ObjectDropsTest, DropPointsTurnIntoWholePercentFromTheBottom) {
    recordCreations(false);
    // Y is cut before it is flipped: 99.6 gives 100 - 99 = 1, and 0.4 gives 100 - 0 = 100. X 99.99
    // is cut to 99.
    for (auto [X, Y, text] : {std::tuple(10.f, 99.6f, "oLabel.lbl_1=10,1"), std::tuple(10.f, 0.4f, "oLabel.lbl_1=10,100"),
                              std::tuple(99.99f, 50.f, "oLabel.lbl_1=99,50")}) {
        drop("oLabel", "", X, Y);
        EXPECT_EQ(texts.last(), text);
    }
}

TEST_F(ObjectDropsTest, RowsComposeTheirTextsAndQueueTheirLines) {
    recordCreations(true);
    // The next name takes objNumber + 1, so this drop is vsw_4, placed at 10 and 100 - 20 = 80.
    table().objNumber = 3;
    drop("oIB2vs", "slide-sw\\b_slider_red_v_", 10.2f, 20.9f);
    EXPECT_EQ(texts.last(), "dv_ImgBtn_obj.vsw_4=10,80,2.5,5, ,0,dev\\slide-sw\\b_slider_red_v_0.gif,"
                            "dev\\slide-sw\\b_slider_red_v_1.gif,ON-OFF");
    EXPECT_EQ(queued(), "!POBJ vsw_4.SOUND=sw_slide2.wav\r\n");

    session().rawdatain.clear();
    table().objNumber = 8;
    drop("oIB2pbm", "dev-pb\\", 1, 1);
    // With objNumber at 8 the name is pbm_9, and field 4 of the text carries "obj9".
    EXPECT_EQ(texts.last().section(',', 4, 4), "obj9");
    EXPECT_EQ(queued(), "!POBJ pbm_9.SOUND=sw_tick3.wav\r\n");

    session().rawdatain.clear();
    drop("oIB2whiteOF", "", 1, 1);
    EXPECT_EQ(queued(), "!POBJ ibut_10.Font Color=4\r\n!POBJ ibut_10.SOUND=sw_toggle2\r\n");

    session().rawdatain.clear();
    drop("oIBhs", "slide-sw\\s_", 1, 1);
    EXPECT_EQ(texts.last(), "oImgBut.vsw_11=1,99,2.5,5,dev\\slide-sw\\s_0.gif,0,dev\\slide-sw\\s_1.gif");
    // This code line ends in a lone "\r", unlike the "\r\n" of the other queued lines.
    EXPECT_EQ(queued(), "!POBJ vsw_11.C='Play click sound(ER)~IWAV sw_slide2.wav\r");

    // A lower-case ".ocx" is cut from the file name before "_OBJ" is added; "Knob.OCX" keeps its
    // whole name.
    drop("lstControlFiles", "Knob.ocx", 1, 1);
    EXPECT_EQ(texts.last(), "Knob_OBJ.Obj12=1,99");
    drop("lstControlFiles", "Knob.OCX", 1, 1);
    EXPECT_EQ(texts.last(), "Knob.OCX_OBJ.Obj13=1,99");
}

// While a controller sends framed lines the intake drops every unframed one:
// the lines a drop queues after its object come framed, the object code
// line with its "(ER)" kept for the code.
TEST_F(ObjectDropsTest, FollowUpLinesComeFramedInFramedLineMode) {
    recordCreations(true);
    settings().mnuErrT = true;
    // With both switches on, each queued line is wrapped in braces and ends in "\r" alone.
    session().bracecheck = kTrue;
    table().objNumber = 3;
    drop("oIBhs", "slide-sw\\s_", 1, 1);
    EXPECT_EQ(queued(), "{!POBJ vsw_4.C='Play click sound(ER)~IWAV sw_slide2.wav}\r");
    session().rawdatain.clear();
    drop("oIB2whiteOF", "", 1, 1);
    EXPECT_EQ(queued(), "{!POBJ ibut_5.Font Color=4}\r{!POBJ ibut_5.SOUND=sw_toggle2}\r");
    session().bracecheck = kFalse;
}

TEST_F(ObjectDropsTest, RefusedCreationsQueueNothingAndNamesInUseAreSkipped) {
    recordCreations(false);
    // Nothing is counted as made, so the drop queues no follow-up lines, yet its ending still
    // reloads the editor once.
    drop("oIB2vs", "x", 1, 1);
    EXPECT_TRUE(queued().isEmpty());
    EXPECT_EQ(editor.calls.filter("load").size(), 1); // the ending still runs

    // A file name that would change the line is no kind name.
    drop("lstControlFiles", "a=1,2\r!POBJ CLEAR", 1, 1);
    // The file name was refused before any creation text was built, so the list still holds only
    // the first drop's text.
    EXPECT_EQ(texts.size(), 1);
    EXPECT_TRUE(reports().join('|').contains("Plug-in file name not usable"));

    // With no creation call set, the drops make real buttons whose controls can be unloaded below.
    setCreationCall(nullptr);
    for (int i = 0; i < 3; ++i) drop("oButton", "", 10, 10);
    // btn_1 deleted: the running number stays above the count.
    unloadControl(entry(1).Ctl);
    entry(1) = entry(2);
    entry(2) = entry(3);
    entry(3) = ObjRec{};
    table().ObjCount = 2;
    drop("oButton", "", 10, 10);
    drop("oButton", "", 10, 10);
    QStringList names;
    for (int i = 1; i <= table().ObjCount; ++i) names << entry(i).Name.read();
    // The next names are btn_4 and btn_5, not count + 1 = 3, which btn_3 already bears.
    EXPECT_EQ(names, QStringList({"btn_2", "btn_3", "btn_4", "btn_5"}));
}

TEST_F(ObjectDropsTest, APictureOfAControlNotInstalledMakesNothingAndSaysWhereControlsAreLoadedFrom) {
    recordCreations(true);
    // This also removes the image-button factory registered in SetUp, so oIB2BlankOF stands for a
    // control that is not installed.
    forgetPlugIns();
    const std::pair<const char*, const char*> pictures[] = {
        {"picMeter2", "dv_Meter"},     {"picMeter_circ", "dv_Meter_circ"}, {"picGaugeVert", "Gauge_Vert"},
        {"picGaugeHoriz", "dv_Gauge_horiz"}, {"oJS", "Joy_Stick"},         {"oIB2BlankOF", "dv_ImgBtn"},
    };
    for (const auto& [key, control] : pictures) {
        SCOPED_TRACE(key);
        prompts_.clearAsked();
        drop(key, "", 50, 50);
        // Asked once the drag is over, not inside the drop.
        EXPECT_TRUE(prompts_.asked().isEmpty());
        // The message arrives later through the event loop, so the test polls for it.
        ASSERT_TRUE(testsupport::waitFor([&] { return !prompts_.asked().isEmpty(); }));
        const ScriptedPrompts::Question& q = prompts_.asked().first();
        EXPECT_EQ(q.kind, ScriptedPrompts::Kind::Message);
        EXPECT_EQ(q.text, QString("This picture stands for the plug-in control \"%1\", which is not installed, so "
                                  "nothing was placed.\nPlug-in controls are loaded from the folder:\n%2")
                              .arg(control, QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + "/Controls")));
    }
    EXPECT_TRUE(texts.isEmpty());
    EXPECT_EQ(table().ObjCount, 0);
    EXPECT_TRUE(queued().isEmpty());

    // Installed, the same picture makes its control.
    CopyFactory meters;
    // The factory is registered under "DV_METER", and picMeter2's creation text uses dv_Meter.
    addPlugInFactory("DV_METER", &meters);
    prompts_.clearAsked();
    drop("picMeter2", "", 50, 50);
    // Runs pending events, so a deferred message would have shown up before the check that none
    // was asked.
    QCoreApplication::processEvents();
    EXPECT_EQ(texts, QStringList{"dv_Meter_OBJ.met_1=50,50"});
    EXPECT_TRUE(prompts_.asked().isEmpty());
}

TEST_F(ObjectDropsTest, TheDropLeavesThePumpAloneWhileTheInterpreterWorks) {
    recordCreations(true);
    pump().Timer3.stop();
    // While the interpreter reports itself as running, the drop must not restart Timer3. The real
    // check is restored before asserting, so a failure cannot leave it replaced.
    plugInterpreter(&ProcessData, [] { return true; });
    drop("oButton", "", 1, 1);
    plugInterpreter(&ProcessData, &interpreterRunning);
    EXPECT_FALSE(pump().Timer3.isActive());
}

// Objects start locked; only after UNLOCK does a press and move start a drag, carrying the
// control's identity.
TEST_F(ObjectDropsTest, UnlockedObjectsDragAndMoveToWholePercent) {
    PlotObj("OBUTTON.b1=10.5,90,20,6");
    auto* b1 = qobject_cast<QPushButton*>(entry(1).Ctl.data());
    std::vector<quintptr> dragged;
    setDragRunner([&](QWidget*, std::unique_ptr<QMimeData> data) {
        quintptr id = 0;
        if (readObjectIdentity(*data, id)) dragged.push_back(id);
    });
    const auto pressAndMove = [&] {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), b1->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent move(QEvent::MouseMove, QPointF(30, 30), b1->mapToGlobal(QPointF(30, 30)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(b1, &press);
        QCoreApplication::sendEvent(b1, &move);
    };
    pressAndMove();
    EXPECT_TRUE(dragged.empty()); // locked
    PlotObj("UNLOCK");
    pressAndMove();
    ASSERT_EQ(dragged.size(), 1u);

    // The move keeps width 20 and height 6. Top and Left are cut to 33 and 12 and stored from the
    // top, with nothing queued.
    PicBack_DragDrop(*objectDragData(b1), 12.7f, 33.9f);
    EXPECT_EQ(std::tuple(entry(1).Top, entry(1).Left, entry(1).Width, entry(1).Height),
              std::tuple(33.f, 12.f, 20.f, 6.f));
    EXPECT_NEAR(b1->y(), main().PicBackView->height() * 0.33, 1.5);
    EXPECT_TRUE(queued().isEmpty());
    EXPECT_EQ(editor.calls.last(), "load 0");

    // A control no record holds is not moved.
    QWidget* other = main().PicImage;
    const QPoint before = other->pos();
    PicBack_DragDrop(*objectDragData(other), 50, 50);
    EXPECT_EQ(other->pos(), before);
    EXPECT_EQ(entry(1).Top, 33.f);
}

TEST_F(ObjectDropsTest, ADraggedControlRaisesNoClick) {
    PlotObj("OBUTTON.b1=10,90,20,6");
    auto* b1 = qobject_cast<QPushButton*>(entry(1).Ctl.data());
    entry(1).Code = KeptText{"!CLICK"};
    int drags = 0;
    setDragRunner([&](QWidget*, std::unique_ptr<QMimeData>) { ++drags; });
    const auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, b1->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(b1, &e);
    };
    // A press, an optional move of 27 pixels, then a release at the press point.
    const auto click = [&](bool moved) {
        mouse(QEvent::MouseButtonPress, {3, 3}, Qt::LeftButton, Qt::LeftButton);
        if (moved) mouse(QEvent::MouseMove, {30, 3}, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, {3, 3}, Qt::LeftButton, Qt::NoButton);
    };
    PlotObj("UNLOCK");
    // The move turns the press into a drag: the button is not left down and its code is not
    // queued.
    click(true);
    EXPECT_EQ(drags, 1);
    EXPECT_TRUE(queued().isEmpty());
    EXPECT_FALSE(b1->isDown());
    // Without a move no drag starts, so the release clicks and queues the object's code.
    click(false); // no move, no drag: the click is the button's
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(queued(), "!CLICK\r\n");
}

// A slider dragged away as an object lets go of its own press: one pressed
// on its groove does not go on stepping to its end while it is moved, and a
// handle that followed the pointer before the drag began is back at the value.
TEST_F(ObjectDropsTest, ADraggedSliderLetsGoOfItsOwnPress) {
    main().show();
    PlotObj("OHSLIDER.s1=10,90,50,10");
    PlotObj("UNLOCK");
    entry(1).Code = KeptText{"!MOVED"};
    auto* s = qobject_cast<QSlider*>(entry(1).Ctl.data());
    int drags = 0;
    setDragRunner([&](QWidget*, std::unique_ptr<QMimeData>) { ++drags; });
    struct Case {
        QPoint at;
        int value;       // after the press: a press on the groove steps once
        const char* queued;
    };
    // Both presses use the groove's vertical centre. One is on the handle and gives value 0 with
    // nothing queued; the other is 5 pixels from the right end and steps once to 10, queuing the
    // code.
    const int y = SliderPeek::part(s, QStyle::SC_SliderGroove).center().y();
    const Case cases[] = {{SliderPeek::part(s, QStyle::SC_SliderHandle).center(), 0, ""},
                          {QPoint(s->width() - 5, y), 10, "!MOVED\r\n"}};
    for (const Case& c : cases) {
        session().rawdatain.clear();
        QTest::mousePress(s, Qt::LeftButton, {}, c.at);
        // The small move alone starts no drag; the larger one after it does, so the release lands
        // away from the press.
        QTest::mouseMove(s, c.at + QPoint(4, 0));
        QTest::mouseMove(s, c.at + QPoint(-40, 30));
        QTest::mouseRelease(s, Qt::LeftButton, {}, c.at + QPoint(-40, 30));
        EXPECT_EQ(std::tuple(s->value(), s->sliderPosition()), std::tuple(c.value, c.value)) << c.at.x();
        EXPECT_FALSE(s->isSliderDown()) << c.at.x();
        EXPECT_EQ(SliderPeek::repeating(s), QAbstractSlider::SliderNoAction) << c.at.x();
        EXPECT_EQ(queued(), c.queued) << c.at.x();
        EXPECT_EQ(entry(1).Value.read().toText(), QString::number(c.value));
    }
    // Each case ended as one drag.
    EXPECT_EQ(drags, 2);
}

TEST_F(ObjectDropsTest, TheAreaRefusesDropsFromElsewhere) {
    // Synthesised drops have no source, so both the palette format and plain text are refused and
    // no object is made.
    for (const QString& format : {QString(kPaletteItemFormat), QString("text/plain")}) {
        QMimeData data;
        data.setData(format, "oButton\n");
        // Synthesised: no drag of this program is under way, so it has no source.
        QDropEvent e(QPointF(20, 20), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(main().PicBackView, &e);
        EXPECT_FALSE(e.isAccepted());
    }
    EXPECT_EQ(table().ObjCount, 0);
}

TEST_F(ObjectDropsTest, DuplicateCopiesAButtonUnderANewName) {
    PlotObj("OBUTTON.Button1=10,90,20,6,Go");
    entry(1).Code = KeptText{"!LOGD (ME)"};
    entry(1).Value = "7";
    entry(1).Lim2 = 4;
    // The copy's name is the source name plus "_" and objNumber + 1, giving Button1_6. It is
    // placed one percent lower and to the right, 11,11, with code, value and limits carried over.
    table().objNumber = 5;
    editor.calls.clear();
    Duplicate();
    ASSERT_EQ(table().ObjCount, 2);
    const ObjRec& c = entry(2);
    EXPECT_EQ(std::tuple(c.Name.read(), c.Top, c.Left, c.Width, c.Code.text, c.Value.read().toText(), c.Lim2),
              std::tuple(QString("Button1_6"), 11.f, 11.f, 20.f, QString("!LOGD (ME)"), QString("7"), 4.f));
    auto* copy = qobject_cast<QPushButton*>(c.Ctl.data());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), "Go");
    EXPECT_EQ(defaultButton(), copy);
    EXPECT_EQ(editor.calls, QStringList({"names", "select 2", "focus"}));
    // The copy is announced to the editor as names, select 2, focus. The only queued line is the
    // refresh.
    EXPECT_EQ(queued(), "!REFR\r\n"); // and nothing from the copy's own events

    // Duplicate copies the selected entry 2, so the new name builds on Button1_6: Button1_6_9.
    table().objNumber = 8;
    Duplicate();
    EXPECT_EQ(entry(3).Name.read(), "Button1_6_9");
}

// A copy never takes a name another object bears: lines meant for that
// object would act on the copy as well.
TEST_F(ObjectDropsTest, ACopySkipsNamesOtherObjectsBear) {
    // The feed makes three objects, leaving objNumber at 3; ObjIndex 1 selects b.
    feed("!POBJ OBUTTON.b=10,90,20,6,Go\r!POBJ OBUTTON.b_3=10,70\r!POBJ OBUTTON.b_4=10,50\r");
    ASSERT_EQ(table().objNumber, 3);
    table().ObjIndex = 1;
    Duplicate();
    ASSERT_EQ(table().ObjCount, 4);
    // objNumber + 1 = 4 gives b_4, which is taken, so the copy becomes b_5 and objNumber follows
    // to 5.
    EXPECT_EQ(std::tuple(entry(4).Name.read(), table().objNumber), std::tuple(QString("b_5"), 5));
    // Only the original b_4 takes the new text; the copy keeps "Go".
    feed("!POBJ b_4.TEXT=Stop\r");
    EXPECT_EQ(qobject_cast<QPushButton*>(entry(4).Ctl.data())->text(), "Go");
}

TEST_F(ObjectDropsTest, DuplicateStopsAtTheTableLimit) {
    PlotObj("OBUTTON.b=10,90");
    // A faked count of 511 lets one copy reach 512; the next is refused with no name used, nothing
    // queued and a report.
    table().ObjCount = 511;
    Duplicate();
    EXPECT_EQ(table().ObjCount, 512);
    session().rawdatain.clear();
    const int number = table().objNumber;
    Duplicate();
    EXPECT_EQ(table().ObjCount, 512);
    EXPECT_EQ(table().objNumber, number);
    EXPECT_TRUE(queued().isEmpty());
    EXPECT_TRUE(reports().contains("Maximum number of objects defined-512"));
}

TEST_F(ObjectDropsTest, CopiesOfListsAreEmptyVisibleAndFollowTheLock) {
    PlotObj("OLIST.l1=10,90,15,20,8,a,b");
    entry(1).Value = "b";
    // The source list is hidden and unlocked. Its copy has no items but keeps the value, is shown,
    // and gets drag mode 1, as the lock state gives.
    setControlVisible(entry(1).Ctl, false);
    PlotObj("UNLOCK");
    Duplicate();
    auto* copy = qobject_cast<QListWidget*>(entry(2).Ctl.data());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->count(), 0);
    EXPECT_EQ(entry(2).Value.read().toText(), "b");
    EXPECT_TRUE(copy->isVisibleTo(main().PicBackView));
    EXPECT_EQ(controlDragMode(copy), 1);
}

TEST_F(ObjectDropsTest, MetersAreCopiedAsNewPages) {
    PlotObj("OMETER.m1=10,90,20,20,0,50");
    Duplicate();
    ASSERT_EQ(table().ObjCount, 2);
    // The copy gets its own page control, not the source's, with the same kind and limits.
    EXPECT_NE(qobject_cast<Page*>(entry(2).Ctl.data()), nullptr);
    EXPECT_NE(entry(2).Ctl, entry(1).Ctl);
    EXPECT_EQ(std::tuple(entry(2).OType, entry(2).Lim2), std::tuple(QString("POBJ:OMETER"), 50.f));
}

// The record is built by hand: its kind "POCX:KNOB_OBJ" leads Duplicate to the factory registered
// under "KNOB".
TEST_F(ObjectDropsTest, PlugInsAreCopiedThroughTheirInterface) {
    auto* source = new CopyPlugIn(main().PicBackView);
    ObjRec& r = objectAt(++table().ObjCount);
    r.Name = "k1";
    r.OType = "POCX:KNOB_OBJ";
    r.Ctl = source;
    table().ObjIndex = 1;
    CopyFactory factory;
    addPlugInFactory("KNOB", &factory);
    Duplicate();
    ASSERT_EQ(table().ObjCount, 2);
    CopyPlugIn* copy = factory.made;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::tuple(factory.keyword, copy->objectName()), std::tuple(QString("KNOB"), QString("objc1")));
    EXPECT_EQ(entry(2).Ctl, copy);
    // These are the calls CopyPlugIn logged for the copy, in the order they were made: its number,
    // tip, then each property.
    EXPECT_EQ(copy->calls, QStringList({"num 2", "tip turn me", "prop Colour=Colourv", "prop Size=Sizev", "prop =v"}));
    EXPECT_EQ(std::tuple(entry(2).Extra, table().UserCtlCount), std::tuple(QString("1"), 1));

    // A keyword no plug-in declares: nothing is left of the copy.
    forgetPlugIns();
    session().rawdatain.clear();
    Duplicate();
    EXPECT_EQ(std::tuple(table().ObjCount, table().UserCtlCount), std::tuple(2, 1));
    EXPECT_TRUE(queued().isEmpty());
    EXPECT_TRUE(reports().join('|').contains("Duplicate failed"));

    // At 100 plug-in controls the copy is refused before any attempt, with its own report.
    table().UserCtlCount = 100;
    Duplicate();
    EXPECT_EQ(table().ObjCount, 2);
    EXPECT_TRUE(reports().contains("Maximum number of plug-in controls defined-100"));
}

} // namespace
