// Every store a value token reads keeps the origin of the work that wrote
// it. A plot file's work writes a text into the store, asking nothing, as it
// reaches nothing outside; a later line of the controller's reads it back.
// The text, written so that the reading line splits, then runs as the file's
// work: refused and listed on No, run on Yes. Written by the controller, the
// same text runs unasked: the route is there, only the origin decides.
#include "InterpreterFixture.h"
#include "core/ObjectTable.h"
#include "state/Session.h"
#include "state/WorkOrigin.h"
#include "windows/Forms.h"
#include <QComboBox>
#include <QListWidget>
#include <functional>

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
    // What happens between the two: the person's pick, a restart.
    std::function<void(ReadBackTest&)> between = [](ReadBackTest&) {};
    bool writeAsks = false; // the write reaches outside itself: the person let it
    const char* before = ""; // the controller's own lines first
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
        feed(withValue(GetParam().before));
        if (writer && GetParam().writeAsks) prompts_.answerMsg(Prompts::Yes);
        session().rawdatain.append(withValue(GetParam().writes), writer);
        drain();
        if (writer) ASSERT_EQ(prompts_.asked().size(), GetParam().writeAsks ? 1 : 0) << "writing the store";
        GetParam().between(*this);
        prompts_.clearAsked();
        prompts_.answerMsg(answer);
        feed(QString::fromLatin1(GetParam().reads));
    }
    QStringList refused() const { return logged().filter("Not run, the plot file /plots/a.plt"); }
    const OriginRef file_ = std::make_shared<WorkOrigin>("/plots/a.plt");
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
};

INSTANTIATE_TEST_SUITE_P(Stores, ReadBackTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.store); });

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
