// A whole plot drawn again from a large store, however the person starts it:
// the window stays live and the main window shows how far the drawing has
// come, as it does while a plot file is read.
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "core/PlotState.h"
#include "plot/Page.h"
#include "plot/PlotEngine.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "windows/frmPlayer.h"
#include <QImage>
#include <QProgressDialog>
#include <QTimer>
#include <functional>

namespace {

class LongRedrawTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        start();
        holdTimers();
    }

    // A store of that many channel records, a step apart, on a span of 250.
    void fillDrawnStore(int records, double step) {
        run(QStringLiteral("!PNTS %1").arg(records));
        run("!TMAX 250");
        fillLargeStore(records, step);
        session().points.DatPointer = records;
    }
};

TEST_F(LongRedrawTest, AWholeRedrawOfALargeStoreShowsItsProgressWhileTheWindowStaysLive) {
    // Enough records drawn that even a fast machine lets events run during
    // the drawing: a store of the largest sizes takes seconds.
    constexpr int kRecords = 1'000'000;
    fillDrawnStore(kRecords, 0.0002);

    struct Case {
        const char* name;
        std::function<void()> before; // brings the program to the person's step
        std::function<void()> start;  // the step that draws the whole plot again
    };
    const Case cases[] = {
        {"the player closed", [] { showDataPlayer(); }, [] { dataPlayer()->close(); }},
        {"the window resized", [] {},
         [this] {
             const unsigned passes = redrawPasses();
             main().resize(main().size() + QSize(40, 30));
             testsupport::waitFor([&] { return redrawPasses() > passes; });
         }},
        {"the scale changed", [] {}, [this] { run("!AMAX 300"); }},
        {"a channel hidden", [] {}, [this] { run("!AMSK 1101111111"); }},
        {"the plot refreshed", [] {}, [this] { run("!REFR"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        const unsigned passes = redrawPasses();
        QStringList labels;
        // The longest the window waits while the drawing runs; what the
        // person's step does before it starts (the player saves where it
        // was) is no part of it, nor is the time a busy machine keeps the
        // program from running.
        qint64 widest = 0;
        bool wasDrawing = false;
        testsupport::OwnTime gap;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const bool drawing = Plot().redrawDepth > 0;
            if (drawing && wasDrawing) widest = std::max(widest, gap.elapsed());
            wasDrawing = drawing;
            gap.restart();
            auto* box = main().findChild<QProgressDialog*>("WorkProgress");
            if (box && box->value() > 0 && box->value() < box->maximum()) labels << box->labelText();
        });
        ticker.start(0);
        gap.restart();
        c.start();
        ticker.stop();
        EXPECT_GT(redrawPasses(), passes);
        EXPECT_LT(widest, 250);
        EXPECT_TRUE(labels.contains("Refreshing")) << labels.join('|').toStdString();
        auto* box = main().findChild<QProgressDialog*>("WorkProgress");
        EXPECT_TRUE(!box || !box->isVisible());
        // What is drawn is what the same redraw draws with nothing to show
        // its progress on.
        const QImage drawn = pages().drawPage->Image().copy();
        setEngineView(nullptr);
        redraw();
        setEngineView(&main());
        EXPECT_TRUE(pages().drawPage->Image() == drawn);
    }
}

TEST_F(LongRedrawTest, ASpanSetByAnInstructionDrawsALargeStoreOnce) {
    constexpr int kRecords = 200'000;
    fillDrawnStore(kRecords, 0.001);
    // Each sets the span through the span lists' own command as well.
    for (const char* line : {"!TMAX 120", "!XMAX 06:32:00", "!SPAN 20,200"}) {
        SCOPED_TRACE(line);
        const unsigned passes = redrawPasses();
        run(line);
        EXPECT_EQ(redrawPasses() - passes, 1u);
        // The pixels are those a further whole redraw gives.
        const QImage drawn = pages().drawPage->Image().copy();
        redraw();
        EXPECT_TRUE(pages().drawPage->Image() == drawn);
    }
}

} // namespace
