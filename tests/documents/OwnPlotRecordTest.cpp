// The record of the plots saved as the person's own, and its key: one that
// is garbled, cut short, missing, unreadable or a folder trusts no plot, so
// the plot is asked about; one that is there but cannot be read is left as
// it is and told once in the log window. Opening one of the person's plots
// renews its place, and the record keeps the newest kMostOwnPlots.
#include "interpreter/InterpreterFixture.h"
#include "core/ObjectTable.h"
#include "documents/OwnPlots.h"
#include "state/DocumentsService.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

namespace {

class OwnPlotRecord : public InterpreterFixture {
protected:
    void SetUp() override {
        InterpreterFixture::SetUp();
        spyOn("SEND", Reach::Outside);
        QDir().mkpath(G().PlotPath);
        mine_ = G().PlotPath + "mine.plt";
        saveWithButton(mine_, "Mine");
    }
    // A plot with a button that sends START, saved with the whole window.
    void saveWithButton(const QString& path, const QString& caption) {
        settings().mnuForm.set(true);
        feed("!POBJ CLEAR\r!POBJ oButton.b=10,80,30,5," + caption + "\r!POBJ b.C=!SEND START\r");
        ASSERT_TRUE(documents().SavePlot(path));
    }
    // Opens the plot after a restart and clicks its button; a question, if
    // one comes, is answered No.
    void openAndClick(const QString& path) {
        restartProgram();
        prompts_.clearAsked();
        seen_.clear();
        prompts_.answerMsg(Prompts::No);
        ASSERT_TRUE(documents().OpenPlot(path));
        drain();
        auto* button = qobject_cast<QPushButton*>(objectAt(1).Ctl.data());
        ASSERT_NE(button, nullptr);
        button->click();
        drain();
    }
    int questions() const {
        int n = 0;
        for (const ScriptedPrompts::Question& q : prompts_.asked()) n += q.title == QLatin1String("Plot File");
        return n;
    }
    bool sent() const { return seenLines().contains("!SEND START\r"); }
    static QByteArray digestOf(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        PlotDigest digest(PlotDigest::Key::OnlyIfKept);
        digest.add(file.readAll());
        return digest.keyed();
    }
    static QList<QByteArray> recordLines() {
        QFile file(ownPlotRecordPath());
        if (!file.open(QIODevice::ReadOnly)) return {};
        QList<QByteArray> lines = file.readAll().split('\n');
        lines.removeLast();
        return lines;
    }

    QString mine_;
};

TEST_F(OwnPlotRecord, ThePersonsPlotRunsWithNoQuestion) {
    openAndClick(mine_);
    EXPECT_EQ(questions(), 0);
    EXPECT_TRUE(sent());
}

struct Damage {
    const char* what;
    QString (*path)();       // the key or the record
    bool (*damage)(const QString& path);
    bool toldAndKept;        // there but not readable: told once and left as it is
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
bool unreadable(const QString& path) {
    return QFile::remove(path) && QFile::link(path + ".gone", path);
}
bool folder(const QString& path) { return QFile::remove(path) && QDir().mkdir(path); }

const Damage kDamages[] = {
    {"RecordGarbled", ownPlotRecordPath, garble, true},   {"RecordCut", ownPlotRecordPath, cut, true},
    {"RecordMissing", ownPlotRecordPath, removed, false}, {"RecordUnreadable", ownPlotRecordPath, unreadable, true},
    {"RecordFolder", ownPlotRecordPath, folder, true},    {"KeyGarbled", ownPlotKeyPath, garble, true},
    {"KeyCut", ownPlotKeyPath, cut, true},                {"KeyMissing", ownPlotKeyPath, removed, false},
    {"KeyUnreadable", ownPlotKeyPath, unreadable, true},  {"KeyFolder", ownPlotKeyPath, folder, true},
};

class DamagedRecord : public OwnPlotRecord, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedRecord, AsksAndTrustsNothing) {
    const QString path = GetParam().path();
    ASSERT_TRUE(GetParam().damage(path));
    const QFileInfo damaged(path);
    const QByteArray bytes = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    openAndClick(mine_);
    EXPECT_EQ(questions(), 1);
    EXPECT_FALSE(sent()) << seenLines().join('|').toStdString();

    // A plot of the person's own is not recorded over what could not be read.
    feed("!POBJ CLEAR\r!NEWP\r");
    ASSERT_TRUE(documents().SavePlot(G().PlotPath + "new.plt"));
    const int told = int(logged().filter("cannot be read").size());
    if (!GetParam().toldAndKept) {
        EXPECT_EQ(told, 0) << logged().join('|').toStdString();
        return;
    }
    EXPECT_EQ(told, 1) << logged().join('|').toStdString();
    EXPECT_TRUE(logged().filter("cannot be read").value(0).contains(path));
    const QFileInfo after(path);
    EXPECT_EQ(after.isDir(), damaged.isDir());
    EXPECT_EQ(after.isSymLink(), damaged.isSymLink());
    QFile file(path);
    if (!damaged.isDir() && file.open(QIODevice::ReadOnly)) EXPECT_EQ(file.readAll(), bytes);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedRecord, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.what); });

// The record keeps the newest kMostOwnPlots; opening a plot of the
// person's own makes it the newest, so the plots they use are kept.
TEST_F(OwnPlotRecord, OpeningAPlotRenewsItsPlaceAndTheOldestGoAtTheCap) {
    const QByteArray mine = digestOf(mine_);
    ASSERT_EQ(recordLines(), QList<QByteArray>{mine});
    QList<QByteArray> full{mine};
    for (int i = 1; i < kMostOwnPlots; ++i)
        full << QCryptographicHash::hash(QByteArray::number(i), QCryptographicHash::Sha256).toHex();
    {
        QFile file(ownPlotRecordPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_GT(file.write(full.join('\n') + '\n'), 0);
    }

    openAndClick(mine_);
    ASSERT_EQ(questions(), 0);
    const QString other = G().PlotPath + "other.plt";
    saveWithButton(other, "Other");

    const QList<QByteArray> record = recordLines();
    EXPECT_EQ(record.size(), kMostOwnPlots);
    EXPECT_EQ(record.value(kMostOwnPlots - 2), mine);
    EXPECT_EQ(record.value(kMostOwnPlots - 1), digestOf(other));
    EXPECT_FALSE(record.contains(full.value(1)));
    openAndClick(mine_);
    EXPECT_EQ(questions(), 0);
    EXPECT_TRUE(sent());
}

} // namespace
