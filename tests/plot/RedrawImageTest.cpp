// A small stored plot redrawn at another span must give the very pixels it
// gave when the fixture images were made: channel traces, a digital line and
// stored drawings, on a linear and on a logarithmic axis.
#include "PlotFixture.h"
#include "interpreter/ProcessData.h"
#include "state/QueueText.h"
#include "state/Settings.h"
#include <QFile>

namespace {

class RedrawImageTest : public PlotFixture {
protected:
    void SetUp() override {
        PlotFixture::SetUp();
        main().mnuPlotData->setChecked(true);
        settings().mnuDigital.set(true);
        settings().mnuSquareDig.set(true);
    }

    void run(const QString& text) {
        session().rawdatain.append(text);
        for (int calls = 0; calls < 1000 && firstLineEnd(session().rawdatain.view()) >= 0; ++calls) ProcessData();
    }

    // Three channels every 3 s, digital bits every 9 s, a drawing on the way.
    void feedPlot(double scale) {
        for (int step = 0; step < 30; ++step) {
            clock_.advance(3);
            QStringList values;
            for (int ch = 0; ch < 3; ++ch) values << QString::number(scale * (10 + 35 * ch + (step * 7 + ch * 5) % 23) / 100.0);
            run(values.join(',') + "\r");
            if (step % 3 == 0) run("%" + QString::number(step / 3 % 2) + QString::number(step / 6 % 2) + "\r");
            if (step == 10) run("^LINE 20,30,70,120,&H00C000\r");
            if (step == 15) run("!RECT 40,40,60,90,&HC000C0\r");
        }
    }

    // The page against the fixture image; a missing image is written (and
    // the test fails, so that a new fixture is looked at before it is kept).
    void expectImage(const QString& name) {
        const QString path = QStringLiteral(VZ_SOURCE_DIR "/tests/fixtures/redraw/") + name + ".png";
        const QImage now = image().convertToFormat(QImage::Format_RGB32);
        QImage kept;
        if (!QFile::exists(path)) {
            now.save(path);
            FAIL() << "fixture written: " << path.toStdString();
        }
        ASSERT_TRUE(kept.load(path));
        EXPECT_EQ(kept.convertToFormat(QImage::Format_RGB32), now) << name.toStdString();
    }
};

TEST_F(RedrawImageTest, LinearAxisAtANarrowerSpan) {
    feedPlot(100);
    Plot().TMin = 10;
    Plot().TMax = 80;
    redraw();
    expectImage("linear");
}

TEST_F(RedrawImageTest, LogarithmicAxis) {
    Plot().AMin = 0.1;
    Plot().AMax = 1000;
    settings().mnuLogY.set(true);
    ResetPlot();
    feedPlot(1000);
    Plot().TMax = 100;
    redraw();
    expectImage("log");
}

} // namespace
