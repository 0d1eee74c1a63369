// Every store a value token reads keeps the origin of the work that wrote
// it. A plot file's work writes a text into the store, asking nothing, as it
// reaches nothing outside; a later line of the controller's reads it back.
// The text, written so that the reading line splits, then runs as the file's
// work: refused and listed on No, run on Yes. Written by the controller, the
// same text runs unasked: the route is there, only the origin decides.
#include "InterpreterFixture.h"
#include "PtyPair.h"
#include "TestSupport.h"
#include "core/ObjectTable.h"
#include "documents/DataLog.h"
#include "objects_runtime/ObjectEvents.h"
#include "platform/SerialControl.h"
#include "state/Session.h"
#include "state/WorkOrigin.h"
#include "windows/Forms.h"
#include "windows/frmOptions.h"
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// A value the store keeps as written: read into "!SEND T=(...)" its "(CR)"s
// split the line, and "!SEND text" runs as a line of its own.
const QString kValue = QStringLiteral("x(CR)!SEND text(CR)'!RAW!");
const QString kRan = QStringLiteral("!SEND text\r");

class ReadBackTest;

struct ReadBackRow {
    const char* store;
    const char* writes; // "%1" stands for kValue
    const char* reads;  // the controller's later line
    // What happens between the two: the person's pick, a restart, the
    // controller's line that moves the value on.
    std::function<void(ReadBackTest&)> between = [](ReadBackTest&) {};
    bool writeAsks = false; // the write reaches outside itself: the person let it
    const char* before = ""; // the controller's own lines first
    // What waits before the write: a reply at the serial port.
    std::function<void(ReadBackTest&)> setUp = [](ReadBackTest&) {};
};

void PrintTo(const ReadBackRow& row, std::ostream* os) { *os << row.store; }

class ReadBackTest : public InterpreterFixture, public ::testing::WithParamInterface<ReadBackRow> {
public:
    template <typename Control> Control* control(int n) {
        auto* c = qobject_cast<Control*>(objectAt(n).Ctl.data());
        EXPECT_NE(c, nullptr);
        return c;
    }
    // The person picks a row of the list.
    void pickRow(int row) {
        QListWidget* list = control<QListWidget>(1);
        ASSERT_NE(list, nullptr);
        list->clearSelection();
        list->setCurrentRow(row);
    }
    // The program ends and starts again on the same settings store.
    void restart() {
        restartProgram();
        spySend();
    }
    // A line of the controller's own.
    void controllerLine(const QString& line) { feed(withValue(line.toLatin1().constData())); }
    // A line of the plot file's own work, asking nothing.
    void fileLine(const QString& line) {
        session().rawdatain.append(line, file_);
        drain();
    }
    // The program is linked over a serial port; the controller replies as
    // soon as the program waits for a reply.
    void replyToTheGrab() {
        pty_ = std::make_unique<testsupport::PtyPair>();
        ASSERT_TRUE(pty_->ok());
        OptionsForm().cboCom->setEditText(pty_->endA());
        main().mnuConnect_Click();
        holdTimers();
        ASSERT_TRUE(main().mnuConnect->isChecked());
        drain();
        QTimer::singleShot(0, &main(), [this] { pty_->send(kValue.toLatin1() + '\r'); });
    }
    // The program's folder is one of the test's own, its macro folder empty.
    void ownProgramFolder() {
        ASSERT_TRUE(programDir_.isValid());
        session().AppPath = programDir_.path();
    }
    // A macro file in the program's macro folder.
    static void macroFile(const QString& name, const QString& text) {
        const QString path = session().AppPath + "/Macro/" + name;
        QDir().mkpath(path.left(path.lastIndexOf(u'/')));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toLatin1());
    }

