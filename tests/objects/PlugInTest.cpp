/*
 * Drives plug-in objects through PlotObj lines, with a fake factory registered under the KNOB
 * keyword whose FakeControl widgets record their init calls, size queries and property offers.
 * PlugInTest's SetUp and TearDown forget every plug-in and clear the object table around each
 * test, so registration and control numbering start fresh. Saving is checked by gathering the
 * object block, building its text and feeding it back. The POCXHost from plugInHost is probed
 * directly for its index bounds, queue and log. KnobPlugInTest instead loads the built knob
 * library from a temporary folder that also holds a plain-text file.
 */
#include "ObjectsFixture.h"
#include "PlugInStubs.h"
#include "documents/ObjectBlock.h"
#include "documents/PlotFileGather.h"
#include "core/Globals.h"
#include "objects/PlugInHost.h"
#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/ObjectFaces.h"
#include "objects_runtime/POCXFactory.h"
#include "objects_runtime/PlugInControls.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

using Offer = std::pair<QString, QString>;
using Offers = std::vector<Offer>;

// A plug-in control that records what the program asks of it.
class FakeControl : public QWidget, public PlugInStubs {
    Q_OBJECT
    Q_INTERFACES(POCXControl)
public:
    // Width and height are the text the factory hands on, returned by defaultWidth and
    // defaultHeight; known lists the property names setcontrolprop accepts.
    FakeControl(QWidget* parent, QString width, QString height, QStringList known)
        : QWidget(parent), width_(std::move(width)), height_(std::move(height)), known_(std::move(known)) {}
    // One pair per init call, holding the number and the creation text it was given, in call
    // order.
    std::vector<std::pair<int, QString>> inits;
    // Read from isVisible inside init; creation is expected to call init before the widget is
    // shown.
    bool visibleAtInit = true;
    // Counts defaultWidth and defaultHeight calls together, so it stays 0 only when the creation
    // line gave both sizes.
    int sizeAsked = 0;
    Offers offered;

    void init(std::int16_t n, const QString& text) override {
        inits.emplace_back(n, text);
        visibleAtInit = isVisible();
    }
    // The comma operator counts the call before returning the stored text.
    QString defaultWidth() override { return ++sizeAsked, width_; }
    QString defaultHeight() override { return ++sizeAsked, height_; }
    std::int16_t setcontrolprop(const QString& name, const QString& value) override {
        offered.emplace_back(name, value);
        // -1 accepts the name and 0 refuses it; a refusal surfaces as a "not defined" report.
        return known_.contains(name) ? -1 : 0;
    }

    // What it answers when its layout and data are saved; nothing by default.
    QString answer;
    QString getInitString() override { return answer; }
    // While answer is empty no property is marked for the layout; once it is set, the property is
    // marked, named Note and given answer as its value.
    std::int16_t GetControlPropInit(std::int16_t) override { return answer.isEmpty() ? 0 : -1; }
    QString GetControlPropName(std::int16_t) override { return answer.isEmpty() ? QString() : "Note"; }
    QString getcontrolprop(const QString&) override { return answer; }
    // One string serves as the init string, the Note value and the saved data, so it exercises all
    // three paths through saving and reopening.
    QString GetSaveData() override { return answer; }

private:
    QString width_, height_;
    QStringList known_;
};

class FakeFactory : public POCXFactory {
public:
    // Sizes used when a creation line leaves width and height out, as Knob_Obj.k1=10,80 does,
    // giving 7.5 by 6.
    QString width = "7.5", height = "6";
    // A bare k1=42 reaches the plug-in as Set and k1.VALUE=42 as SET, so both are accepted by
    // default.
    QStringList known = {"Set", "SET"};
    POCXHost* host = nullptr;
    int made = 0;
    void setHost(POCXHost* h) override { host = h; }
    // Builds each control from the fields as they stand at that moment, so a test can change sizes
    // or known names before its next PlotObj.
    QWidget* create(const QString&, QWidget* parent) override {
        ++made;
        return new FakeControl(parent, width, height, known);
    }
};

