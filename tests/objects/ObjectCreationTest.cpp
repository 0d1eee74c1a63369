#include "ObjectsFixture.h"
#include "documents/ObjectBlock.h"
#include "documents/PlotFileGather.h"
#include "objects/ObjectEditorService.h"
#include "objects_runtime/ObjectControls.h"
#include "shared/Units.h"
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <cmath>
#include <tuple>

namespace {

class ObjectCreationTest : public ObjectsFixture {
protected:
    double scaled(double size) { return scaledFontSize(pixelsToTwips(main().width()), size); }
    template <typename T> T* control(int i) { return qobject_cast<T*>(entry(i).Ctl.data()); }
};

TEST_F(ObjectCreationTest, ButtonWithItsDefaults) {
    PlotObj("OBUTTON.b1=10,90");
    ASSERT_EQ(table().ObjCount, 1);
    const ObjRec& r = entry(1);
    EXPECT_EQ(r.OType, "POBJ:OBUTTON");
    EXPECT_EQ(std::tuple(r.Left, r.Top, r.Width, r.Height), std::tuple(10.f, 10.f, 10.f, 5.f));
    EXPECT_EQ(r.FontSize, 8);
    EXPECT_TRUE(r.Value.read().isEmpty());
    auto* b = control<QPushButton>(1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->parentWidget(), main().PicBackView);
    EXPECT_EQ(b->text(), "b1");
    EXPECT_FLOAT_EQ(b->font().pointSizeF(), scaled(8.25));
    EXPECT_TRUE(b->isVisibleTo(main().PicBackView));
    // The editor's rebuild of its selector, after the creation, picks its first row.
    EXPECT_EQ(table().ObjIndex, -7);
    EXPECT_EQ(table().objNumber, 1);

    // The last button made answers Return.
    EXPECT_EQ(defaultButton(), b);
    QSignalSpy clicked(b, &QPushButton::clicked);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&main(), &press);
    EXPECT_EQ(clicked.count(), 1);
    PlotObj("OBUTTON.b2=10,50");
    EXPECT_EQ(defaultButton(), control<QPushButton>(2));
}

TEST_F(ObjectCreationTest, ButtonSkipsASizeThatIsNoNumber) {
    PlotObj("OBUTTON.b2=1,1,wide,5");
    ASSERT_EQ(table().ObjCount, 1);
    // The record keeps the template's width the button shows.
    EXPECT_GT(entry(1).Width, 0.f);
    EXPECT_FLOAT_EQ(entry(1).Width, float(controlWidth(entry(1).Ctl)));
    EXPECT_EQ(entry(1).Height, 5.f);
    // So is a place beyond what the record holds.
    PlotObj("OBUTTON.b3=1e39,-1e39");
    ASSERT_EQ(table().ObjCount, 2);
    EXPECT_EQ(std::pair(entry(2).Left, entry(2).Top), std::pair(0.f, 0.f));
    EXPECT_TRUE(reports().isEmpty());
}

