#include "ProgramFixture.h"
#include "TestSupport.h"
#include "platform/SettingsStore.h"
#include "plot/Page.h"
#include "plot/PlotEngine.h"
#include "core/PlotState.h"
#include "interpreter/ProcessData.h"
#include "shared/Units.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "state/DocumentsService.h"
#include "state/EngineView.h"
#include "windows/frmPlayer.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QGuiApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QFileInfo>
#include <sys/inotify.h>
#include <unistd.h>

class PlayerWindowTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        start();
        holdTimers();
    }
    void storeRecords(int count) {
        PointStore& s = session().points;
        s.reset(100);
        for (int i = 0; i < count; ++i) s.write({"R", "", double(i), QString::number(i), 0});
    }
    frmPlayer& open() {
        showDataPlayer();
        EXPECT_NE(dataPlayer(), nullptr);
        return *dataPlayer();
    }
    static QString stored(const QString& key) { return getSetting(appSettingsName(), "Settings", key, "<none>"); }
    static void store(const QString& key, const QString& value) { saveSetting(appSettingsName(), "Settings", key, value); }
    static void expectTwips(int pixels, double twips) { EXPECT_NEAR(pixelsToTwips(pixels), twips, kTwipsPerPixel); }
    // Lets what the last step queued run: a step, a close, a redraw.
    static void settle() { testsupport::runPendingEvents(); }
};

TEST_F(PlayerWindowTest, AnEmptyPlotGetsASliderWithoutAPhantomRecord) {
    frmPlayer& p = open();
    EXPECT_EQ(p.windowTitle(), "Player");
    EXPECT_TRUE(p.isModal());
    EXPECT_EQ(session().PlayerOpen, kTrue);
    EXPECT_EQ(p.hscdatapos->minimum(), 0);
    EXPECT_EQ(p.hscdatapos->maximum(), 0);
    EXPECT_EQ(session().points.DatPointer, 0);
    EXPECT_EQ(p.hscspeed->maximum(), 2000);
}

// The slider's last position is the last record written, in a store that
// has room left and in a full one, which keeps writing over its last slot.
TEST_F(PlayerWindowTest, TheSliderEndsAtTheLastRecord) {
    struct Case {
        int maxPoints, written, last;
    };
    for (const Case& c : {Case{100, 5, 4}, Case{9, 12, 9}, Case{9, 9, 8}}) {
        SCOPED_TRACE(c.written);
        PointStore& s = session().points;
        s.reset(c.maxPoints);
        for (int i = 0; i < c.written; ++i) s.write({"R", "", double(i), QString::number(i), 0});
        frmPlayer& p = open();
        EXPECT_EQ(p.hscdatapos->maximum(), c.last);
        p.hscdatapos->setValue(p.hscdatapos->maximum());
        const QString count = QString::number(c.last + 1);
        EXPECT_TRUE(p.txtPoint->text().endsWith(count + " of " + count)) << p.txtPoint->text().toStdString();
        EXPECT_EQ(p.txtData->text(), QString::number(c.written - 1)); // the last value written
        p.close();
    }
}

TEST_F(PlayerWindowTest, RefusedWhileConnected) {
    settings().mnuConnect.set(true);
    showDataPlayer();
    settings().mnuConnect.set(false);
    EXPECT_EQ(dataPlayer(), nullptr);
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_TRUE(prompts_.asked()[0].text.startsWith("Cannot play data while connected for new data"));
}

TEST_F(PlayerWindowTest, PlayStopsAtTheEndUnlessLooping) {
    storeRecords(5);
    frmPlayer& p = open();
    p.hscdatapos->setValue(5);
    p.cmdPlay->click();
    EXPECT_EQ(p.cmdPlay->text(), "Play");
    EXPECT_TRUE(p.cmdReset->isEnabled());

    p.chkLoop->setChecked(true);
    p.hscspeed->setValue(2000);
    p.cmdPlay->click();
    EXPECT_EQ(p.hscdatapos->value(), 1); // back to 0, then one step on
    EXPECT_EQ(p.cmdPlay->text(), "Pause");
    EXPECT_FALSE(p.cmdReset->isEnabled());
    EXPECT_TRUE(p.stepper.isActive());
}