class PlugInTest : public ObjectsFixture {
protected:
    // Drops plug-ins left by other tests before registering the fake factory, then clears the
    // table so numbering starts at objc1.
    void SetUp() override {
        ObjectsFixture::SetUp();
        forgetPlugIns();
        addPlugInFactory("KNOB", &factory);
        PlotObj("CLEAR");
    }
    // Clears the objects while the fake factory is still registered, then drops the registration,
    // the reverse of SetUp.
    void TearDown() override {
        PlotObj("CLEAR");
        forgetPlugIns();
        ObjectsFixture::TearDown();
    }
    // Null when the entry's control is missing or is no FakeControl, which the ASSERT_NE checks
    // catch before use.
    FakeControl* control(int i) { return dynamic_cast<FakeControl*>(entry(i).Ctl.data()); }
    // Reports since the last skipReports().
    QStringList fresh() const { return reports().mid(seen_); }
    // Marks every report so far as read; fresh() then returns only the later ones.
    void skipReports() { seen_ = int(reports().size()); }
    FakeFactory factory;
    int seen_ = 0;
};

TEST_F(PlugInTest, CreationEntersTheControlAndAsksOnlyForMissingSizes) {
    // Only a position is given: Left stays 10, the 80 becomes a Top of 20, and width and height
    // come from the factory.
    PlotObj("Knob_Obj.k1=10,80");
    ASSERT_EQ(table().ObjCount, 1);
    const ObjRec& r = entry(1);
    FakeControl* k1 = control(1);
    ASSERT_NE(k1, nullptr);
    EXPECT_EQ(k1->objectName(), "objc1");
    EXPECT_EQ(r.Name.read(), "k1");
    EXPECT_EQ(r.OType, "POCX:KNOB_OBJ");
    EXPECT_EQ(r.Extra, "1");
    EXPECT_EQ(std::vector<float>({r.Left, r.Top, r.Width, r.Height}), std::vector<float>({10, 20, 7.5, 6}));
    // init gets the slot number and the creation arguments as written, before they are parsed into
    // numbers.
    EXPECT_EQ(k1->inits, (std::vector<std::pair<int, QString>>{{1, "10,80"}}));
    EXPECT_FALSE(k1->visibleAtInit);
    EXPECT_TRUE(k1->isVisible());
    EXPECT_EQ(plugInState().UserCtl[1], k1);
    EXPECT_TRUE(plugInState().UserCtlLoaded);
    EXPECT_EQ(table().ObjIndex, -7); // the editor's rebuild of its selector picks its first row
    EXPECT_EQ(factory.host, &plugInHost());

    // With all four sizes given, the factory's sizes are never asked for, and the trailing red
    // reaches init untouched.
    PlotObj("Knob_Obj.k2=10,80,30,20,red");
    FakeControl* k2 = control(2);
    ASSERT_NE(k2, nullptr);
    EXPECT_EQ(k2->objectName(), "objc2");
    EXPECT_EQ(k2->sizeAsked, 0);
    EXPECT_EQ(std::pair(entry(2).Width, entry(2).Height), std::pair(30.f, 20.f));
    EXPECT_EQ(k2->inits.at(0), std::pair(2, QString("10,80,30,20,red")));
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

TEST_F(PlugInTest, MembersReachThePlugInAndWhatItRefusesIsReported) {
    PlotObj("Knob_Obj.k1=10,80");
    FakeControl* k1 = control(1);
    ASSERT_NE(k1, nullptr);
    // A bare value and VALUE are offered as Set and SET; Needle is offered too but refused, and
    // the report names it in capitals.
    PlotObj("k1=42");
    PlotObj("k1.VALUE=42");
    PlotObj("k1.Needle=3");
    EXPECT_EQ(k1->offered, Offers({{"Set", "42"}, {"SET", "42"}, {"Needle", "3"}}));
    EXPECT_EQ(reports(), QStringList({" Plot Object type k1 or function NEEDLE not defined"}));
}

// A plug-in whose answers hold line breaks or TABs is saved one line to a
// saved line and gets its answers back with their breaks and TABs when
// reopened; what running a line would work out or split ("(CR)", "(;)", a
// named value, inline math) stays as it was.
TEST_F(PlugInTest, AnswersWithLineBreaksComeBackWhole) {
    // Both names the reopened block offers must be accepted, or each would add a report.
    factory.known = {"Note", "Load"};
    PlotObj("Knob_Obj.k1=10,80,30,20");
    ASSERT_NE(control(1), nullptr);
    const QString answer = "one\r\ntwo\r\n\r\nthree [1,2] (CR) (TIME)\tfour\t(;)five";
    control(1)->answer = answer;
    // Gathering for a plot file writes the creation line with the init string, the marked Note
    // property and the Load data.
    const QString block = BuildObj(gatherObjectBlock(true), true).text;
    // Feeding the block back rebuilds the table, so control(1) afterwards is a new FakeControl
    // with empty records.
    feed(block);
    ASSERT_EQ(table().ObjCount, 1);
    FakeControl* k1 = control(1);
    ASSERT_NE(k1, nullptr);
    ASSERT_EQ(k1->inits.size(), 1u);
    // The saved position is written as 10.,80.,30.,20. and the answer follows as the fifth
    // creation field.
    EXPECT_EQ(k1->inits[0].second.toStdString(), ("10.,80.,30.,20.," + answer).toStdString()) << block.toStdString();
    EXPECT_EQ(k1->offered, Offers({{"Note", answer}, {"Load", answer}})) << block.toStdString();
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

TEST_F(PlugInTest, OnlyAHundredPlugInsUntilClear) {
    for (int i = 1; i <= kMaxPlugIns; ++i) PlotObj(QString("Knob_Obj.k%1=1,1").arg(i));
    ASSERT_EQ(table().ObjCount, kMaxPlugIns);
    // The extra line is refused before the factory is called, so made stays at kMaxPlugIns and the
    // table does not grow.
    PlotObj("Knob_Obj.extra=1,1");
    EXPECT_EQ(table().ObjCount, kMaxPlugIns);
    EXPECT_EQ(factory.made, kMaxPlugIns);
    EXPECT_EQ(reports(), QStringList({"Object Error: Knob_Obj.extra=1,1"}));
    // CLEAR frees the slots and restarts numbering, so the next control is objc1 again.
    PlotObj("CLEAR");
    PlotObj("Knob_Obj.k=1,1");
    ASSERT_NE(control(1), nullptr);
    EXPECT_EQ(control(1)->objectName(), "objc1");
}

TEST_F(PlugInTest, OnlyDeclaredKeywordsAreLookedUp) {
    // Refused in turn: an undeclared keyword, a backslash, a slash, no _OBJ ending and an empty
    // keyword; each leaves nothing and reports its whole line.
    for (const QString line : {"Evil_OBJ.e=1,1", "x\\y_OBJ.e=1,1", "knob/_OBJ.e=1,1", "OCX.e=1,1", "_OBJ.e=1,1"}) {
        PlotObj(line);
        EXPECT_EQ(table().ObjCount, 0) << line.toStdString();
        EXPECT_EQ(fresh(), QStringList({"Object Error: " + line}));
        PlotObj("CLEAR");
        skipReports();
    }
    // The object part ends at the first ".", so this names the object "x/".
    PlotObj("x/../y_OBJ.e=1,1");
    // With no declared keyword the line is treated as a member line, whose report upper-cases
    // everything after the object part.
    EXPECT_EQ(fresh(), QStringList({" Plot Object type x/ or function ./Y_OBJ.E not defined"}));
    EXPECT_EQ(factory.made, 0);
    EXPECT_TRUE(controls<FakeControl>().isEmpty());
}

TEST_F(PlugInTest, ASizeThatIsNoNumberLeavesNothingAndUsesTheNumber) {
    struct Case { const char* line; const char* width; const char* height; };
    // Failures in turn: a width that is no number, a factory width that is no number, an empty
    // factory height and a negative height.
    for (const Case& c : {Case{"Knob_Obj.k=1,1,abc", "5", "5"}, Case{"Knob_Obj.k=1,1", "abc", "5"},
                          Case{"Knob_Obj.k=1,1,5", "5", ""}, Case{"Knob_Obj.k=1,1,5,-2", "5", "5"}}) {
        factory.width = c.width;
        factory.height = c.height;
        const int before = table().UserCtlCount;
        PlotObj(c.line);
        EXPECT_EQ(table().ObjCount, 0) << c.line;
        // A refused creation still uses up a slot number, though no control remains.
        EXPECT_EQ(table().UserCtlCount, before + 1);
        EXPECT_TRUE(controls<FakeControl>().isEmpty()) << c.line;
        EXPECT_EQ(fresh(), QStringList({QString("Object Error: ") + c.line}));
        skipReports();
    }
    factory.width = factory.height = "5";
    PlotObj("Knob_Obj.k=1,1");
    ASSERT_NE(control(1), nullptr);
    // Four refused creations advanced the count from 0 to 4, so this fifth control is objc5.
    EXPECT_EQ(control(1)->objectName(), "objc5");
}

TEST_F(PlugInTest, AFullTableRefusesAPlugIn) {
    // Fills every table row with plain entries, so the plug-in is refused before its factory is
    // reached.
    std::vector<ObjectAction> full(kMaxObjects, ObjectAction{"o", ""});
    setObjectActions(full);
    PlotObj("Knob_Obj.k=1,1");
    EXPECT_EQ(table().ObjCount, kMaxObjects);
    EXPECT_EQ(factory.made, 0);
    EXPECT_EQ(reports(), QStringList({"Maximum number of objects defined-512"}));
}

TEST_F(PlugInTest, HostKeepsEveryIndexInsideItsTable) {
    POCXHost& host = plugInHost();
    // Slot 500 lies inside ObjData, while 501 and -1 lie outside, so those calls fail and leave v
    // holding the earlier "x".
    EXPECT_TRUE(host.setObj(500, QString("x")));
    QVariant v;
    EXPECT_TRUE(host.getObj(500, v));
    EXPECT_EQ(v, QVariant(QString("x")));
    EXPECT_TRUE(host.setObj(3, 2.5));
    EXPECT_EQ(G().ObjData[3], Value(2.5));
    for (int slot : {501, -1}) {
        EXPECT_FALSE(host.setObj(slot, QString("y")));
        EXPECT_FALSE(host.getObj(slot, v));
    }
    EXPECT_EQ(v, QVariant(QString("x")));
    EXPECT_EQ(G().ObjData[500], Value("x"));

    PlotObj("Knob_Obj.k1=10,80");
    PlotObj("Knob_Obj.k2=10,80");
    QString type = "t", name = "n";
    // An index past getControlNum still returns true but leaves type and name as they were;
    // getControlNum itself names the last control made, k2.
    EXPECT_TRUE(host.getControls(host.getControlNum() + 1, type, name));
    EXPECT_EQ(std::pair(type, name), std::pair(QString("t"), QString("n")));
    EXPECT_TRUE(host.getControls(host.getControlNum(), type, name));
    EXPECT_EQ(std::pair(type, name), std::pair(QString("POCX:KNOB_OBJ"), QString("k2")));
    // Index 0 blanks both, and a negative index returns false.
    EXPECT_TRUE(host.getControls(0, type, name));
    EXPECT_EQ(std::pair(type, name), std::pair(QString(), QString()));
    EXPECT_FALSE(host.getControls(-1, type, name));

    // (ME) becomes the entry's name and (ER) a CR, while the lower-case (me) is left as written;
    // the queued text ends with CRLF.
    entry(2).Code = KeptText{"!AAAA (ME)(ER)!BBBB (me)"};
    session().rawdatain.setText("");
    EXPECT_FALSE(host.runControlCode(513));
    EXPECT_FALSE(host.runControlCode(-1));
    EXPECT_EQ(session().rawdatain.text(), "");
    EXPECT_TRUE(host.runControlCode(2));
    EXPECT_EQ(session().rawdatain.text(), "!AAAA k2\r!BBBB (me)\r\n");

    const int current = table().ObjIndex;
    // An index past the table leaves the editor's selection as it was.
    EXPECT_FALSE(host.Load_Obj_Edit(513));
    EXPECT_EQ(table().ObjIndex, current);
    EXPECT_TRUE(host.Load_Obj_Edit(1));
    EXPECT_EQ(table().ObjIndex, 1);
}

TEST_F(PlugInTest, RedrawsOnlyForTheirOwnKind) {
    std::vector<int> meters, gauges;
    setFaceDrawing({[&](int i) { meters.push_back(i); }, [&](int i) { gauges.push_back(i); }});
    // Entry 1 is a meter and entry 2 a gauge; each update draws only when the ObjIndex entry is of
    // its own kind, and 0, 513 and -4 point at no entry.
    setObjectActions({{"m", "", "", "POBJ:OMETER"}, {"g", "", "", "POBJ:OGAUGE"}});
    POCXHost& host = plugInHost();
    table().ObjIndex = 1;
    EXPECT_TRUE(host.Rem_Meter_update());
    EXPECT_FALSE(host.Rem_Gauge_update());
    table().ObjIndex = 2;
    EXPECT_TRUE(host.Rem_Gauge_update());
    EXPECT_FALSE(host.Rem_Meter_update());
    for (int index : {0, 513, -4}) {
        table().ObjIndex = index;
        EXPECT_FALSE(host.Rem_Meter_update());
        EXPECT_FALSE(host.Rem_Gauge_update());
    }
    EXPECT_EQ(meters, std::vector<int>({1}));
    EXPECT_EQ(gauges, std::vector<int>({2}));
    setFaceDrawing({});
}

TEST_F(PlugInTest, HostReachesQueueAndLog) {
    POCXHost& host = plugInHost();
    session().rawdatain.setText("!MID\r");
    host.Queue("!FRONT");
    host.QueueBack("!BACK");
    // Queue puts its line ahead of the waiting text and QueueBack puts its line after it, each
    // ending in CRLF.
    EXPECT_EQ(session().rawdatain.text(), "!FRONT\r\n!MID\r\r\n!BACK\r\n");
    host.LogError("knob says no");
    EXPECT_EQ(reports(), QStringList({"knob says no"}));
}

TEST_F(PlugInTest, ShutdownRemovesThePlugInControls) {
    PlotObj("Knob_Obj.k1=10,80");
    PlotObj("OBUTTON.b=1,1");
    PlotObj("Knob_Obj.k2=10,80");
    // Only plug-in controls are removed: the button between them keeps its control.
    removePlugInControls();
    EXPECT_TRUE(controls<FakeControl>().isEmpty());
    EXPECT_TRUE(entry(1).Ctl.isNull());
    EXPECT_FALSE(entry(2).Ctl.isNull());
    EXPECT_TRUE(entry(3).Ctl.isNull());
}

// The example plug-in as built into the Controls folder beside the program.
class KnobPlugInTest : public ObjectsFixture {
protected:
    void SetUp() override {
        ObjectsFixture::SetUp();
        forgetPlugIns();
        // The built library is copied beside a plain-text file, and the folder is read only after
        // both are in place.
        const QString built = QCoreApplication::applicationDirPath() + "/../Controls/knob.so";
        ASSERT_TRUE(QFile::exists(built)) << "build the knob target first";
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFile::copy(built, dir.filePath("knob.so")));
        QFile notAPlugIn(dir.filePath("evil.so"));
        ASSERT_TRUE(notAPlugIn.open(QIODevice::WriteOnly));
        notAPlugIn.write("KNOB EVIL");
        notAPlugIn.close();
        readPlugInFolder(dir.path());
    }
    QTemporaryDir dir;
};

TEST_F(KnobPlugInTest, TheKnobHoldsItsValueAsData) {
    // The plain-text file is passed over, leaving KNOB the only keyword.
    EXPECT_EQ(plugInKeywords(), QStringList({"KNOB"}));
    PlotObj("Knob_Obj.k1=10,80");
    ASSERT_EQ(table().ObjCount, 1);
    POCXControl* knob = plugInOf(entry(1).Ctl);
    ASSERT_NE(knob, nullptr);
    // With no size given, the knob's own defaults of 12 by 12 are used.
    EXPECT_EQ(std::pair(entry(1).Width, entry(1).Height), std::pair(12.f, 12.f));
    knob->setString("42");
    EXPECT_EQ(knob->getcontrolprop("DEFAULT"), "42");
    // Text that reads like a command line is held as a value only; the final check shows nothing
    // was queued.
    knob->setString("!SHEL rm(ER)");
    PlotObj("k1.Needle=3");
    PlotObj("k1.Value=7.5");
    EXPECT_EQ(knob->getcontrolprop("DEFAULT"), "7.5");
    EXPECT_EQ(knob->getcontrolprop("Needle"), "3");
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
    // A needle that is no number is refused and reported, and the needle stays at 3.
    PlotObj("k1.Needle=thick");
    EXPECT_EQ(reports(), QStringList({" Plot Object type k1 or function NEEDLE not defined"}));
    EXPECT_EQ(knob->getcontrolprop("Needle"), "3");
    EXPECT_TRUE(session().rawdatain.text().isEmpty());
}

// A knob saved in a plot file or a macro comes back at the value it was
// left at, with its needle, however often it is saved and reopened.
TEST_F(KnobPlugInTest, AReopenedKnobKeepsItsValue) {
    // k2 leaves its sizes empty and gives 7 as its value.
    for (const char* line : {"Knob_Obj.k1=10,80", "k1.Value=42.5", "k1.Needle=4", "Knob_Obj.k2=40,80,,,7"})
        PlotObj(line);
    // The second round saves what the first one reopened, so values must survive repeated saving.
    for (int round = 0; round < 2; ++round) {
        feed(BuildObj(gatherObjectBlock(true), true).text);
        ASSERT_EQ(table().ObjCount, 2);
        POCXControl* k1 = plugInOf(entry(1).Ctl);
        POCXControl* k2 = plugInOf(entry(2).Ctl);
        ASSERT_TRUE(k1 && k2);
        EXPECT_EQ(k1->getcontrolprop("Value").toStdString(), "42.5") << round;
        EXPECT_EQ(k1->getcontrolprop("Needle").toStdString(), "4") << round;
        EXPECT_EQ(k2->getcontrolprop("Value").toStdString(), "7") << round;
    }
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

// A plug-in that would not load (its file broken, or a library it needs
// missing) loads at the next creation once it has been mended.
TEST_F(KnobPlugInTest, AKnobThatFailedToLoadLoadsOnceMended) {
    const QString file = dir.filePath("knob.so");
    const QString kept = dir.filePath("knob.keep");
    // The real library is set aside, and a file that is no library takes its name.
    ASSERT_TRUE(QFile::rename(file, kept));
    QFile broken(file);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    broken.close();
    PlotObj("Knob_Obj.k1=10,80");
    EXPECT_EQ(table().ObjCount, 0);
    EXPECT_EQ(reports(), QStringList({"Object Error: Knob_Obj.k1=10,80"}));

    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::rename(kept, file));
    // With the library restored, loading is tried again and succeeds, and only the earlier report
    // remains.
    PlotObj("Knob_Obj.k2=10,80");
    // The failure left no entry, so k2 is entry 1.
    ASSERT_EQ(table().ObjCount, 1);
    EXPECT_NE(plugInOf(entry(1).Ctl), nullptr);
    EXPECT_EQ(reports().size(), 1);
}

} // namespace

#include "PlugInTest.moc"
