// The program started with a macro on its command line that creates one
// object of every kind: after the first layout each lies where its line put it.
#include "ProgramFixture.h"
#include "core/ObjectTable.h"
#include "interpreter/ProcessData.h"
#include "objects_runtime/ObjectControls.h"
#include "plot/Page.h"
#include "plot/PageView.h"
#include "shared/Units.h"
#include "state/QueueText.h"
#include "windows/frmLog.h"
#include <QFile>
#include <QTemporaryDir>

namespace {

using KindsEndToEnd = ProgramFixture;

TEST_F(KindsEndToEnd, EveryKindLiesInItsPercentRectangle) {
    // Each line gives left, top counted from the bottom, width and height, all in percent of the
    // object area, for one of the twelve kinds.
    const QStringList lines = {
        "OTEXT.t=2,98,20,4",      "OSTEXT.s=25,98,20,10",   "OLABEL.l=50,98,10,3",  "OBANNER.b=62,98,30,5",
        "OVSLIDER.v=2,80,3,15",   "OHSLIDER.h=10,80,20,5",  "OMETER.m=35,80,20,20", "OGAUGE.g=60,80,8,30",
        "OHBAR.hb=2,50,30,3",     "OVBAR.vb=40,50,3,15",    "OIMAGE.i=70,40,10,15", "OIMGBUT.ib=85,40,10,15"};
    QTemporaryDir dir;
    const QString macro = dir.path() + "/kinds.zmc";
    QFile f(macro);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The lines are written as !POBJ commands ended by CR LF, with ENDMAC closing the macro.
    for (const QString& line : lines) f.write(("!POBJ " + line + "\r\n").toUtf8());
    f.write("ENDMAC\r\n");
    f.close();

    start(macro);
    // holdTimers keeps the timers from firing, so the start-up tick is run by hand. The queue is
    // then drained through ProcessData until no complete line is left, stopping after 5000 calls.
    holdTimers();
    main().Timer5_Timer(); // the start-up action
    for (int calls = 0; calls < 5000 && firstLineEnd(session().rawdatain.view()) >= 0; ++calls) ProcessData();
    ASSERT_EQ(objectTable().ObjCount, lines.size()) << LogForm().entries().join('|').toStdString();
    // formResize lays the controls out over the area's current size before their geometry is read.
    main().formResize();

    const QSize area = main().PicBackView->size();
    for (int i = 1; i <= objectTable().ObjCount; ++i) {
        const QStringList f = lines[i - 1].section('=', 1).split(',');
        const double x = f[0].toDouble(), y = f[1].toDouble(), w = f[2].toDouble(), h = f[3].toDouble();
        const QRect g = controlWidget(objectAt(i).Ctl.data())->geometry();
        const std::string name = lines[i - 1].toStdString();
        EXPECT_EQ(objectAt(i).OType, "POBJ:" + lines[i - 1].section('.', 0, 0)) << name;
        EXPECT_NEAR(g.left(), area.width() * x / 100, 1.5) << name;
        // Top converts from the bottom: y 98 puts a control 2 % of the height down. The 1.5-pixel
        // margin allows for rounding.
        EXPECT_NEAR(g.top(), area.height() * (100 - y) / 100, 1.5) << name;
        EXPECT_NEAR(g.width(), area.width() * w / 100, 1.5) << name;
        EXPECT_NEAR(g.height(), area.height() * h / 100, 1.5) << name;
    }
}

} // namespace