TEST_F(PlayerWindowTest, StepsFollowTheDelayAndPauseStopsAfterTheStep) {
    storeRecords(50);
    frmPlayer& p = open();
    p.hscspeed->setValue(0);
    p.cmdPlay->click();
    ASSERT_TRUE(testsupport::waitFor([&] { return p.hscdatapos->value() >= 4; }));
    p.hscspeed->setValue(2000);
    settle();
    const int reached = p.hscdatapos->value();
    p.cmdPlay->click(); // during the delay
    EXPECT_EQ(p.cmdPlay->text(), "Play");
    settle();
    EXPECT_EQ(p.hscdatapos->value(), reached);
    EXPECT_FALSE(p.stepper.isActive());
    EXPECT_EQ(session().PlayBusy, kFalse);
    EXPECT_EQ(session().SeekBusy, kFalse);
}

TEST_F(PlayerWindowTest, ClosingWhilePlayingStopsTheSteps) {
    storeRecords(50);
    QPointer<frmPlayer> p = &open();
    p->hscspeed->setValue(5);
    p->cmdPlay->click();
    pages().PicBack->hide();
    const unsigned redraws = redrawPasses();
    p->close();
    EXPECT_TRUE(testsupport::waitFor([&] { return p.isNull(); }));
    settle(); // the steps would go on with a destroyed window
    EXPECT_EQ(session().PlayerOpen, 0);
    EXPECT_TRUE(pages().PicBack->isVisible());
    EXPECT_EQ(redrawPasses(), redraws + 1); // the whole plot again after a partial replay
}

TEST_F(PlayerWindowTest, PlacementIsSavedAtCloseAndRestored) {
    frmPlayer* p = &open();
    p->move(twipsToPixels(1500), twipsToPixels(1200));
    p->resize(twipsToPixels(4500), twipsToPixels(2400));
    p->close();
    expectTwips(static_cast<int>(stored("PlayerLeft").toDouble() / kTwipsPerPixel), 1500);
    EXPECT_NEAR(stored("PlayerWidth2").toDouble(), 4500, kTwipsPerPixel);
    EXPECT_NEAR(stored("PlayerHeight3").toDouble(), 2400, kTwipsPerPixel);

    p = &open();
    expectTwips(p->x(), 1500);
    expectTwips(p->width(), 4500);
    p->showMinimized();
    p->close();
    EXPECT_NEAR(stored("PlayerWidth2").toDouble(), 4500, kTwipsPerPixel); // a minimised window keeps the last

    // A place past the screen's right edge is pulled back until the whole
    // window is on the screen.
    store("PlayerLeft", "9999999");
    p = &open();
    p->show();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(p->frameGeometry()));
    EXPECT_EQ(p->frameGeometry().right(), area.right());
}

