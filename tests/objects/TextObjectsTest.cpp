#include "ObjectsFixture.h"
#include "documents/ObjectBlock.h"
#include "documents/PlotFileGather.h"
#include "objects/ObjectEditorService.h"
#include "objects_runtime/ControlReadBack.h"
#include "objects_runtime/ObjectControls.h"
#include "shared/Units.h"
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cmath>
#include <tuple>

namespace {

class TextObjectsTest : public ObjectsFixture {
protected:
    double scaled(double size) { return scaledFontSize(pixelsToTwips(main().width()), size); }
    QWidget* widget(int i) { return controlWidget(entry(i).Ctl.data()); }
};

TEST_F(TextObjectsTest, TextBoxWithItsDefaults) {
    PlotObj("OTEXT.t1=10,20");
    ASSERT_EQ(table().ObjCount, 1);
    const ObjRec& r = entry(1);
    EXPECT_EQ(r.OType, "POBJ:OTEXT");
    EXPECT_EQ(std::tuple(r.Left, r.Top, r.Width, r.Height), std::tuple(10.f, 80.f, 15.f, 4.f));
    EXPECT_EQ(r.Value.read().toText(), "t1");
    EXPECT_EQ(r.FontSize, 8);
    auto* box = qobject_cast<QLineEdit*>(r.Ctl.data());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "t1");
    EXPECT_FLOAT_EQ(box->font().pointSizeF(), scaled(8));
    EXPECT_TRUE(box->isVisibleTo(main().PicBackView));
}

TEST_F(TextObjectsTest, LineBreaksAndFontSizes) {
    struct Case {
        const char* line;
        const char* shown;
        const char* value;
        int fontSize;
    };
    const Case cases[] = {
        {"OTEXT.t=1,1,,,a\\nb", "a\r\nb", "a\\nb", 8},
        {"OSTEXT.s=1,1,,,a\\nb", "a\r\nb", "a\\nb", 8},
        {"OLABEL.l=1,1,,,a\\nb", "a\rb", "a\\nb", 8},
        {"OTEXT.t=1,1,,, lead,,,8.5", " lead", " lead", 8},
        {"OLABEL.l=1,1,,,x,,,9.5", "x", "x", 10},
        {"OLABEL.l=1,1,,,<img src=x>", "<img src=x>", "<img src=x>", 8},
    };
    for (const Case& c : cases) {
        PlotObj(c.line);
        const ObjRec& r = entry(table().ObjCount);
        EXPECT_EQ(controlShownText(r.Ctl), c.shown) << c.line;
        EXPECT_EQ(r.Value.read().toText(), c.value) << c.line;
        EXPECT_EQ(r.FontSize, c.fontSize) << c.line;
    }
    EXPECT_EQ(table().ObjCount, int(std::size(cases)));
    EXPECT_FLOAT_EQ(widget(4)->font().pointSizeF(), scaled(8.5));
    // A controller's caption is shown as written, never as markup.
    auto* label = qobject_cast<QLabel*>(entry(6).Ctl.data());
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), "<img src=x>");
    auto* lines = qobject_cast<QPlainTextEdit*>(entry(2).Ctl.data());
    EXPECT_EQ(lines->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(entry(2).Height, 10.f);
}

TEST_F(TextObjectsTest, LabelAlignmentBackgroundAndBorder) {
    struct Case {
        const char* line;
        bool centred;
        ColorValue back;
        int backStyle;
        int border;
    };
    const Case cases[] = {
        {"OLABEL.l=1,50,,5", true, kButtonFaceColor, 0, 0},
        {"OLABEL.l=1,50,,10,,7", false, kButtonFaceColor, 0, 0},
        {"OLABEL.l=1,50,,,,12,,, 1 ", true, kPalette[12], 1, 1},
        {"OLABEL.l=1,50,,,,,,,2", true, kButtonFaceColor, 0, 0},
    };
    for (const Case& c : cases) {
        PlotObj(c.line);
        QObject* ctl = entry(table().ObjCount).Ctl;
        auto* label = qobject_cast<QLabel*>(ctl);
        ASSERT_NE(label, nullptr) << c.line;
        EXPECT_EQ(bool(label->alignment() & Qt::AlignHCenter), c.centred) << c.line;
        EXPECT_EQ(controlBackColor(ctl), c.back) << c.line;
        EXPECT_EQ(controlBackStyle(ctl), c.backStyle) << c.line;
        EXPECT_EQ(label->autoFillBackground(), c.backStyle == 1) << c.line;
        EXPECT_EQ(controlBorderStyle(ctl), c.border) << c.line;
    }
}