// A size past what the record holds is skipped like one that is no number,
// instead of being kept as an endless size and saved as no number at all.
TEST_F(ObjectCreationTest, ButtonSkipsASizeBeyondTheRecord) {
    for (const char* line : {"OBUTTON.b=1,1,-1e39,5", "OBUTTON.b=1,1,5,-1e39"}) {
        PlotObj("CLEAR");
        PlotObj(line);
        ASSERT_EQ(table().ObjCount, 1) << line;
        EXPECT_TRUE(std::isfinite(entry(1).Width) && std::isfinite(entry(1).Height)) << line;
        EXPECT_FALSE(BuildObj(gatherObjectBlock(true), true).text.contains("INF")) << line;
    }
    EXPECT_EQ(entry(1).Width, 5.f);
    EXPECT_FLOAT_EQ(entry(1).Height, float(controlHeight(entry(1).Ctl)));
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

// A button whose size was skipped shows the template's size, and keeps it
// through the next layout and in the plot saved with it, instead of
// shrinking to nothing.
TEST_F(ObjectCreationTest, AButtonWithASkippedSizeKeepsTheSizeItShows) {
    for (const char* line : {"OBUTTON.b=1,1,wide,5", "OBUTTON.b=1,1,5,high", "OBUTTON.b=1,1,-1e39,5"}) {
        PlotObj("CLEAR");
        PlotObj(line);
        ASSERT_EQ(table().ObjCount, 1) << line;
        auto* b = control<QPushButton>(1);
        const QSize shown = b->size();
        main().formResize();
        EXPECT_GT(b->width(), 0) << line;
        EXPECT_GT(b->height(), 0) << line;
        EXPECT_LE(std::abs(b->width() - shown.width()), 1) << line;
        EXPECT_LE(std::abs(b->height() - shown.height()), 1) << line;
        const QString saved = BuildObj(gatherObjectBlock(true), true).text;
        const qsizetype at = saved.indexOf("oButton.b=");
        ASSERT_GE(at, 0) << line;
        const QStringList fields = saved.mid(at + 10).section(u'\r', 0, 0).split(u',');
        ASSERT_GE(fields.size(), 4) << line;
        EXPECT_GT(fields[2].toDouble(), 0) << line << ' ' << saved.toStdString();
        EXPECT_GT(fields[3].toDouble(), 0) << line << ' ' << saved.toStdString();
    }
}

// A button keeps the font size it shows in its record: a size the button
// refuses leaves it its own 8.25, a size written with a unit shows its number.
// The plot saved with it opens again without an error, at the same size.
TEST_F(ObjectCreationTest, ButtonRecordsTheFontSizeItShows) {
    const struct {
        const char* size;
        double shown;
        int kept;
    } cases[] = {{"0.3", 8.25, 8}, {"-3", 8.25, 8}, {"1e300", 8.25, 8}, {"12pt", 12, 12}, {"9.5", 9.5, 10}};
    for (const auto& c : cases) {
        PlotObj("CLEAR");
        PlotObj(QString("OBUTTON.b=10,90,10,5,Go,") + c.size);
        ASSERT_EQ(table().ObjCount, 1) << c.size;
        EXPECT_FLOAT_EQ(control<QPushButton>(1)->font().pointSizeF(), scaled(c.shown)) << c.size;
        EXPECT_EQ(entry(1).FontSize, c.kept) << c.size;
        feed(BuildObj(gatherObjectBlock(true), true).text);
        ASSERT_EQ(table().ObjCount, 1) << c.size;
        EXPECT_EQ(entry(1).FontSize, c.kept) << c.size;
        EXPECT_FLOAT_EQ(control<QPushButton>(1)->font().pointSizeF(), scaled(c.kept)) << c.size;
    }
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

// The lines of a saved plot name each object: a name that reads as a kind
// or a plug-in class would make a new object of those lines, and one holding
// a point would name another object. Such a name is refused when the object
// is made, so a saved plot reopens with just the objects it was saved with.
TEST_F(ObjectCreationTest, ASavedPlotReopensWithTheObjectsItHad) {
    const QString keywordName = ": a line naming it would make a new object)";
    const struct {
        const char* line;
        const char* name; // the object made, or nothing when it is refused
        QString refusal;
    } cases[] = {
        {"OBUTTON.OBUTTON=10,90", nullptr, "(an object may not be named OBUTTON" + keywordName},
        {"OTEXT. oPlot =10,90", nullptr, "(an object may not be named oPlot" + keywordName},
        {"OLABEL.x.y=10,90", nullptr, "(an object name may not hold \".\")"},
        {"OCHECK.my_obj=10,90", nullptr, "(an object may not be named my_obj" + keywordName},
        {"OBUTTON.ocx=10,90", nullptr, "(an object may not be named ocx" + keywordName},
        {"OBUTTON.OBUTTONS=10,90", "OBUTTONS", QString()},
        {"OBUTTON.Clear=10,90", "Clear", QString()},
        {"OBUTTON=10,90", "Set", QString()},
    };
    for (const auto& c : cases) {
        PlotObj("CLEAR");
        qsizetype seen = reports().size();
        PlotObj(c.line);
        if (c.name) {
            ASSERT_EQ(table().ObjCount, 1) << c.line;
            EXPECT_EQ(entry(1).Name.read(), c.name) << c.line;
            EXPECT_TRUE(reports().mid(seen).isEmpty()) << c.line;
        } else {
            EXPECT_EQ(table().ObjCount, 0) << c.line;
            EXPECT_EQ(reports().mid(seen), QStringList{QString("Object Error: ") + c.line + ' ' + c.refusal}) << c.line;
        }
        const int count = table().ObjCount;
        seen = reports().size();
        feed(BuildObj(gatherObjectBlock(true), true).text);
        ASSERT_EQ(table().ObjCount, count) << c.line;
        if (c.name) {
            EXPECT_EQ(entry(1).Name.read(), c.name) << c.line;
        }
        EXPECT_TRUE(reports().mid(seen).isEmpty()) << c.line << ' ' << reports().mid(seen).join('|').toStdString();
    }
}

// Lines that change, run or delete objects take "*" as "every name that
// begins with the text before it": an object named with a "*" could not be
// reached alone, and the lines of a saved plot that name it would change
// every object its name begins like. Such a name is refused, the objects
// already there kept as they are.
TEST_F(ObjectCreationTest, ANameWithAStarIsRefused) {
    for (const char* line : {"OBUTTON.a*=30,90", "OTEXT.*=30,90", "OBUTTON. ap*le =30,90"}) {
        PlotObj("CLEAR");
        PlotObj("OBUTTON.apple=10,90");
        PlotObj("apple.CODE=!BEEP");
        const qsizetype seen = reports().size();
        PlotObj(line);
        EXPECT_EQ(reports().mid(seen),
                  QStringList{QString("Object Error: ") + line + " (an object name may not hold \"*\")"})
            << line;
        ASSERT_EQ(table().ObjCount, 1) << line;
        EXPECT_EQ(entry(1).Name.read(), "apple") << line;
        EXPECT_EQ(entry(1).Code.text, "!BEEP") << line;
    }
}

// "(OBJ)" and "(ME)" put an object's name into lines: a name that would end
// such a line and start another with its rest is refused when the object is
// made, with a line in the log window, and nothing is made. Every other name
// the lines can give is still made.
TEST_F(ObjectCreationTest, ANameThatWouldSplitALineIsRefused) {
    const QString why = " (an object name may not hold a line break, a TAB, \"(CR)\", \"(;)\" or \"(ER)\")";
    for (const char* line : {"OBUTTON.x(CR)!SEND text(CR)'!RAW!=10,90", "OTEXT.a(cr)b=10,90", "OLIST.a\rb=10,90",
                             "OCHECK.a\nb=10,90", "OLABEL.a\tb=10,90", "OBUTTON.a(;)b=10,90", "OSTEXT.a(ER)b=10,90"}) {
        PlotObj("CLEAR");
        const qsizetype seen = reports().size();
        PlotObj(line);
        EXPECT_EQ(table().ObjCount, 0) << line;
        EXPECT_EQ(reports().mid(seen), QStringList{QString("Object Error: ") + line + why}) << line;
    }
    for (const char* name : {"b(PI)", "a(LF)b", "x!SEND y", "it's", "(cr", "CR)"}) {
        PlotObj("CLEAR");
        const qsizetype seen = reports().size();
        PlotObj(QString("OBUTTON.%1=10,90").arg(name));
        ASSERT_EQ(table().ObjCount, 1) << name;
        EXPECT_EQ(entry(1).Name.read(), name);
        EXPECT_TRUE(reports().mid(seen).isEmpty()) << name;
    }
    // The same from a line of the queue that keeps its text as written.
    PlotObj("CLEAR");
    feed("!POBJ OBUTTON.x(CR)!SEND text(CR)'!RAW!=10,90\r");
    EXPECT_EQ(table().ObjCount, 0);
}

// The line that made an object reached the frame with its type keyword as
// the object part: that is the current object name after it.
TEST_F(ObjectCreationTest, TheCurrentObjectNameAfterACreationIsItsKeyword) {
    feed("!POBJ OBUTTON.b1=10,90\r");
    ASSERT_EQ(table().ObjCount, 1);
    EXPECT_EQ(session().CurObjName.read(), "OBUTTON");
}

TEST_F(ObjectCreationTest, CheckBoxCheckedOnButtonFace) {
    PlotObj("OCHECK.c1=5,50,,,Pump,1,7");
    PlotObj("OCHECK.c2=5,40,,,,0,,12,11");
    ASSERT_EQ(table().ObjCount, 2);
    auto* c1 = control<QCheckBox>(1);
    ASSERT_NE(c1, nullptr);
    EXPECT_EQ(c1->text(), "Pump");
    EXPECT_TRUE(c1->isChecked());
    EXPECT_EQ(controlBackColor(c1), kButtonFaceColor);
    EXPECT_EQ(entry(1).Value.read().toText(), "1");
    EXPECT_EQ(std::tuple(entry(1).Width, entry(1).Height), std::tuple(15.f, 5.f));
    auto* c2 = control<QCheckBox>(2);
    EXPECT_EQ(c2->text(), "c2");
    EXPECT_FALSE(c2->isChecked());
    EXPECT_EQ(entry(2).Value.read().toText(), "0");
    EXPECT_EQ(entry(2).FontSize, 11);
    EXPECT_FLOAT_EQ(c2->font().pointSizeF(), scaled(11));
}

// A check box made without a back colour shows the button face, as one
// given palette grey does, so its black caption stays readable on a dark area.
TEST_F(ObjectCreationTest, CheckBoxShowsItsButtonFaceOnADarkArea) {
    main().show();
    PlotObj("oBack=0");
    PlotObj("OCHECK.c1=10,70,40,10,Pump");
    PlotObj("OCHECK.c2=10,40,40,10,Pump,,7");
    main().formResize();
    for (int i : {1, 2}) {
        auto* box = control<QCheckBox>(i);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(controlBackColor(box), kButtonFaceColor) << i;
        const QImage shown = main().PicBackView->grab(box->geometry()).toImage();
        EXPECT_EQ(shown.pixelColor(shown.width() - 3, shown.height() / 2), toQColor(kButtonFaceColor)) << i;
    }
}

TEST_F(ObjectCreationTest, ListAndDropDown) {
    PlotObj("OLIST.l1=50,80,20,30,10,a,,b");
    PlotObj("ODROP.d1=50,20,,,,x,y,z");
    ASSERT_EQ(table().ObjCount, 2);
    auto* list = control<QListWidget>(1);
    ASSERT_NE(list, nullptr);
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    EXPECT_EQ(items, QStringList({"a", "b"}));
    EXPECT_EQ(entry(1).Height, 31.f);
    EXPECT_EQ(entry(1).FontSize, 10);
    EXPECT_EQ(entry(1).Value.read().toText(), "");
    auto* drop = control<QComboBox>(2);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->count(), 3);
    EXPECT_EQ(drop->currentText(), "z");
    EXPECT_EQ(entry(2).Value.read().toText(), "z");
    EXPECT_EQ(entry(2).Height, 7.f);
    EXPECT_EQ(entry(2).Width, 15.f);
}

TEST_F(ObjectCreationTest, FailedCreationLeavesNothing) {
    for (const char* line : {"OCHECK.c1=5,50,-3", "OLIST.l1=1,1,5,-2", "ODROP.d1=1,1,5,5,0,x", "OCHECK.c1=1e39,50",
                             "OLIST.l1=1,-1e39", "OLIST.l1=1,1,5,5,0.3,a",
                             "ODROP.d1=1,1,5,1e39,8,x", "ODROP.d1=1,1,5,-1e39"}) {
        PlotObj(line);
        EXPECT_EQ(table().ObjCount, 0) << line;
        EXPECT_EQ(reports().last(), QString("Object Error: ") + line);
    }
    EXPECT_EQ(controls<QWidget>(), QList<QWidget*>{static_cast<QWidget*>(main().PicImage)}); // the background picture only
}

TEST_F(ObjectCreationTest, ControllerTextIsShownAsWritten) {
    PlotObj("OBUTTON.b=1,1,,,<b>&Go</b>");
    PlotObj("OLIST.l=1,1,,,,<i>x</i>");
    auto* b = control<QPushButton>(1);
    EXPECT_EQ(b->text(), "<b>&&Go</b>"); // "&&" shows one "&" and makes no shortcut
    EXPECT_TRUE(b->shortcut().isEmpty());
    EXPECT_EQ(control<QListWidget>(2)->item(0)->text(), "<i>x</i>");
}

TEST_F(ObjectCreationTest, LayoutPlacesObjectsByTheirPercentages) {
    PlotObj("OBUTTON.b=10,90,20,5");
    main().formResize();
    const QSize area = main().PicBackView->size();
    ASSERT_EQ(area, pages().PicBack->size());
    const QRect g = control<QPushButton>(1)->geometry();
    EXPECT_EQ(g.top(), qRound(area.height() * 0.10));
    EXPECT_NEAR(g.top() + g.height(), area.height() * 0.15, 1);
    EXPECT_EQ(g.left(), qRound(area.width() * 0.10));
    EXPECT_EQ(g.width(), qRound(area.width() * 0.20));
}

// A drop-down keeps the height its font gives it; the layout places it and
// sets its width only, as a move does.
TEST_F(ObjectCreationTest, LayoutLeavesADropDownItsOwnHeight) {
    PlotObj("ODROP.d=10,50,15,20,8,a,b");
    main().formResize();
    auto* drop = control<QComboBox>(1);
    ASSERT_NE(drop, nullptr);
    const QSize area = main().PicBackView->size();
    EXPECT_EQ(drop->height(), drop->sizeHint().height());
    EXPECT_EQ(drop->y(), qRound(area.height() * 0.50));
    EXPECT_EQ(drop->width(), qRound(area.width() * 0.15));
    EXPECT_EQ(entry(1).Height, 20.f);
}

TEST_F(ObjectCreationTest, DataObjectActsOnAnalogLines) {
    PlotObj("OBUTTON.DA_x=1,1");
    entry(1).Code = KeptText{"!XACT"};
    spyOn("XACT");
    setPlotData(true);
    feed("5\r");
    EXPECT_EQ(seenLines(), QStringList({"!XACT\r"}));
}

} // namespace