namespace {
// How many times the settings file is written while it is watched: each
// write creates it or puts a whole new file in its place.
class SettingsWrites {
public:
    SettingsWrites() : path_(QFileInfo(settingsFilePath(appSettingsName()))) {
        fd_ = inotify_init1(IN_NONBLOCK);
        inotify_add_watch(fd_, path_.absolutePath().toLocal8Bit().constData(), IN_CREATE | IN_MOVED_TO);
    }
    ~SettingsWrites() { close(fd_); }
    SettingsWrites(const SettingsWrites&) = delete;
    SettingsWrites& operator=(const SettingsWrites&) = delete;
    int count() {
        if (fd_ < 0) return -1;
        alignas(inotify_event) char buffer[8192];
        ssize_t got = 0;
        while ((got = read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len && QString::fromLocal8Bit(event->name) == path_.fileName()) ++count_;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return count_;
    }

private:
    QFileInfo path_;
    int fd_ = -1;
    int count_ = 0;
};
} // namespace

// The placement is one change to the settings, not four writes of the file.
TEST_F(PlayerWindowTest, ClosingWritesThePlacementInOneWrite) {
    frmPlayer& p = open();
    p.move(twipsToPixels(1500), twipsToPixels(1200));
    p.resize(twipsToPixels(4500), twipsToPixels(2400));
    SettingsWrites writes;
    p.close();
    EXPECT_EQ(writes.count(), 1);
    EXPECT_NEAR(stored("PlayerTop").toDouble(), 1200, kTwipsPerPixel);
    EXPECT_NEAR(stored("PlayerHeight3").toDouble(), 2400, kTwipsPerPixel);
}

// Saved on a screen left of or above the one there is now: the player opens
// where it can be seen, not off every screen.
TEST_F(PlayerWindowTest, PlacementOffEveryScreenComesBackOntoIt) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (const auto& [left, top] : {std::pair{"-30000", "1545"}, std::pair{"840", "-30000"}}) {
        store("PlayerLeft", left);
        store("PlayerTop", top);
        frmPlayer& p = open();
        EXPECT_TRUE(QRect(p.pos(), p.size()).intersects(screen)) << left << "," << top;
        p.close();
    }
}

TEST_F(PlayerWindowTest, ClosingDuringAStoredPauseEndsTheStepSafely) {
    PointStore& s = session().points;
    s.reset(100);
    // A pause longer than any test: only the close can end it.
    s.write({"R", "", 0, "^PAUS 1000000 ", 0});
    s.write({"R", "", 1, "^LINE 0,0,10,10,12 ", 0});
    QPointer<frmPlayer> p = &open();
    QTimer::singleShot(100, p, [p] { p->close(); });
    // Were the close not to end it, the test would stand: past the test's
    // patience the pause is let go, and the test fails.
    bool held = false;
    QTimer patience;
    patience.setSingleShot(true);
    QObject::connect(&patience, &QTimer::timeout, [&held] {
        held = true;
        session().PlayerOpen = 0;
    });
    patience.start(testsupport::kPatienceMs);
    p->hscdatapos->setValue(1);
    patience.stop();
    EXPECT_FALSE(held) << "the closed player's pause held the program";
    EXPECT_TRUE(testsupport::waitFor([&] { return p.isNull(); }));
    EXPECT_EQ(session().PlayerOpen, 0);
    EXPECT_EQ(session().PlayBusy, kFalse);
    EXPECT_EQ(session().SeekBusy, kFalse);
}

TEST_F(PlayerWindowTest, ClosingDuringALongSeekEndsTheStepSafely) {
    PointStore& s = session().points;
    s.reset(3000);
    for (int i = 0; i < 3000; ++i) s.write({"R", "", i / 100.0, "^LINE 0,0,10,10,12 ", 0});
    QPointer<frmPlayer> p = &open();
    QTimer::singleShot(0, p, [p] { p->close(); }); // runs while the replay lets window events run
    p->hscdatapos->setValue(2999);
    EXPECT_TRUE(testsupport::waitFor([&] { return p.isNull(); }));
    EXPECT_EQ(session().PlayBusy, kFalse);
    EXPECT_EQ(session().SeekBusy, kFalse);
}

// Closing the player redraws the plot as the settings show it (here without
// channel 1); the step that was under way draws no more over it.
TEST_F(PlayerWindowTest, ClosingDuringASeekLeavesTheWholePlotAsRedrawn) {
    run("!PLOT ON");
    QString lines;
    for (int i = 0; i < 200; ++i) lines += QString("%1,%2\r").arg(i % 7).arg(i % 5);
    session().rawdatain.setText(lines);
    while (queue().contains('\r')) ProcessData();
    ASSERT_EQ(session().points.DatPointer, 400);
    Plot().showChannel[1] = false;
    redraw();
    const QImage whole = pages().drawPage->Image().copy();
    QPointer<frmPlayer> p = &open();
    QTimer::singleShot(0, p, [p] { p->close(); });
    p->hscdatapos->setValue(p->hscdatapos->maximum());
    EXPECT_TRUE(testsupport::waitFor([&] { return p.isNull(); }));
    settle();
    EXPECT_TRUE(pages().drawPage->Image() == whole);
}

