// A plot the program saved for the person is theirs while it stays as saved:
// reopened after a restart, its button sends with no question. A stranger's
// plot saved again under a new name, a saved plot with a line added and a
// stranger's file laid in the Plots folder are asked about as before; the
// question's third answer makes the file just opened the person's own. A
// record or key that is garbled, cut short, missing, unreadable or a folder
// trusts no plot; one that is there, and a record whose key is missing, is
// left as it is and told once, and no key takes the missing one's place.
// Opening a plot of the person's own renews its place, and the record keeps
// the newest kMostOwnPlots; a renewal that cannot be written leaves the plot
// theirs and says only what did not happen.
#include "interpreter/InterpreterFixture.h"
#include "core/ObjectTable.h"
#include "commands/StatusBar.h"
#include "documents/OwnPlots.h"
#include "interpreter/Instructions.h"
#include "state/DocumentsService.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <csignal>
#include <optional>
#include <sys/resource.h>

namespace {

class OwnPlotTest : public InterpreterFixture {
protected:
    void SetUp() override {
        InterpreterFixture::SetUp();
        // SEND records its lines and still counts as reaching outside.
        spyOn("SEND", Reach::Outside);
        // Another person saves a plot of the same kind on their own machine:
        // their key and record stay there.
        stranger_ = QDir::homePath() + "/Downloads/stranger.plt";
        QDir().mkpath(QFileInfo(stranger_).absolutePath());
        makeAndSave(stranger_, "Theirs");
        ASSERT_TRUE(QDir(QFileInfo(ownPlotKeyPath()).absolutePath()).removeRecursively());
        restartProgram();
    }
    // A plot with a button that sends START, saved with the whole window.
    // The record knows the bytes alone: the same bytes saved by another
    // person would be this person's plot, so the stranger's button has a
    // caption of its own.
    void makeAndSave(const QString& path, const QString& caption = "Mine") {
        settings().mnuForm.set(true);
        feed("!POBJ oButton.b=10,80,30,5," + caption + "\r!POBJ b.C=!SEND START\r");
        ASSERT_TRUE(documents().SavePlot(path));
    }
    // Opens the plot and clicks its button; a question, if one comes, takes
    // answer, else its default.
    void openAndClick(const QString& path, std::optional<int> answer = std::nullopt) {
        prompts_.clearAsked();
        seen_.clear();
        if (answer) prompts_.answerMsg(*answer);
        ASSERT_TRUE(documents().OpenPlot(path));
        drain();
        openedStatus_ = main().sbStatusBar->panelText(2);
        auto* button = qobject_cast<QPushButton*>(objectAt(1).Ctl.data());
        ASSERT_NE(button, nullptr);
        button->click();
        drain();
    }
    QList<ScriptedPrompts::Question> fileQuestions() const {
        QList<ScriptedPrompts::Question> out;
        for (const ScriptedPrompts::Question& q : prompts_.asked())
            if (q.title == QLatin1String("Plot File")) out << q;
        return out;
    }
    bool sent() const { return seenLines().contains("!SEND START\r"); }
    static QString inPlots(const QString& name) {
        QDir().mkpath(G().PlotPath);
        return G().PlotPath + name;
    }

    QString stranger_;
    // The status line once the plot was open, before its button was clicked.
    QString openedStatus_;
};

TEST_F(OwnPlotTest, ASavedPlotReopenedAfterARestartSendsWithNoQuestion) {
    const QString mine = inPlots("mine.plt");
    makeAndSave(mine);
    restartProgram();
    openAndClick(mine);
    EXPECT_TRUE(sent()) << seenLines().join('|').toStdString();
    EXPECT_TRUE(fileQuestions().isEmpty());
    // It is run as a plot file still: its boxes name it.
    ASSERT_TRUE(session().plotOrigin);
    EXPECT_TRUE(session().plotOrigin->ownPlot);
}

// Opened, answered either way, and saved under a new name in the Plots
// folder, a stranger's plot stays the stranger's.
class StrangersPlotSavedAgain : public OwnPlotTest, public ::testing::WithParamInterface<int> {};

TEST_P(StrangersPlotSavedAgain, IsStillAskedAbout) {
    openAndClick(stranger_, GetParam());
    ASSERT_EQ(fileQuestions().size(), 1);
    EXPECT_EQ(sent(), GetParam() == Prompts::Yes);
    const QString resaved = inPlots("resaved.plt");
    ASSERT_TRUE(documents().SavePlot(resaved));
    restartProgram();
    openAndClick(resaved, Prompts::No);
    ASSERT_EQ(fileQuestions().size(), 1);
    EXPECT_TRUE(fileQuestions()[0].text.contains(resaved)) << fileQuestions()[0].text.toStdString();
    EXPECT_FALSE(sent()) << seenLines().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Answers, StrangersPlotSavedAgain, ::testing::Values(int(Prompts::No), int(Prompts::Yes)),
                         [](const auto& info) { return info.param == Prompts::Yes ? "Yes" : "No"; });

// A saved plot with one line added, and the stranger's plot copied into the
// Plots folder beside the person's own: each is asked about, and No sends
// nothing.
struct NotTheirsRow {
    const char* what;
    QString (*lay)(const QString& mine, const QString& stranger); // makes the file, gives its name
};

QString withALineAdded(const QString& mine, const QString&) {
    QFile file(mine);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = file.readAll();
    file.close();
    const qsizetype afterFirst = bytes.indexOf("\r\n") + 2;
    bytes.insert(afterFirst, "!TMAX 30\r\n");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) return {};
    return mine;
}