protected:
    void SetUp() override {
        InterpreterFixture::SetUp();
        spySend();
    }
    // SEND records its lines and still counts as reaching outside.
    void spySend() {
        spyOn("SEND", Reach::Outside);
    }
    static QString withValue(const char* text) { return QString::fromLatin1(text).replace("%1", kValue); }
    // The file's work writes the store, the controller's line reads it.
    void writeAndRead(const OriginRef& writer, int answer) {
        GetParam().setUp(*this);
        feed(withValue(GetParam().before));
        if (writer && GetParam().writeAsks) prompts_.answerMsg(Prompts::Yes);
        session().rawdatain.append(withValue(GetParam().writes), writer);
        drain();
        if (writer) {
            ASSERT_EQ(prompts_.asked().size(), GetParam().writeAsks ? 1 : 0) << "writing the store";
        }
        GetParam().between(*this);
        prompts_.clearAsked();
        prompts_.answerMsg(answer);
        feed(QString::fromLatin1(GetParam().reads));
    }
    QStringList refused() const { return logged().filter("Not run, the plot file /plots/a.plt"); }
    const OriginRef file_ = std::make_shared<WorkOrigin>("/plots/a.plt");
    std::unique_ptr<testsupport::PtyPair> pty_;
    QTemporaryDir programDir_;
};

TEST_P(ReadBackTest, NoRefusesTheReadingLineAndListsIt) {
    writeAndRead(file_, Prompts::No);
    EXPECT_FALSE(seenLines().contains(kRan)) << seenLines().join('|').toStdString();
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_TRUE(prompts_.asked()[0].text.contains("/plots/a.plt"));
    EXPECT_FALSE(refused().filter("!SEND text").isEmpty()) << logged().join('\n').toStdString();
}

TEST_P(ReadBackTest, YesRunsTheReadingLine) {
    writeAndRead(file_, Prompts::Yes);
    EXPECT_TRUE(seenLines().contains(kRan)) << logged().join('\n').toStdString();
}

TEST_P(ReadBackTest, TheControllersOwnValueRunsUnasked) {
    writeAndRead(nullptr, Prompts::No);
    EXPECT_TRUE(seenLines().contains(kRan)) << logged().join('\n').toStdString();
    EXPECT_TRUE(prompts_.asked().isEmpty());
}