// Closing redraws the whole plot over the replay, so a player opened later
// replays from the first record again, wherever the last one stopped.
TEST_F(PlayerWindowTest, APlayerOpenedAgainReplaysFromTheStart) {
    run("!PLOT ON");
    QString lines;
    for (int i = 0; i < 20; ++i) lines += QString("%1,%2\r").arg(i % 7).arg(i % 5);
    session().rawdatain.setText(lines);
    while (queue().contains('\r')) ProcessData();
    ASSERT_EQ(session().points.DatPointer, 40);
    frmPlayer* p = &open();
    p->hscdatapos->setValue(6);
    const QImage part = pages().drawPage->Image().copy();
    p->close();
    const QImage whole = pages().drawPage->Image().copy();
    ASSERT_FALSE(part == whole);

    for (int to : {6, 7}) {
        p = &open();
        p->hscdatapos->setValue(to);
        if (to == 6) EXPECT_TRUE(pages().drawPage->Image() == part);
        else EXPECT_FALSE(pages().drawPage->Image() == whole);
        p->close();
    }
}

// The wait after a step is measured from the step with the delay as it is
// now: a shorter delay set during a long wait ends it that much sooner.
TEST_F(PlayerWindowTest, ADelayChangedDuringTheWaitAppliesToIt) {
    storeRecords(50);
    frmPlayer& p = open();
    p.hscspeed->setValue(2000);
    p.cmdPlay->click();
    ASSERT_EQ(p.hscdatapos->value(), 1);
    ASSERT_GT(p.stepper.remainingTime(), 1000);
    p.hscspeed->setValue(0);
    EXPECT_LE(p.stepper.remainingTime(), 0);
    EXPECT_TRUE(testsupport::waitFor([&] { return p.hscdatapos->value() >= 2; }));
    p.hscspeed->setValue(2000);
    if (p.playing()) p.cmdPlay->click();
    p.hscspeed->setValue(10);
    EXPECT_FALSE(p.stepper.isActive());
}

