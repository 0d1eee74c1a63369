// The program started with a macro that makes a button and unlocks the
// objects: the button dragged by the mouse and dropped elsewhere on the area
// lies there, and its record says so.
#include "ProgramFixture.h"
#include "core/Globals.h"
#include "core/ObjectTable.h"
#include "interpreter/ProcessData.h"
#include "objects/ObjectDrops.h"
#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/ObjectDrag.h"
#include "plot/Page.h"
#include "plot/PageView.h"
#include "state/QueueText.h"
#include "windows/frmLog.h"
#include <QCoreApplication>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>

namespace {

using DragDropEndToEnd = ProgramFixture;

TEST_F(DragDropEndToEnd, ADraggedButtonIsWhereItsMembersSay) {
    QTemporaryDir dir;
    const QString macro = dir.path() + "/drag.zmc";
    QFile f(macro);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("!NAMD drag.txt\r\n!POBJ OBUTTON.b1=10,90\r\n!POBJ unlock\r\nENDMAC\r\n");
    f.close();

    start(macro);
    holdTimers();
    const auto drain = [&] {
        for (int calls = 0; calls < 5000 && firstLineEnd(session().rawdatain.view()) >= 0; ++calls) ProcessData();
    };
    main().Timer5_Timer(); // the start-up action
    drain();
    ASSERT_EQ(objectTable().ObjCount, 1) << LogForm().entries().join('|').toStdString();

    // The mouse starts the drag; the drop lands at 40.6 %, 30.2 % of the area.
    QWidget* b1 = controlWidget(objectAt(1).Ctl);
    std::unique_ptr<QMimeData> carried;
    setDragRunner([&](QWidget*, std::unique_ptr<QMimeData> data) { carried = std::move(data); });
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), b1->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 40), b1->mapToGlobal(QPointF(40, 40)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(b1, &press);
    QCoreApplication::sendEvent(b1, &move);
    setDragRunner(nullptr);
    ASSERT_TRUE(carried);
    PicBack_DragDrop(*carried, 40.6f, 30.2f);

    // Left, and top counted from the bottom as the object language counts it.
    const ObjRec& r = objectAt(1);
    EXPECT_EQ(QString("%1,%2").arg(r.Left).arg(100 - r.Top), "40,70");
    EXPECT_TRUE(session().rawdatain.isEmpty());
    session().rawdatain.append(QString("!LOGD (b1.L),(b1.T)\r\n"));
    drain();
    QFile log(G().DataPath + "drag.txt");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    EXPECT_TRUE(log.readAll().contains("40,70"));
    main().formResize();
    const QSize area = main().PicBackView->size();
    EXPECT_NEAR(b1->x(), area.width() * 0.40, 1.5);
    EXPECT_NEAR(b1->y(), area.height() * 0.30, 1.5);
}

} // namespace