const ReadBackRow kRows[] = {
    {"Title", "!TITL %1\r", "!SEND T=(TITLE)\r"},
    {"UserStatus", "!USRS %1\r", "!SEND T=(STATUS)\r"},
    {"ChannelValue", "!ASET 1,%1\r", "!SEND T=(AIN1)\r"},
    {"DigitalBits", "!DSET %1\r", "!SEND T=(DIGITAL)\r"},
    {"DataValue", "!SETD 1,%1\r", "!SEND T=(DATAVAL1)\r"},
    {"DropDownFilledAtCreationPicked", "!POBJ ODROP.d=10,80,20,5,8,%1,apple\r", "!SEND T=(d)\r",
     [](ReadBackTest& t) {
         QComboBox* drop = t.control<QComboBox>(1);
         ASSERT_NE(drop, nullptr);
         G().ListFilling = kFalse;
         drop->setCurrentIndex(0); // the person picks the file's item
     }},
    {"ListFilledAtCreationPicked", "!POBJ OLIST.l=10,80,20,20,8,apple,%1\r", "!SEND T=(l)\r",
     [](ReadBackTest& t) { t.pickRow(1); }},
    {"ListItemAddedPicked", "!POBJ l.ADD=%1\r", "!SEND T=(l)\r", [](ReadBackTest& t) { t.pickRow(1); }, false,
     "!POBJ OLIST.l=10,80,20,20,8,apple\r"},
    {"ListValueSetPicked", "!POBJ l=%1\r", "!SEND T=(l)\r", [](ReadBackTest& t) { t.pickRow(1); }, false,
     "!POBJ OLIST.l=10,80,20,20,8,apple\r"},
    {"DropDownValueSetPicked", "!POBJ d=%1\r", "!SEND T=(d)\r",
     [](ReadBackTest& t) {
         QComboBox* drop = t.control<QComboBox>(1);
         ASSERT_NE(drop, nullptr);
         G().ListFilling = kFalse;
         drop->setCurrentIndex(0);
         drop->setCurrentIndex(1);
     },
     false, "!POBJ ODROP.d=10,80,20,5,8,apple\r"},
    // The file's label picks the value the controller stored.
    {"DataLabel", "!LBLD 1,lab\r", "!SEND T=(lab)\r", [](ReadBackTest&) {}, false, "!SETD 1,%1\r"},
    {"UserValueOverRestart", "!SREG k,%1\r", "!SEND T=(GREG;k;0)\r", [](ReadBackTest& t) { t.restart(); }, true},
    {"NameMvarDefines", "!MVAR nm=!SEND text\r", "nm\r"},
    // The file defined the same name before: forgotten, then defined anew,
    // the name is the new definer's, whatever the slot held.
    {"NameDefinedAgainAfterCVAR", "!CVAR\r!MVAR nm=!SEND text\r", "nm\r", [](ReadBackTest&) {}, false, "",
     [](ReadBackTest& t) { t.fileLine("!MVAR nm=quiet\r"); }},
    {"NameDefinedAgainAfterANewPlot", "!NEWP\r!MVAR nm=!SEND text\r", "nm\r", [](ReadBackTest&) {}, false, "",
     [](ReadBackTest& t) { t.fileLine("!MVAR nm=quiet\r"); }},
    // The value is written anew with the name, though the file's work put
    // the same text in that slot before, under that name or another.
    {"ValueDefinedAgainAfterCVAR", "!CVAR\r!MVAR nm=!SEND text\r", "nm\r", [](ReadBackTest&) {}, false, "",
     [](ReadBackTest& t) { t.fileLine("!MVAR nm=!SEND text\r"); }},
    {"ValueDefinedAgainUnderAnotherName", "!CVAR\r!MVAR mine=!SEND text\r", "mine\r", [](ReadBackTest&) {}, false,
     "", [](ReadBackTest& t) { t.fileLine("!MVAR nm=!SEND text\r"); }},
    // The controller's "!MVAR" takes its value from the title the file wrote,
    // put in by the line's substitution or read by the instruction itself.
    {"ValueDefinedFromAStore", "!TITL !SEND text\r", "mine\r",
     [](ReadBackTest& t) { t.controllerLine("!MVAR mine=(TITLE)\r"); }},
    {"ValueDefinedFromAStoreByName", "!TITL !SEND text\r", "mine\r",
     [](ReadBackTest& t) { t.controllerLine("!MVAR mine=TITLE\r"); }},
    // The controller's "!MATH" moves the file's value into another variable.
    {"MathOperand", "!MVAR qq=!SEND text\r", "%m1\r", [](ReadBackTest& t) { t.controllerLine("!MATH %m1=%m0\r"); }},
    // A message logged into the data log's file: its fields are the stamp's
    // two and the message.
    {"DataLogField", "%1\r", "!SEND T=(0#2)\r", [](ReadBackTest&) {}, false, "!NAMM SDat.txt\r!SAVM ON\r"},
    {"Grab", "!GRAB 10\r", "!SEND T=(GRAB)\r", [](ReadBackTest&) {}, false, "",
     [](ReadBackTest& t) { t.replyToTheGrab(); }},
    {"LastMessage", "%1\r", "!SEND T=(MESSAGE)\r"},
    {"ParseParts", "!SPLT %1\r", "!SEND T=(PARSE0)\r"},
    {"ReferencePointsCOOR", "~COOR %1,1,2,3\r", "!SEND T=(COOR)\r"},
    {"ReferencePointsSETX", "~SETX %1\r", "!SEND T=(COOR)\r"},
    {"ReferencePointsSETY", "~SETY %1\r", "!SEND T=(COOR)\r"},
    {"ReferencePointsENDX", "~ENDX %1\r", "!SEND T=(COOR)\r"},
    {"ReferencePointsENDY", "~ENDY %1\r", "!SEND T=(COOR)\r"},
    {"CurrentObjectName", "!POBJ %1\r", "!SEND T=(OBJ)\r"},
    // "(ME)" of the object area's action is the current object name. Put
    // into the action before it is queued, the name must split the line
    // without the mark that would keep the line as written: a ".CODE" line
    // keeps its own text.
    {"CurrentObjectNameInAnAction", "!POBJ x(CR)!SEND text(CR)'.CODE=y\r", "",
     [](ReadBackTest&) { PicBack_MouseUp(1, 0, 50, 50); }, false, "!POBJ oBack.CODE=!SEND T=(ME)\r"},
    // "(PATH)" in a routine of the macro that the file's line ran last; the
    // mark that keeps the file's line as written is its argument.
    {"MacroFolderInARoutine", "!MACR x(CR)!SEND text(CR)'/m,(CR)'!RAW!\r", "~MACR .r\r",
     [](ReadBackTest&) {
         ReadBackTest::macroFile("x(CR)!SEND text(CR)'/m.zmc", "INIT:\r\nEndMac\r\nr:\r\n!SEND T=(PATH)\r\n");
     },
     false, "", [](ReadBackTest& t) { t.ownProgramFolder(); }},
    // A table that cannot be read leaves the file's items as they were.
    {"ListItemsAfterAFailedTableAdd", "!POBJ OLIST.l=10,80,20,20,8,apple,%1\r", "!SEND T=(l)\r",
     [](ReadBackTest& t) {
         t.controllerLine("!POBJ l.ADD=NoSuchSection:TABLE\r");
         t.pickRow(1);
     }},
};

