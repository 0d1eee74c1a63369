#include "InterpreterFixture.h"
#include "state/EngineView.h"
#include "state/Settings.h"

namespace {

// Stands in for the main window: what the data lines show arrives here and
// nowhere else.
class RecordingView : public EngineView {
public:
    QStringList seen;
    void logEntry(const QString& text) override { seen << "log " + text; }
    void channelValueArrived(int ch) override { seen << QString("channel %1").arg(ch); }
    void messageListed(const QString& entry, bool bringUp) override {
        seen << "message " + entry + (bringUp ? " up" : "");
    }
    void dataValueSet(std::size_t slot, const QString& text) override { seen << QString("value %1 %2").arg(slot).arg(text); }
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

} // namespace
