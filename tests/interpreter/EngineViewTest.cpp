#include "InterpreterFixture.h"
#include "state/EngineView.h"
#include "state/Settings.h"
#include "TestSupport.h"
#include "state/Session.h"
#include <QElapsedTimer>

namespace {

// Stands in for the main window: what the data lines show arrives here and
// nowhere else.
class RecordingView : public EngineView {
public:
    QStringList seen;
    void logEntry(const QString& text) override { seen << "log " + text; }
    void channelValueArrived(int ch) override { seen << QString("channel %1").arg(ch); }
    void messageListed(const KeptText& entry, bool bringUp) override {
        seen << "message " + entry.text + (bringUp ? " up" : "");
    }
    void dataValueSet(std::size_t slot, const OriginText& text) override {
        seen << QString("value %1 %2").arg(slot).arg(text.text);
    }
    void pointsUsed(int points) override { bars << QString("points %1").arg(points); }
    void queueWaiting(int waiting, bool full) override { bars << QString("queue %1%2").arg(waiting).arg(full ? " full" : ""); }
    QStringList bars;
};

class EngineViewTest : public InterpreterFixture {
protected:
    void TearDown() override {
        setEngineView(&main());
        InterpreterFixture::TearDown();
    }
    RecordingView view_;
};

TEST_F(EngineViewTest, DataLinesShowThroughTheView) {
    settings().mnuPlotData.set(true);
    settings().mnuTimeStamp.set(false);
    settings().chkAnalog.set(true);
    setEngineView(&view_);
    feed("1,2,3,4,5,6,7,8,9,10,11\r");
    feed("Oven hot\r");
    feed("!SETD 12,40\r");
    EXPECT_TRUE(view_.seen.contains("log 1,2,3,4,5,6,7,8,9,10,11")) << view_.seen.join('|').toStdString();
    EXPECT_TRUE(view_.seen.contains("channel 10")) << view_.seen.join('|').toStdString();
    EXPECT_TRUE(view_.seen.contains("message Oven hot up")) << view_.seen.join('|').toStdString();
    EXPECT_TRUE(view_.seen.contains("value 12 40")) << view_.seen.join('|').toStdString();
}

// Each line below is a batch of its own, as a controller sending line by line
// brings them: the bars change no more often than anyone could follow, and
// once the lines stop they show the queue and the store as they are.
TEST_F(EngineViewTest, BarsFollowAtMostFortyTimesASecondAndComeToRestOnWhatIsThere) {
    settings().mnuPlotData.set(true);
    setEngineView(&view_);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 40; ++i) feed(QString("%1,2\r").arg(i));
    const qint64 elapsed = clock.elapsed();
    const qsizetype shown = view_.bars.count() / 2; // the points and the queue each time
    EXPECT_LE(shown, elapsed / 25 + 2) << view_.bars.join('|').toStdString();
    view_.bars.clear();
    ASSERT_TRUE(testsupport::waitFor([&] { return !view_.bars.isEmpty(); }));
    EXPECT_EQ(view_.bars, QStringList({QString("points %1").arg(session().points.DatPointer), "queue 0"}));
}

} // namespace