// A far jump in a large plot shows how far the replay has come while the
// main window stays live, and ends on the page, the position and the record
// the same jump shows with nothing to show its progress on. A jump back
// made meanwhile, or the player closed meanwhile, ends it cleanly, no
// progress left shown: the page shows the newer position, or the whole plot.
TEST_F(PlayerWindowTest, AFarJumpShowsItsProgressWhileTheWindowStaysLive) {
    constexpr int kRecords = 50'000;
    run("!PNTS 50000");
    fillLargeStore(kRecords, 0.001);
    const PointStore& store = session().points;
    const QString file = testsupport::homeDir() + "/large.plt";
    ASSERT_TRUE(documents().SavePlot(file));
    ASSERT_TRUE(documents().OpenPlot(file));
    ASSERT_EQ(store.DatPointer, kRecords);

    struct Shown {
        QImage page;
        QString point, data;
        double last;
    };
    auto shown = [&](frmPlayer& p) {
        return Shown{pages().drawPage->Image().copy(), p.txtPoint->text(), p.txtData->text(),
                     session().playLastPos.toNumber()};
    };
    // Each jump goes on from a position a tenth of the way in. The same
    // jump first with no window to show its progress on:
    setEngineView(nullptr);
    frmPlayer* quiet = &open();
    quiet->hscdatapos->setValue(kRecords / 10);
    quiet->hscdatapos->setValue(kRecords);
    const Shown far = shown(*quiet);
    quiet->hscdatapos->setValue(kRecords / 3);
    const Shown back = shown(*quiet);
    quiet->close();
    const QImage whole = pages().drawPage->Image().copy();
    setEngineView(&main());
    ASSERT_EQ(far.last, kRecords - 1); // the last record's position

    enum class Meanwhile { Nothing, JumpBack, Close };
    for (const Meanwhile meanwhile : {Meanwhile::Nothing, Meanwhile::JumpBack, Meanwhile::Close}) {
        SCOPED_TRACE(int(meanwhile));
        QPointer<frmPlayer> p = &open();
        p->hscdatapos->setValue(kRecords / 10);
        QStringList labels;
        bool halfWay = false;
        qint64 widest = 0; // of the program's own time: a busy machine's is no part of it
        testsupport::OwnTime gap;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            widest = std::max(widest, gap.restart());
            auto* box = main().findChild<QProgressDialog*>("WorkProgress");
            if (!box || box->value() <= 0 || box->value() >= box->maximum()) return;
            labels << box->labelText();
            if (halfWay || box->value() < box->maximum() / 2) return;
            halfWay = true;
            if (meanwhile == Meanwhile::JumpBack) p->hscdatapos->setValue(kRecords / 3);
            if (meanwhile == Meanwhile::Close) p->close();
            gap.restart(); // the redraw at the close is no replay
        });
        ticker.start(0);
        gap.restart();
        p->hscdatapos->setValue(kRecords);
        ticker.stop();
        EXPECT_LT(widest, 250);
        EXPECT_TRUE(halfWay);
        EXPECT_TRUE(labels.contains("Playing Data")) << labels.join('|').toStdString();
        EXPECT_FALSE(main().findChild<QProgressDialog*>("WorkProgress")->isVisible());
        EXPECT_EQ(session().PlayBusy, kFalse);
        EXPECT_EQ(session().SeekBusy, kFalse);
        settle();
        if (meanwhile == Meanwhile::Close) {
            EXPECT_TRUE(p.isNull());
            EXPECT_TRUE(pages().drawPage->Image() == whole);
            continue;
        }
        ASSERT_FALSE(p.isNull());
        const Shown now = shown(*p);
        const Shown& expected = meanwhile == Meanwhile::JumpBack ? back : far;
        EXPECT_TRUE(now.page == expected.page);
        EXPECT_EQ(now.point, expected.point);
        EXPECT_EQ(now.data, expected.data);
        EXPECT_EQ(now.last, expected.last);
        p->close();
    }
}

// The hidden boxes take the last record replayed whenever window events run
// and when the jump ends, not every record on the way: a far jump in a large
// plot would spend most of its time on them.
TEST_F(PlayerWindowTest, AJumpFillsTheHiddenBoxesWithTheLastRecordAtEachTurn) {
    constexpr int kRecords = 1000;
    PointStore& s = session().points;
    s.reset(kRecords + 100);
    for (int i = 0; i < kRecords; ++i) s.write({"R", "", double(i), QString::number(i), 0});
    frmPlayer& p = open();
    int writes = 0, turns = 0;
    QObject::connect(p.txtData, &QLineEdit::textChanged, [&] { ++writes; });
    QObject::connect(p.txtPoint, &QLineEdit::textChanged, [&] { ++writes; });
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (!session().PlayBusy || p.txtPoint->text().isEmpty()) return;
        ++turns;
        // " (time)- n of count": record n - 1 is the last one replayed.
        const QString point = p.txtPoint->text();
        const int n = point.section(' ', -3, -3).toInt();
        EXPECT_EQ(point, QString(" (%1)- %2 of %3").arg(n - 1).arg(n).arg(kRecords));
        EXPECT_EQ(p.txtData->text(), QString::number(n - 1));
    });
    ticker.start(0);
    p.hscdatapos->setValue(kRecords - 1);
    ticker.stop();
    EXPECT_GT(turns, 0);
    EXPECT_LE(writes, 2 * (kRecords / 100 + 2));
    EXPECT_EQ(p.txtData->text(), QString::number(kRecords - 1));
    EXPECT_EQ(p.txtPoint->text(), QString(" (%1)- %2 of %2").arg(kRecords - 1).arg(kRecords));
}