QString laidInPlots(const QString& mine, const QString& stranger) {
    const QString laid = QFileInfo(mine).absolutePath() + "/laid.plt";
    return QFile::copy(stranger, laid) ? laid : QString();
}

class NotTheirs : public OwnPlotTest, public ::testing::WithParamInterface<NotTheirsRow> {};

TEST_P(NotTheirs, IsAskedAboutAndNoSendsNothing) {
    const QString mine = inPlots("mine.plt");
    makeAndSave(mine);
    restartProgram();
    const QString file = GetParam().lay(mine, stranger_);
    ASSERT_FALSE(file.isEmpty());
    openAndClick(file, Prompts::No);
    ASSERT_EQ(fileQuestions().size(), 1);
    EXPECT_TRUE(fileQuestions()[0].text.contains(file)) << fileQuestions()[0].text.toStdString();
    EXPECT_FALSE(sent()) << seenLines().join('|').toStdString();
}

const NotTheirsRow kNotTheirs[] = {
    {"OneLineAdded", withALineAdded},
    {"StrangersLaidInThePlotsFolder", laidInPlots},
};

INSTANTIATE_TEST_SUITE_P(Files, NotTheirs, ::testing::ValuesIn(kNotTheirs),
                         [](const auto& info) { return std::string(info.param.what); });

// A file saved before plots were recorded is asked about once: the third
// answer runs it and keeps it, as it is, for the person's own.
TEST_F(OwnPlotTest, TheThirdAnswerMakesTheFileTheirs) {
    openAndClick(stranger_, Prompts::YesTrust);
    ASSERT_EQ(fileQuestions().size(), 1);
    EXPECT_EQ(fileQuestions()[0].buttons & 7, Prompts::YesTrustNo);
    EXPECT_EQ(defaultButton(fileQuestions()[0].buttons), Prompts::No);
    EXPECT_TRUE(sent());

    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther;
    for (const QString& path : {ownPlotKeyPath(), ownPlotRecordPath()})
        EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                  QFile::ReadOwner | QFile::WriteOwner)
            << path.toStdString();
    EXPECT_FALSE(QFile::permissions(QFileInfo(ownPlotKeyPath()).absolutePath()) & others);

    restartProgram();
    openAndClick(stranger_);
    EXPECT_TRUE(fileQuestions().isEmpty());
    EXPECT_TRUE(sent());
}


struct Damage {
    const char* what;
    QString (*path)(); // the key or the record
    bool (*damage)(const QString& path);
    // There but not readable, or a key missing from its record: told once,
    // and the key and the record left as they are.
    bool toldAndKept;
};

bool garble(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::Append) && file.write("not a digest\n") > 0;
}
bool cut(const QString& path) {
    QFile file(path);
    return file.resize(file.size() - 5);
}
bool removed(const QString& path) { return QFile::remove(path); }
// Root reads whatever the permissions say: a link that leads nowhere is a
// file there that cannot be read, whoever runs the test.
bool unreadable(const QString& path) { return QFile::remove(path) && QFile::link(path + ".gone", path); }
bool folder(const QString& path) { return QFile::remove(path) && QDir().mkdir(path); }

const Damage kDamages[] = {
    {"RecordGarbled", ownPlotRecordPath, garble, true},   {"RecordCut", ownPlotRecordPath, cut, true},
    {"RecordMissing", ownPlotRecordPath, removed, false}, {"RecordUnreadable", ownPlotRecordPath, unreadable, true},
    {"RecordFolder", ownPlotRecordPath, folder, true},    {"KeyGarbled", ownPlotKeyPath, garble, true},
    {"KeyCut", ownPlotKeyPath, cut, true},                {"KeyMissing", ownPlotKeyPath, removed, true},
    {"KeyUnreadable", ownPlotKeyPath, unreadable, true},  {"KeyFolder", ownPlotKeyPath, folder, true},
};

class DamagedRecord : public OwnPlotTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedRecord, AsksAndTrustsNothing) {
    const QString mine = inPlots("mine.plt");
    makeAndSave(mine);
    restartProgram();
    const QString path = GetParam().path();
    ASSERT_TRUE(GetParam().damage(path));
    const QFileInfo damaged(path);
    const auto bytesOf = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray bytes = bytesOf(path);
    const QString other = path == ownPlotKeyPath() ? ownPlotRecordPath() : ownPlotKeyPath();
    const QByteArray otherBytes = bytesOf(other);