namespace {

class SampleEditor : public ObjectEditorService {
public:
    int rebuilt = 0;
    void load_names() override { ++rebuilt; }
    QFont fontSample() const override {
        QFont f("Courier");
        f.setPointSizeF(12);
        f.setBold(true);
        return f;
    }
};

TEST_F(ObjectCreationTest, PaletteDropTakesTheEditorsFontSample) {
    SampleEditor editor;
    setObjectEditor(&editor);
    PlotObj("OLIST.l=1,1,,,6", true);
    PlotObj("OBUTTON.b=1,1", true);
    PlotObj("OCHECK.c=1,1", false);
    ASSERT_EQ(table().ObjCount, 3);
    EXPECT_EQ(entry(1).FontSize, 12);
    EXPECT_TRUE(entry(1).Ctl.data()->property("font").value<QFont>().bold());
    EXPECT_FLOAT_EQ(qobject_cast<QWidget*>(entry(1).Ctl)->font().pointSizeF(),
                    scaledFontSize(pixelsToTwips(main().width()), 12));
    EXPECT_EQ(entry(2).FontSize, 12); // the button's size follows at the next layout
    EXPECT_EQ(entry(3).FontSize, 8);
    EXPECT_FALSE(qobject_cast<QWidget*>(entry(3).Ctl)->font().bold());
    PlotObj("CLEAR");
    EXPECT_EQ(editor.rebuilt, 4); // after every creation and after CLEAR
    setObjectEditor(nullptr);
}

} // namespace