TEST_F(TextObjectsTest, BannerIsAnEmptyStripWithItsSpeed) {
    struct Case {
        const char* ninth;
        double speed;
    };
    for (const Case& c : {Case{"", 4}, Case{"0", 4}, Case{"x", 4}, Case{"-2", -2}, Case{"7.5", 7.5}}) {
        PlotObj(QString("OBANNER.b=0,100,,,,,,,") + c.ninth);
        EXPECT_EQ(entry(table().ObjCount).Parm2.toNumber(), c.speed) << c.ninth;
    }
    PlotObj("OBANNER.b=0,100");
    const ObjRec& r = entry(table().ObjCount);
    EXPECT_EQ(r.OType, "POBJ:OBANNER");
    EXPECT_EQ(std::tuple(r.Left, r.Top, r.Width, r.Height), std::tuple(0.f, 0.f, 15.f, 3.f));
    EXPECT_EQ(r.Value.read().toText(), "b.... Banner Object  ");
    EXPECT_EQ(r.FontSize, 8);
    auto* page = qobject_cast<Page*>(r.Ctl.data());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->size(), controlWidget(page)->size());
    EXPECT_TRUE(controlWidget(page)->isVisibleTo(main().PicBackView));
    // Nothing printed yet: the strip is its back colour throughout.
    const QImage strip = page->Image();
    EXPECT_EQ(strip.pixelColor(strip.width() / 2, strip.height() / 2), page->BackColor());
}

// A speed too large for any number is refused as an overflow, instead of
// making a banner that never scrolls and comes back from its plot file at 1.
TEST_F(TextObjectsTest, BannerSpeedBeyondAnyNumberIsRefused) {
    const QString line = "OBANNER.b=0,100,,,hi,,,,1e400";
    PlotObj(line);
    EXPECT_EQ(table().ObjCount, 0);
    EXPECT_EQ(reports().join('|'), "Object Error: " + line);
}

TEST_F(TextObjectsTest, BannerColours) {
    PlotObj("OBANNER.b=0,100,,,,7,12");
    PlotObj("OBANNER.c=0,100,,,,1,12");
    auto* grey = qobject_cast<Page*>(entry(1).Ctl.data());
    auto* blue = qobject_cast<Page*>(entry(2).Ctl.data());
    EXPECT_EQ(controlBackColor(grey), kButtonFaceColor);
    EXPECT_EQ(grey->ForeColor(), toQColor(kButtonTextColor));
    EXPECT_EQ(blue->BackColor(), toQColor(kPalette[1]));
    EXPECT_EQ(blue->ForeColor(), toQColor(kPalette[12]));
}

TEST_F(TextObjectsTest, RefusedFontSizeLeavesNothing) {
    // Below half a point the size kept is 0, which the plot file could not make again.
    for (const char* line : {"OTEXT.t=1,1,,,x,,,0", "OLABEL.l=1,1,,,x,,,-1", "OBANNER.b=1,1,,,x,,,0", "OTEXT.t=1,1,,,x,,,0.4",
                             "OLABEL.l=1,1,,,x,,,0.5"}) {
        PlotObj(line);
        EXPECT_EQ(table().ObjCount, 0) << line;
        EXPECT_EQ(reports().last(), QString("Object Error: ") + line);
    }
    EXPECT_EQ(controls<QWidget>(), QList<QWidget*>{static_cast<QWidget*>(main().PicImage)});
}

class BoldSample : public ObjectEditorService {
public:
    QFont fontSample() const override {
        QFont f("Courier");
        f.setPointSizeF(12);
        f.setBold(true);
        return f;
    }
};

TEST_F(TextObjectsTest, PaletteDropTakesTheSampleFont) {
    BoldSample editor;
    setObjectEditor(&editor);
    for (const char* line : {"OTEXT.t=1,1,,,x,,,6", "OLABEL.l=1,1", "OBANNER.b=1,1"}) PlotObj(line, true);
    setObjectEditor(nullptr);
    ASSERT_EQ(table().ObjCount, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(entry(i).FontSize, 12) << i;
        EXPECT_TRUE(widget(i)->font().bold()) << i;
        EXPECT_FLOAT_EQ(widget(i)->font().pointSizeF(), scaled(12)) << i;
    }
    EXPECT_FLOAT_EQ(qobject_cast<Page*>(entry(3).Ctl.data())->FontSize(), scaled(12));
}