INSTANTIATE_TEST_SUITE_P(Stores, ReadBackTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.store); });

// "!GETD" sends a data value back as it is kept: a value the file's work
// wrote goes out as that work, asked about first. The controller's own value
// goes unasked.
class SendBackTest : public InterpreterFixture {};

TEST_F(SendBackTest, AFilesDataValueIsAskedAboutBeforeItGoesOut) {
    const OriginRef file = std::make_shared<WorkOrigin>("/plots/a.plt");
    for (const OriginRef& writer : {file, OriginRef()}) {
        session().rawdatain.append(writer ? QStringLiteral("!SETD 1,12\r") : QStringLiteral("!SETD 1,13\r"), writer);
        drain();
        prompts_.clearAsked();
        prompts_.answerMsg(Prompts::No);
        const qsizetype seen = logged().size();
        feed("!GETD 1\r");
        EXPECT_EQ(prompts_.asked().size(), writer ? 1 : 0);
        EXPECT_EQ(logged().mid(seen).filter("Not run, the plot file /plots/a.plt").filter("!GETD 1").size(), writer ? 1 : 0)
            << logged().mid(seen).join('\n').toStdString();
    }
}

// The data log is read back field by field: its file holds the weakest
// work whose lines were written into it, data lines as much as "!LOGD". A
// file deleted, or one the log never wrote, holds nobody's lines; going back
// to a file it wrote finds that file's lines again.
class DataLogOriginTest : public InterpreterFixture {};

TEST_F(DataLogOriginTest, TheLogsFileHoldsTheWeakestWorkThatWroteIt) {
    const OriginRef file = std::make_shared<WorkOrigin>("/plots/a.plt");
    feed("!SAVD ON\r");
    setPlotData(true);
    feed("1,2,3\r");
    EXPECT_EQ(dataLogOrigin(dataLogPath()), nullptr);
    session().rawdatain.append(QStringLiteral("4,5,6\r"), file);
    drain();
    EXPECT_EQ(dataLogOrigin(dataLogPath()), file);
    feed("7,8,9\r"); // the file's line is still in it
    EXPECT_EQ(dataLogOrigin(dataLogPath()), file);
    settings().txtDatFileName.set(QStringLiteral("other.txt"));
    EXPECT_EQ(dataLogOrigin(dataLogPath()), nullptr);
    settings().txtDatFileName.set(QStringLiteral("SDat.txt"));
    EXPECT_EQ(dataLogOrigin(dataLogPath()), file);
    DelDatFile();
    EXPECT_EQ(dataLogOrigin(dataLogPath()), nullptr);
}

// Origins meet by one rule, the weaker wins: a file the person allowed does
// not make another file's kept text its own.
class JoinTest : public InterpreterFixture {};

TEST_F(JoinTest, AnAllowedFilesWorkReadingAnotherFilesTextIsAskedAbout) {
    spyOn("SEND", Reach::Outside);
    const OriginRef allowed = std::make_shared<WorkOrigin>("/plots/allowed.plt");
    allowed->answer = WorkOrigin::Answer::Allowed;
    const OriginRef other = std::make_shared<WorkOrigin>("/plots/other.plt");
    {
        const WorkOriginScope running(allowed);
        EXPECT_EQ(joinedOrigin(KeptText{"kept", other}), other);
        EXPECT_EQ(joinedOrigin(KeptText{"kept", nullptr}), allowed);
    }
    session().rawdatain.append("!TITL " + kValue + '\r', other);
    drain();
    session().rawdatain.append(QStringLiteral("!SEND T=(TITLE)\r"), allowed);
    prompts_.answerMsg(Prompts::No);
    drain();
    EXPECT_FALSE(seenLines().contains(kRan)) << seenLines().join('|').toStdString();
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_TRUE(prompts_.asked()[0].text.contains("/plots/other.plt"));
}

} // namespace