    openAndClick(mine, Prompts::No);
    EXPECT_EQ(fileQuestions().size(), 1);
    EXPECT_FALSE(sent()) << seenLines().join('|').toStdString();
    // Said where the person who opened the plot looks, too.
    EXPECT_EQ(openedStatus_.contains("no plot is taken for yours") && openedStatus_.contains(path),
              GetParam().toldAndKept)
        << openedStatus_.toStdString();

    // A plot of the person's own is not recorded over what could not be read.
    feed("!POBJ CLEAR\r!NEWP\r");
    ASSERT_TRUE(documents().SavePlot(inPlots("new.plt")));
    const QStringList told = logged().filter("no plot is taken for yours");
    if (!GetParam().toldAndKept) {
        EXPECT_TRUE(told.isEmpty()) << logged().join('|').toStdString();
        return;
    }
    ASSERT_EQ(told.size(), 1) << logged().join('|').toStdString();
    EXPECT_TRUE(told[0].contains(path)) << told[0].toStdString();
    const QFileInfo after(path);
    EXPECT_EQ(after.exists(), damaged.exists());
    EXPECT_EQ(bytesOf(other), otherBytes);
    EXPECT_EQ(after.isDir(), damaged.isDir());
    EXPECT_EQ(after.isSymLink(), damaged.isSymLink());
    QFile file(path);
    if (!damaged.isDir() && file.open(QIODevice::ReadOnly)) {
        EXPECT_EQ(file.readAll(), bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedRecord, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.what); });

QByteArray digestOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    PlotDigest digest(PlotDigest::Key::OnlyIfKept);
    digest.add(file.readAll());
    return digest.keyed();
}

QList<QByteArray> recordLines() {
    QFile file(ownPlotRecordPath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    lines.removeLast();
    return lines;
}

// The record keeps the newest kMostOwnPlots; opening a plot of the
// person's own makes it the newest, so the plots they use are kept.
TEST_F(OwnPlotTest, OpeningAPlotRenewsItsPlaceAndTheOldestGoAtTheCap) {
    const QString mine = inPlots("mine.plt");
    makeAndSave(mine);
    const QByteArray digest = digestOf(mine);
    ASSERT_EQ(recordLines(), QList<QByteArray>{digest});
    QList<QByteArray> full{digest};
    for (int i = 1; i < kMostOwnPlots; ++i)
        full << QCryptographicHash::hash(QByteArray::number(i), QCryptographicHash::Sha256).toHex();
    {
        QFile file(ownPlotRecordPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_GT(file.write(full.join('\n') + '\n'), 0);
    }

    restartProgram();
    openAndClick(mine);
    ASSERT_TRUE(fileQuestions().isEmpty());
    const QString other = inPlots("other.plt");
    makeAndSave(other, "Other");

    const QList<QByteArray> record = recordLines();
    EXPECT_EQ(record.size(), kMostOwnPlots);
    EXPECT_EQ(record.value(kMostOwnPlots - 2), digest);
    EXPECT_EQ(record.value(kMostOwnPlots - 1), digestOf(other));
    EXPECT_FALSE(record.contains(full.value(1)));
    restartProgram();
    openAndClick(mine);
    EXPECT_TRUE(fileQuestions().isEmpty());
    EXPECT_TRUE(sent());
}

// While it stands, no file the test writes grows past most bytes: the one
// write failure that reaches root too, whatever the permissions say.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t most) : signal_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = most;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*signal_)(int);
};

TEST_F(OwnPlotTest, ARenewalThatCannotBeWrittenKeepsThePlotTheirs) {
    const QString mine = inPlots("mine.plt");
    makeAndSave(mine);
    const QByteArray digest = digestOf(mine);
    {
        QFile file(ownPlotRecordPath());
        ASSERT_TRUE(file.open(QIODevice::Append));
        for (int i = 1; i < 2000; ++i)
            ASSERT_GT(file.write(QCryptographicHash::hash(QByteArray::number(i), QCryptographicHash::Sha256).toHex() + '\n'), 0);
    }
    const QList<QByteArray> before = recordLines();
    ASSERT_EQ(before.value(0), digest);
    restartProgram();
    {
        const FileSizeLimit limit(64 * 1024);
        openAndClick(mine);
    }
    EXPECT_TRUE(fileQuestions().isEmpty());
    EXPECT_TRUE(sent());
    EXPECT_EQ(recordLines(), before);
    EXPECT_TRUE(logged().filter("asked about").isEmpty()) << logged().join('\n').toStdString();
    EXPECT_EQ(logged().filter("could not be renewed").size(), 1) << logged().join('\n').toStdString();
}

} // namespace