// An emptied text is saved so that the reopened object is empty too, not
// given its name as a new one would be.
TEST_F(TextObjectsTest, EmptiedTextsStayEmptyOnceReopened) {
    for (const char* line : {"OTEXT.t1=10,90", "OSTEXT.st=10,70", "OLABEL.lbl=10,50", "OBANNER.ban=10,30", "t1.TEXT=",
                             "st.CLEAR", "lbl.TEXT=", "ban.TEXT="})
        PlotObj(line);
    feed(BuildObj(gatherObjectBlock(true), true).text);
    ASSERT_EQ(table().ObjCount, 4);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(entry(i).Value.read().toText(), "") << i;
        if (i < 4) {
            EXPECT_EQ(controlShownText(entry(i).Ctl), "") << i;
        }
    }
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

// A button or check box whose caption was emptied comes back without one,
// not with its name; one that keeps a caption keeps it as it is.
TEST_F(TextObjectsTest, EmptiedCaptionsStayEmptyOnceReopened) {
    for (const char* line : {"OBUTTON.b1=10,90", "b1.TEXT=", "OCHECK.c1=10,70", "c1.TEXT=", "OBUTTON.b2=10,50,10,5,  Go  "})
        PlotObj(line);
    for (int round = 0; round < 2; ++round) {
        feed(BuildObj(gatherObjectBlock(true), true).text);
        ASSERT_EQ(table().ObjCount, 3);
        EXPECT_EQ(readControl(entry(1).Ctl.data()).caption.toStdString(), "") << round;
        EXPECT_EQ(readControl(entry(2).Ctl.data()).caption.toStdString(), "") << round;
        EXPECT_EQ(readControl(entry(3).Ctl.data()).caption.toStdString(), "  Go  ") << round;
    }
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

// Texts and captions holding commas, standing in double quotes, or holding
// what running a line works out or splits ("(CR)", "(;)", named values,
// inline math, names given to math variables) come back whole from a saved plot or macro,
// however often it is reopened.
TEST_F(TextObjectsTest, TextsWithCommasOrMarkersComeBackWhole) {
    feed("!MVAR speed=3\r");
    struct Case { const char* line; const char* text; };
    const Case cases[] = {
        {"OTEXT.t1=10,90", "a, b,c"},         {"OLABEL.lbl=10,70", "x,y"},
        {"OBANNER.ban=10,50", "news, more"},  {"OBUTTON.b1=10,30", "Go, now"},
        {"OCHECK.c1=50,30", "on,off"},        {"OTEXT.t2=50,90", "\"quoted\""},
        {"OLABEL.l2=50,70", "two\\nlines, one comma"}, {"OTEXT.t3=50,50", "a(CR)b"},
        {"OBUTTON.b3=50,10", "[1+2] (TIME)"},  {"OBANNER.ban2=80,50", "50% off"},
        {"OLABEL.l3=80,90", "Fan speed"},      {"OLABEL.l4=80,70", "top speed"},
        {"OBUTTON.b4=80,30", "speed up"},     {"OTEXT.t4=20,20", "a\tb"},
        {"OBUTTON.b5=80,10", "go\tnow"},     {"OLABEL.l5=20,40", "a(;)b"},
        {"OCHECK.c2=20,60", "on(;)off"},
    };
    for (const Case& c : cases) PlotObj(c.line);
    for (int i = 1; i <= int(std::size(cases)); ++i) {
        ObjRec& r = entry(i);
        r.Value = QString(cases[i - 1].text);
        if (!r.OType.endsWith("BANNER")) setControlText(r.Ctl, QString(cases[i - 1].text).replace("\\n", "\r\n"));
    }
    for (int round = 0; round < 2; ++round) {
        feed(BuildObj(gatherObjectBlock(true), true).text);
        ASSERT_EQ(table().ObjCount, int(std::size(cases)));
        for (int i = 1; i <= int(std::size(cases)); ++i) {
            const QString text = cases[i - 1].text;
            const QString shown = QString(text).replace("\\n", "\r\n");
            const bool captioned = entry(i).OType.endsWith("BUTTON") || entry(i).OType.endsWith("CHECK");
            if (!captioned) {
                EXPECT_EQ(entry(i).Value.read().toText().toStdString(), text.toStdString()) << round << ' ' << i;
            }
            if (entry(i).OType.endsWith("BANNER")) continue;
            const QString onControl =
                captioned ? readControl(entry(i).Ctl.data()).caption : controlShownText(entry(i).Ctl);
            EXPECT_EQ(onControl.toStdString(), shown.toStdString()) << round << ' ' << i;
        }
    }
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

// A tab ends a line where saved lines are read back: a text kept as written
// saves it as a marker and gets it back, static texts, list items and action
// texts save a blank in its place; nothing after it is lost or runs as a line
// of its own.
TEST_F(TextObjectsTest, TabsComeBackInTextsAndAsBlanksElsewhere) {
    PlotObj("OTEXT.t1=10,90");
    PlotObj("OSTEXT.st=10,50,30,20");
    PlotObj("OLIST.l=50,50,20,20,8,a");
    entry(1).Value = QString("5\t7,8");
    setControlText(entry(1).Ctl, "5\t7,8");
    setControlText(entry(2).Ctl, "col1\tcol2");
    addControlItem(entry(3).Ctl, "x\t9");
    entry(3).Code = KeptText{"!TITL a\tb"};
    feed(BuildObj(gatherObjectBlock(true), true).text);
    ASSERT_EQ(table().ObjCount, 3);
    EXPECT_EQ(entry(1).Value.read().toText(), QString("5\t7,8"));
    EXPECT_EQ(controlShownText(entry(1).Ctl), QString("5\t7,8"));
    EXPECT_EQ(controlShownText(entry(2).Ctl), QString("col1 col2"));
    EXPECT_EQ(readControl(entry(3).Ctl.data()).items, QStringList({"a", "x 9"}));
    EXPECT_EQ(entry(3).Code.text, QString("!TITL a b"));
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

// A static text's lines and the items of lists hold what running a line
// works out or splits ("(CR)", "(;)", named values, inline math) and come
// back as they were.
TEST_F(TextObjectsTest, StaticTextsAndListItemsWithMarkersComeBackAsTheyWere) {
    for (const char* line : {"OSTEXT.st=10,90,30,20", "OLIST.l1=50,90,20,20", "ODROP.d1=50,50,20,20"}) PlotObj(line);
    setControlText(entry(1).Ctl, "a(CR)b\r\n[1+2] (TIME) (;)c");
    const QStringList items = {"plain", "x(CR)y", "[2*3]", "p(;)q"};
    for (int i : {2, 3})
        for (const QString& item : items) addControlItem(entry(i).Ctl, item);
    for (int round = 0; round < 2; ++round) {
        feed(BuildObj(gatherObjectBlock(true), true).text);
        ASSERT_EQ(table().ObjCount, 3);
        EXPECT_EQ(controlShownText(entry(1).Ctl).toStdString(), "a(CR)b\r\n[1+2] (TIME) (;)c") << round;
        for (int i : {2, 3}) EXPECT_EQ(readControl(entry(i).Ctl.data()).items, items) << round << ' ' << i;
    }
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

// A banner stopped by a speed of 0 stays stopped once reopened.
TEST_F(TextObjectsTest, AStoppedBannerStaysStoppedOnceReopened) {
    for (const char* line : {"OBANNER.b1=10,90", "b1.SPEED=0", "OBANNER.b2=10,50,,,,,,,-2", "OBANNER.b3=10,30", "b3.SPEED=x",
                             "OBANNER.b4=10,10", "b4.SPEED="})
        PlotObj(line);
    ASSERT_EQ(entry(4).Parm2.toText(), "");
    feed(BuildObj(gatherObjectBlock(true), true).text);
    ASSERT_EQ(table().ObjCount, 4);
    EXPECT_EQ(entry(4).Parm2.toText(), "");
    EXPECT_EQ(entry(1).Parm2.toText(), "0");
    EXPECT_EQ(entry(2).Parm2.toNumber(), -2);
    EXPECT_EQ(entry(3).Parm2.toText(), "x");
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

} // namespace

namespace {

// A banner prints in the size its object is laid out with: a wider window,
// or a new font size, shows in the scrolling text as on the other objects.
TEST_F(TextObjectsTest, BannerTextFollowsTheLayoutAndItsFont) {
    PlotObj("OBANNER.b=0,100,30,10,hello,,,10");
    auto* page = qobject_cast<Page*>(entry(1).Ctl.data());
    ASSERT_NE(page, nullptr);
    const double before = page->FontSize();
    feed("!ASPC 4\r");
    main().formResize();
    ASSERT_GT(scaled(10), before * 1.5);
    EXPECT_FLOAT_EQ(page->FontSize(), scaled(10));
    PlotObj("b.FONT=,20,1");
    EXPECT_FLOAT_EQ(page->FontSize(), scaled(20));
    EXPECT_TRUE(page->Font().bold());
    EXPECT_EQ(page->Font().family(), widget(1)->font().family());
    // A size the object takes but the strip cannot print in leaves the strip's.
    const int huge = int(std::ceil(2100 / scaled(1)));
    ASSERT_GT(scaled(huge), 2048);
    ASSERT_LT(scaled(huge), 2160);
    PlotObj("b.FONT=," + QString::number(huge));
    EXPECT_FLOAT_EQ(widget(1)->font().pointSizeF(), scaled(huge));
    EXPECT_FLOAT_EQ(page->FontSize(), scaled(20));
}

} // namespace
