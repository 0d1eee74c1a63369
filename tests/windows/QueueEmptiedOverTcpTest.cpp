// The program started as its start procedure does, linked over TCP to a
// gateway on 127.0.0.1, while the input queue is emptied in the middle of a
// received line: by "Clear Queue", or by the queue guard when the queue
// outgrew its size with DTR flow control in use and plotting off.
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "commands/MenuTree.h"
#include "links/Gateway.h"
#include "windows/frmLog.h"
#include "windows/frmOptions.h"
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>

namespace {

using testsupport::waitFor;

class QueueEmptiedOverTcp : public ProgramFixture {
protected:
    // The line's tail arrives after the queue was emptied; alone it would
    // read as a value of its own. It is dropped, and the log window says
    // what the emptying discarded and what was dropped of the line.
    void tailIsDroppedAndReported(Gateway& gateway, const QByteArray& tail, const QString& discarded) {
        ASSERT_TRUE(gateway.send(tail + "\r!AMAX 99\r"));
        ASSERT_TRUE(waitFor([&] { return Plot().AMax.toNumber() == 99; }));
        EXPECT_EQ(G().chan.AinVal[0].toText(), "?");
        EXPECT_EQ(session().points.DatPointer, 0);
        const QString listed = LogForm().entries().join('|');
        EXPECT_TRUE(listed.contains(discarded)) << listed.toStdString();
        EXPECT_TRUE(listed.contains("Rest of a line without ASCII 13 dropped, 2 characters")) << listed.toStdString();
        main().mnuConnect_Click();
    }
};

using ClearQueueOverTcp = QueueEmptiedOverTcp;

TEST_F(ClearQueueOverTcp, ChosenMidLineDropsTheRestOfThatLineAndSaysSo) {
    start();
    Gateway gateway;
    ASSERT_TRUE(linkTo(gateway.port()));
    ASSERT_TRUE(gateway.send("!PLOT ON\r"));
    ASSERT_TRUE(waitFor([&] { return session().rawdatain.isEmpty() && main().mnuPlotData->isChecked(); }));

    ASSERT_TRUE(gateway.send("12.5,3"));
    ASSERT_TRUE(waitFor([&] { return session().rawdatain.indexOf(u"12.5,3") >= 0; }));
    menuItem("mnuClearQue")->trigger();
    EXPECT_TRUE(session().rawdatain.isEmpty());
    tailIsDroppedAndReported(gateway, ".7", "Clear Queue: queue emptied, 6 characters discarded");
}

using QueueGuardOverTcp = QueueEmptiedOverTcp;

TEST_F(QueueGuardOverTcp, DiscardMidLineDropsTheRestOfThatLineAndSaysSo) {
    start();
    // A greeting would share the small queue with the line and go with it.
    Gateway gateway(Gateway::OnFirstData::Silent);
    ASSERT_TRUE(linkTo(gateway.port()));
    // The start-up macro's call waits in the queue until the pump takes it.
    ASSERT_TRUE(waitFor([&] { return session().rawdatain.isEmpty(); }));
    OptionsForm().txtBuffer->setText("10");
    OptionsForm().chkDTR->setChecked(true);
    ASSERT_FALSE(main().mnuPlotData->isChecked());

    // A line longer than the queue size, still without its line end.
    ASSERT_TRUE(gateway.send("1,2,3,4,5,6,12"));
    ASSERT_TRUE(waitFor([&] { return LogForm().entries().join('|').contains("Queue over size"); }));
    EXPECT_TRUE(session().rawdatain.isEmpty());
    main().mnuPlotData->setChecked(true);
    tailIsDroppedAndReported(gateway, ".5", "Queue over size, 14 characters discarded");
}

} // namespace
