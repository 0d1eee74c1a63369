/*
 * Checks what a SET line of the form "name=value,fields" does to each kind of object: the
 * control's text, state, range or picture, the record's Value and limits, and any lines or reports
 * it leaves. Some tests make objects with real creation lines. Others use addEntry, which puts a
 * record around a plain widget with no creation line. Picture names resolve under AppPath's Media
 * folder, which SetUp fills with a small red picture, and setFaceDrawing lets a test see which
 * meter faces were redrawn.
 */
#include "ObjectsFixture.h"
#include "state/Settings.h"
#include "TestSupport.h"
#include "core/Globals.h"
#include "documents/ObjectBlock.h"
#include "documents/PlotFileGather.h"
#include "macro/MacroValues.h"
#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/ObjectFaces.h"
#include "plot/Pages.h"
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {

// Kinds not made by creation lines here stand in as entries with the plain
// controls of their kind.
class ObjectValuesTest : public ObjectsFixture {
protected:
    // Each test gets its own program folder holding Media/pic.png, a 2x2 red picture, so picture
    // lines resolve against a known file.
    void SetUp() override {
        ObjectsFixture::SetUp();
        app_ = testsupport::homeDir() + "/app";
        QDir().mkpath(app_ + "/Media");
        session().AppPath = app_;
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(app_ + "/Media/pic.png");
    }
    void TearDown() override {
        // Clears any face-drawing hook a test installed, so a lambda capturing that test's locals
        // is not called after it ends.
        setFaceDrawing({});
        ObjectsFixture::TearDown();
    }
    // Appends a record after the last one by raising ObjCount and sets only its name, type and
    // control. The widget's parent is the object area. No creation line runs.
    template <typename W> W* addEntry(const QString& name, const QString& type) {
        auto* w = new W(main().PicBackView);
        ObjRec& r = objectAt(++table().ObjCount);
        r.Name = name;
        r.OType = type;
        r.Ctl = w;
        return w;
    }
    // Returns the first record from 1 to ObjCount whose name matches exactly, and throws
    // std::runtime_error when none does.
    ObjRec& named(const QString& name) {
        for (int i = 1; i <= table().ObjCount; ++i)
            if (entry(i).Name.read() == name) return entry(i);
        throw std::runtime_error("no such object");
    }
    QString app_;
};

TEST_F(ObjectValuesTest, ButtonTakesCaptionAndValue) {
    PlotObj("OBUTTON.b1=10,90");
    PlotObj("b1=Go on");
    auto* b = qobject_cast<QPushButton*>(entry(1).Ctl.data());
    EXPECT_EQ(b->text(), "Go on");
    EXPECT_EQ(entry(1).Value.read().toText(), "Go on");
    // An empty value clears the caption and Value alike.
    PlotObj("b1=");
    EXPECT_EQ(b->text(), "");
    EXPECT_EQ(entry(1).Value.read().toText(), "");
    EXPECT_TRUE(reports().isEmpty());
}

TEST_F(ObjectValuesTest, TextBoxesAndLabels) {
    auto* t1 = addEntry<QPlainTextEdit>("t1", "POBJ:OTEXT");
    // The fields are the text, the back colour and the text colour.
    PlotObj("t1=Hello, ,3");
    EXPECT_EQ(t1->toPlainText(), "Hello");
    EXPECT_EQ(controlBackColor(t1), kPalette[0]); // a field of one blank is colour 0
    EXPECT_EQ(controlTextColor(t1), kPalette[3]);
    // The escaped "\n" shows as a line break, but Value keeps the text as it was sent.
    PlotObj("t1=a\\nb");
    EXPECT_EQ(t1->blockCount(), 2);
    EXPECT_EQ(entry(1).Value.read().toText(), "a\\nb");

    auto* lbl = addEntry<QLabel>("lbl", "POBJ:OLABEL");
    // Colour 7 gives a label the button face and no filled background; another colour, such as 12,
    // fills it.
    PlotObj("lbl=Hi,7");
    EXPECT_EQ(lbl->text(), "Hi");
    EXPECT_EQ(controlBackColor(lbl), kButtonFaceColor);
    EXPECT_FALSE(lbl->autoFillBackground());
    PlotObj("lbl=Hi,12");
    EXPECT_TRUE(lbl->autoFillBackground());
    EXPECT_TRUE(reports().isEmpty());
}

TEST_F(ObjectValuesTest, MeterLimitsInFieldOrderAndAStrictFailure) {
    std::vector<int> redrawn;
    // The hook records the index of each object whose face is redrawn.
    setFaceDrawing({[&](int i) { redrawn.push_back(i); }, {}});
    ObjRec& m = objectAt(++table().ObjCount);
    m.Name = "m1";
    m.OType = "POBJ:OMETER";
    m.Value = QString("7");
    // A limit that is no number fails the whole line: Value stays 7 and no face is redrawn.
    PlotObj("m1=50,abc");
    EXPECT_EQ(reports(), QStringList{"Object Error: m1=50,abc"});
    EXPECT_EQ(m.Value.read().toText(), "7");
    EXPECT_TRUE(redrawn.empty());
    // Fields after the value fill Lim1, Lim2, Lim4 and then Lim3, so 20 lands in Lim4 and 80 in
    // Lim3; entry 1 is redrawn once.
    PlotObj("m1=50,0,100,20,80");
    EXPECT_EQ(std::tuple(m.Lim1, m.Lim2, m.Lim4, m.Lim3), std::tuple(0.f, 100.f, 20.f, 80.f));
    EXPECT_EQ(m.Value.read().toText(), "50");
    EXPECT_EQ(redrawn, std::vector<int>{1});
}

// A value no number can hold would read as a plain 1 in the alarm tests
// and leave the face without its needle.
TEST_F(ObjectValuesTest, MeterValueBeyondTheNumbersIsRefused) {
    PlotObj("OMETER.m1=10,90,,,0,100,20,80");
    PlotObj("OGAUGE.g1=50,90,,,0,100,20,80");
    for (const char* line : {"m1=1e400", "g1=-1e400"}) {
        const QString name = QString(line).left(2);
        // The alarm code would queue a line if a value were taken. After the value 50 the queue is
        // emptied, so a line from the refused value would show.
        named(name).Code = KeptText{"!ALRM (ME)"};
        PlotObj(QString(name) + "=50");
        session().rawdatain.clear();
        PlotObj(line);
        EXPECT_EQ(named(name).Value.read().toText(), "50") << line;
        EXPECT_EQ(session().rawdatain.text(), "") << line;
    }
    EXPECT_EQ(reports(), (QStringList{"Object Error: m1=1e400", "Object Error: g1=-1e400"}));
}

TEST_F(ObjectValuesTest, SliderAndBarRanges) {
    auto* s1 = addEntry<QSlider>("s1", "POBJ:OHSLIDER");
    s1->setRange(0, 100);
    // With the value field empty, the minimum moves to 200 and the span of 100 is kept, giving 200
    // to 300; the tick interval is a tenth of the span.
    PlotObj("s1=,200");
    EXPECT_EQ(std::pair(s1->minimum(), s1->maximum()), std::pair(200, 300));
    EXPECT_EQ(s1->tickInterval(), 10);
    PlotObj("s1=250");
    EXPECT_EQ(s1->value(), 250);
    EXPECT_EQ(named("s1").Value.read().toText(), "250");
    PlotObj("s1=,,400"); // the maximum alone; the ticks follow the new span
    EXPECT_EQ(std::pair(s1->minimum(), s1->maximum()), std::pair(200, 400));
    EXPECT_EQ(s1->tickInterval(), 20);
    EXPECT_EQ(s1->value(), 250);

    PlotObj("OVBAR.bar=10,90");
    ObjRec& r = named("bar");
    PlotObj("bar=150");
    // A bar clamps a value to its range: 150 becomes 100 and -5 becomes 0.
    EXPECT_EQ(r.Value.read().toText(), "100");
    EXPECT_EQ(controlLevel(r.Ctl), 100);
    PlotObj("bar=-5");
    EXPECT_EQ(r.Value.read().toText(), "0");
    EXPECT_EQ(controlLevel(r.Ctl), 0);
    r.Value = QString("80");
    // Lowering the maximum to 50 cuts the stored 80 down to 50.
    PlotObj("bar=,50");
    EXPECT_EQ(controlMaximum(r.Ctl), 50);
    EXPECT_EQ(r.Value.read().toText(), "50");
    EXPECT_EQ(controlLevel(r.Ctl), 0); // the level waits for a value
    PlotObj("bar=12.5");
    EXPECT_EQ(controlLevel(r.Ctl), 12.5); // a bar holds fractions
    // A value cut to the maximum reads back as the maximum was given, and
    // the level is that maximum however many digits it has.
    PlotObj("bar=,0.3");
    EXPECT_EQ(r.Value.read().toText(), "0.3");
    PlotObj("bar=5");
    EXPECT_EQ(r.Value.read().toText(), "0.3");
    EXPECT_EQ(controlLevel(r.Ctl), controlMaximum(r.Ctl));
    // The value 20000000 is cut to the new maximum 12345678, and the level is set to that maximum
    // exactly.
    PlotObj("bar=20000000,12345678");
    EXPECT_EQ(controlLevel(r.Ctl), controlMaximum(r.Ctl));
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

TEST_F(ObjectValuesTest, SmallPlotsQueueTheirPointsAtTheFront) {
    G().chan.ChanColor[0] = double(kPalette[12]);
    for (const char* name : {"p1", "p2"}) {
        // With ChanColor[0] set to palette entry 12, each point line ends in 12.
        ObjRec& r = objectAt(++table().ObjCount);
        r.Name = name;
        r.OType = "POBJ:OPLOT";
        r.Extra = "0";
    }
    session().rawdatain.clear();
    session().rawdatain.append(QString("later\r"));
    // Each selected plot puts its line at the front of the queue, so p2's line, put last, comes
    // before p1's, and both come before "later".
    PlotObj("p*=5");
    EXPECT_EQ(queue(), "^POBJ p2.draw =ACHN 0,5,12\r^POBJ p1.draw =ACHN 0,5,12\rlater\r");
    // An empty value is no error.
    PlotObj("p1=");
    EXPECT_TRUE(reports().isEmpty());
}

// While a controller sends framed lines the intake drops every unframed one.
TEST_F(ObjectValuesTest, SmallPlotPointsComeFramedInFramedLineMode) {
    G().chan.ChanColor[0] = double(kPalette[12]);
    ObjRec& r = objectAt(++table().ObjCount);
    r.Name = "p1";
    r.OType = "POBJ:OPLOT";
    r.Extra = "0";
    // With mnuErrT set and bracecheck on, the queued point line is wrapped in braces; bracecheck
    // is turned off again right after.
    settings().mnuErrT = true;
    session().bracecheck = kTrue;
    session().rawdatain.clear();
    PlotObj("p1=5");
    session().bracecheck = kFalse;
    EXPECT_EQ(queue(), "{^POBJ p1.draw =ACHN 0,5,12}\r");
}

TEST_F(ObjectValuesTest, ObjectTimers) {
    QTimer& t0 = PTimer(0);
    // The value is in seconds: 2.5 gives 2500 ms and starts the timer.
    PlotObj("oTimer0=2.5");
    EXPECT_EQ(t0.interval(), 2500);
    EXPECT_TRUE(t0.isActive());
    // Intervals a timer cannot hold are refused; it keeps the one it has.
    for (const char* line : {"oTimer0=x", "oTimer0=-1", "oTimer0=3000000"}) PlotObj(line);
    EXPECT_EQ(reports(), (QStringList{"Object Error: oTimer0=x", "Object Error: oTimer0=-1",
                                      "Object Error: oTimer0=3000000"}));
    EXPECT_EQ(t0.interval(), 2500);
    // Zero stops the timer, and the object name matches in any case.
    PlotObj("OTIMER0=0");
    EXPECT_FALSE(t0.isActive());
    PlotObj("oTimer1=0.25");
    EXPECT_EQ(PTimer(1).interval(), 250);
}

TEST_F(ObjectValuesTest, ObjectAreaColourScaleAndPicture) {
    Page& area = *pages().PicBack;
    // A picture name loads from Media and is kept with its full path.
    PlotObj("oBack=pic.png");
    EXPECT_FALSE(G().picPic.isNull());
    EXPECT_EQ(G().backImage.withOrigin().value, app_ + "/Media/pic.png");
    // A colour number replaces the picture, clearing both the image and its path.
    PlotObj("oBack=3");
    EXPECT_EQ(fromQColor(area.BackColor()), kPalette[3]);
    EXPECT_TRUE(G().picPic.isNull());
    EXPECT_TRUE(G().backImage.withOrigin().value.isEmpty());
    // The four scale fields 0,100,100,0 give left 0, top 100, and a width and height of 100.
    PlotObj("oBack=,0,100,100,0");
    EXPECT_EQ(std::tuple(area.ScaleLeft(), area.ScaleTop(), area.ScaleWidth(), area.ScaleHeight()),
              std::tuple(0.0, 100.0, 100.0, 100.0));
    // A lone fifth field is refused, and so is a path leading out of the Media folder.
    PlotObj("oBack=,,,,50");
    PlotObj("oBack=../../secret.png");
    EXPECT_EQ(reports(), (QStringList{"Object Error: oBack=,,,,50", "Object Error: oBack=../../secret.png"}));
}

TEST_F(ObjectValuesTest, ListsAddANewValueAndStopAtAKnownOne) {
    PlotObj("OLIST.lst=50,80,,,,Apple,Pear");
    PlotObj("OLIST.lst2=50,40,,,,Pear");
    auto* list = qobject_cast<QListWidget*>(entry(1).Ctl.data());
    entry(1).Value = QString("old");
    // Matching ignores case, so "apple" chooses row 0, "Apple".
    PlotObj("lst*=apple");
    EXPECT_EQ(list->currentRow(), 0);
    // Choosing the item is the list's own click, which keeps the item's text;
    // the line ends there, so lst2 is not visited.
    EXPECT_EQ(entry(1).Value.read().toText(), "Apple");
    EXPECT_EQ(controlItemCount(entry(2).Ctl), 1);
    entry(1).Value = QString("old");
    PlotObj("lst=Apple"); // chosen already: nothing changes
    EXPECT_EQ(entry(1).Value.read().toText(), "old");
    // A value that no item has is added at the end and chosen.
    PlotObj("lst=Plum");
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(entry(1).Value.read().toText(), "Plum");
    while (list->count() < 1000) list->addItem("x");
    PlotObj("lst=Fig");
    EXPECT_EQ(list->count(), 1000);
    EXPECT_EQ(list->item(0)->text(), "Pear");
    EXPECT_EQ(controlText(list), "Fig");
    EXPECT_TRUE(reports().isEmpty());
}

// A drop-down named to one of its items shows that item, and its value, read
// back by a line, is the item it shows; an item written in other letters is
// an item of its own.
TEST_F(ObjectValuesTest, DropDownsKeepTheValueTheyShow) {
    PlotObj("ODROP.fruit=50,20,,,,Apple,Banana,Cherry");
    ObjRec& r = entry(1);
    PlotObj("fruit=Apple");
    EXPECT_EQ(controlText(r.Ctl), "Apple");
    EXPECT_EQ(r.Value.read().toText(), "Apple");
    QString token = "fruit";
    EXPECT_EQ(macValues(token), "Apple");
    // Items match by exact letters, so "banana" becomes a fourth item at index 3 and is shown.
    PlotObj("fruit=banana");
    EXPECT_EQ(controlItemCount(r.Ctl), 4);
    EXPECT_EQ(controlSelectedIndex(r.Ctl), 3);
    EXPECT_EQ(controlText(r.Ctl), "banana");
    EXPECT_EQ(r.Value.read().toText(), "banana");
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

TEST_F(ObjectValuesTest, CheckBoxStateAndCaption) {
    PlotObj("OCHECK.c1=5,50");
    auto* box = qobject_cast<QCheckBox*>(entry(1).Ctl.data());
    // The first field sets the tick and Value, and the second sets the caption.
    PlotObj("c1=1,Pump on");
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(entry(1).Value.read().toText(), "1");
    EXPECT_EQ(box->text(), "Pump on");
    // An unknown state is refused, and the box keeps its tick.
    PlotObj("c1=maybe");
    EXPECT_EQ(reports(), QStringList{"Object Error: c1=maybe"});
    EXPECT_TRUE(box->isChecked());
}

// A box the controller greys shows grey and holds 2; a click ticks it, and
// later clicks toggle it without ever greying it. A grey box is saved with
// its 2 and opens grey again.
TEST_F(ObjectValuesTest, CheckBoxTakesTheGreyState) {
    PlotObj("OCHECK.c1=5,50");
    auto* box = qobject_cast<QCheckBox*>(entry(1).Ctl.data());
    PlotObj("c1=2");
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(entry(1).Value.read().toText(), "2");
    // Clicks cycle between checked and unchecked only; a click never reaches the grey state.
    const Qt::CheckState after[] = {Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Unchecked};
    for (Qt::CheckState state : after) {
        box->click();
        EXPECT_EQ(box->checkState(), state);
    }
    // 3 is no state and is refused.
    PlotObj("c1=3");
    EXPECT_EQ(reports(), QStringList{"Object Error: c1=3"});
    // The sixth creation field, 2, makes the box grey from the start.
    PlotObj("OCHECK.c2=5,40,,,Pump,2");
    EXPECT_EQ(controlCheckValue(entry(2).Ctl), 2);
    EXPECT_EQ(entry(2).Value.read().toText(), "2");
    // The saved object block holds the grey 2 after the caption, so the box opens grey again.
    const QString saved = BuildObj(gatherObjectBlock(true), true).text;
    EXPECT_TRUE(saved.contains(QRegularExpression("oCheck\\.c2=[^\\r]*,Pump,2,"))) << saved.toStdString();
}

TEST_F(ObjectValuesTest, PlugInsTakeTheWholeParameterText) {
    FakePlugIn* dial = addPlugIn("dial1");
    // The plug-in receives the value as one string, commas and '=' included, and once more as an
    // offer to member Set.
    PlotObj("dial1=5,a=b");
    EXPECT_EQ(dial->strings, std::vector<QString>{"5,a=b"});
    ASSERT_EQ(dial->offered.size(), 1u);
    EXPECT_EQ(dial->offered[0], std::pair(QString("Set"), QString("5,a=b")));
}

TEST_F(ObjectValuesTest, PicturesLoadOnceAndAgainAfterClear) {
    auto* img = addEntry<QLabel>("img", "POBJ:OIMAGE");
    // The IMAGE member loads the picture and stores its full path in CurImage; the CLEAR member
    // empties the label.
    PlotObj("img.IMAGE=pic.png");
    EXPECT_FALSE(img->pixmap().isNull());
    EXPECT_EQ(named("img").CurImage, app_ + "/Media/pic.png");
    PlotObj("img.CLEAR");
    EXPECT_TRUE(img->pixmap().isNull());
    PlotObj("img=pic.png");
    EXPECT_FALSE(img->pixmap().isNull());

    auto* ib = addEntry<QLabel>("ib", "POBJ:OIMGBUT");
    // An image button's picture name is taken from Extra.
    named("ib").Extra = "pic.png";
    PlotObj("ib=1");
    EXPECT_FALSE(ib->pixmap().isNull());
    // Emptied by hand, so a second load of the same picture would show.
    ib->setPixmap(QPixmap());
    PlotObj("ib=1"); // the same picture is not loaded again
    EXPECT_TRUE(ib->pixmap().isNull());
    named("ib").Value = QString("x");
    PlotObj("ib=2");
    EXPECT_EQ(named("ib").Value.read().toText(), "x");
    // A missing picture file is reported with the whole line.
    PlotObj("img=missing.png");
    EXPECT_EQ(reports(), QStringList{"Object Error: img=missing.png"});
}

// A picture put up by its member in between is no longer what the last
// value loaded: the same value again shows its own picture.
TEST_F(ObjectValuesTest, AValueAgainReplacesThePictureItsMemberShowed) {
    QImage blue(2, 2, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    blue.save(app_ + "/Media/blue.png");
    auto* img = addEntry<QLabel>("img", "POBJ:OIMAGE");
    auto shows = [&] { return img->pixmap().isNull() ? QColor() : img->pixmap().toImage().pixelColor(0, 0); };
    PlotObj("img=pic.png");
    // The IMAGE0 member puts up another picture, so pic.png is no longer the one last loaded by a
    // value.
    PlotObj("img.IMAGE0=blue.png");
    EXPECT_EQ(shows(), QColor(Qt::blue));
    PlotObj("img=pic.png");
    EXPECT_EQ(shows(), QColor(Qt::red));
    // ImagePath keeps the name as the line gave it, not the full path.
    EXPECT_EQ(named("img").ImagePath, "pic.png");
    // Cleared by hand, the label stays blank: the value matches what was last loaded, so nothing
    // is loaded again.
    img->clear();
    PlotObj("img=pic.png"); // shown already: not loaded again
    EXPECT_FALSE(shows().isValid());
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

// A name with one leading backslash, as the palette's seven-segment digit
// is made with, lies in the media folder for every member as for creation.
TEST_F(ObjectValuesTest, PictureNamesLieInTheMediaFolderForEveryMember) {
    QDir().mkpath(app_ + "/Media/comp");
    QFile::copy(app_ + "/Media/pic.png", app_ + "/Media/comp/seg.png");
    // The leading backslash resolves to Media/comp/seg.png, as it does for the value and the
    // IMAGE0 member below.
    PlotObj("OIMAGE.seg=10,90,,,\\comp\\seg.png");
    PlotObj("OIMGBUT.ib=30,90");
    auto* seg = qobject_cast<QLabel*>(named("seg").Ctl.data());
    auto* ib = qobject_cast<QLabel*>(named("ib").Ctl.data());
    ASSERT_FALSE(seg->pixmap().isNull());
    for (const char* line : {"seg=\\pic.png", "seg.IMAGE0=\\comp\\seg.png", "ib.IMAGE0=\\comp\\seg.png"}) {
        seg->clear();
        ib->clear();
        PlotObj(line);
        EXPECT_FALSE((QString(line).startsWith("seg") ? seg : ib)->pixmap().isNull()) << line;
    }
    EXPECT_EQ(named("seg").CurImage, app_ + "/Media/pic.png");
    // A name starting with two backslashes, a network path, is refused.
    PlotObj("seg=\\\\host\\share\\pic.png");
    EXPECT_EQ(reports(), QStringList{"Object Error: seg=\\\\host\\share\\pic.png"});
}

// SET on each kind as its creation line makes it.
TEST_F(ObjectValuesTest, RealKindsTakeTheirValues) {
    PlotObj("OTEXT.t1=10,90");
    PlotObj("OSTEXT.st=10,70");
    PlotObj("OLABEL.lbl=10,50");
    PlotObj("OBANNER.ban=10,30");
    PlotObj("OVSLIDER.s1=50,90");
    PlotObj("OMETER.m1=50,70");
    PlotObj("OGAUGE.g1=50,50");
    PlotObj("OIMAGE.img=70,90");
    PlotObj("OIMGBUT.ib=70,60,,,,,pic.png");
    struct Case {
        const char* line;
        std::function<bool()> holds;
    };
    // Reads an object's Value as text, looking the object up by name on each call.
    auto value = [&](const char* name) { return named(name).Value.read().toText(); };
    // The slider shows 7.5 as level 8 while Value keeps 7.5, and a maximum of 50 gives ticks of 5.
    // The banner's fourth field goes to Parm2, and the gauge's fourth and fifth fields go to Lim4
    // and Lim3.
    const std::vector<Case> cases = {
        {"t1=a\\nb,12,3", [&] { return controlShownText(named("t1").Ctl) == "a\r\nb" && value("t1") == "a\\nb" &&
                                       controlBackColor(named("t1").Ctl) == kPalette[12]; }},
        {"st=x\\ny", [&] { return controlShownText(named("st").Ctl) == "x\r\ny" && value("st") == "x\\ny"; }},
        {"lbl=Hi\\nthere,12", [&] { return qobject_cast<QLabel*>(named("lbl").Ctl.data())->text() == "Hi\nthere" &&
                                           controlBackStyle(named("lbl").Ctl) == 1 && value("lbl") == "Hi\\nthere"; }},
        {"lbl=Hi,7", [&] { return controlBackStyle(named("lbl").Ctl) == 0; }},
        {"ban=news,,,-3", [&] { return value("ban") == "news" && named("ban").Parm2.toNumber() == -3; }},
        {"s1=7.5,0,50", [&] { return controlLevel(named("s1").Ctl) == 8 && controlMaximum(named("s1").Ctl) == 50 &&
                                     controlTickFrequency(named("s1").Ctl) == 5 && value("s1") == "7.5"; }},
        {"m1=42,0,200", [&] { return value("m1") == "42" && named("m1").Lim2 == 200.f; }},
        {"g1=5,0,10,1,9", [&] { return value("g1") == "5" && named("g1").Lim4 == 1.f && named("g1").Lim3 == 9.f; }},
        {"img=pic.png", [&] { return !qobject_cast<QLabel*>(named("img").Ctl.data())->pixmap().isNull(); }},
        {"ib=1", [&] { return value("ib") == "1" && !qobject_cast<QLabel*>(named("ib").Ctl.data())->pixmap().isNull(); }},
    };
    // Cases run in order on the same objects, so "lbl=Hi,7" checks the label after the line before
    // it filled it.
    for (const Case& c : cases) {
        PlotObj(c.line);
        EXPECT_TRUE(c.holds()) << c.line;
    }
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
    PlotObj("s1=60"); // beyond the slider's range
    EXPECT_EQ(reports(), QStringList{"Object Error: s1=60"});
    EXPECT_EQ(value("s1"), "7.5");
    PlotObj("m1=1,0,1e39"); // beyond what a meter's limit holds
    EXPECT_EQ(reports().last(), "Object Error: m1=1,0,1e39");
    // The refused line leaves Lim2 at the 200 set earlier.
    EXPECT_EQ(named("m1").Lim2, 200.f);
}

} // namespace
