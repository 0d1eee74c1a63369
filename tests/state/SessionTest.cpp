#include "ProgramFixture.h"
#include "windows/Forms.h"
#include "state/Session.h"
#include "windows/frmLog.h"

// The engine reaches the running state without any window.
TEST(SessionTest, StandsWithoutTheMainWindow) {
    Session& s = session();
    s.bracecheck = kTrue;
    s.addRaw("!A(ER)!B", kFalse);
    s.QueueBack("X");
    EXPECT_EQ(s.rawdatain.text(), QString("{!A}\r{!B}\r\r\n{X}\r\n"));
    EXPECT_FALSE(isMainFormLoaded());
}

// Text the program queues itself: as it stands, or in framed-line mode one
// pair of braces per line, a line continued by "(;)" joined to the next.
TEST(SessionTest, FramedFrontTextFramesEachLine) {
    const struct {
        QString text, plain, framed;
    } rows[] = {
        {"!A", "!A\r", "{!A}\r"},
        {"!A\r\n!B(ER)!C", "!A\r\n!B(ER)!C\r", "{!A}\r{!B(ER)!C}\r"},
        {"!POBJ b.C=!X(;)\r\n!Y\r\n!Z\r\n", "!POBJ b.C=!X(;)\r\n!Y\r\n!Z\r\n\r", "{!POBJ b.C=!X(ER)!Y}\r{!Z}\r"},
        {"", "\r", "\r"},
    };
    for (const auto& row : rows) {
        for (const Flag mode : {kFalse, kTrue}) {
            resetSession();
            session().bracecheck = mode;
            session().rawdatain.setText("W\r");
            session().QueueFrontFramed(row.text);
            EXPECT_EQ(session().rawdatain.text(), (mode ? row.framed : row.plain) + "W\r") << row.text.toStdString();
        }
    }
    resetSession();
}

// Fresh start values come back, and what holds on to the state keeps
// reaching the live one.
TEST(SessionTest, ResetKeepsReferencesAndRestoresStartValues) {
    Session& s = session();
    InputQueue& queue = s.rawdatain;
    s.grabText = "caught";
    s.lenBinary = 4;
    s.points.DatPointer = 7;
    queue.setText("pending\r");
    resetSession();
    EXPECT_EQ(&queue, &session().rawdatain);
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_EQ(session().grabText.read(), QString("?"));
    EXPECT_EQ(session().lenBinary, 1);
    EXPECT_EQ(session().points.DatPointer, 0);
    EXPECT_EQ(session().StartUpMacT, QString("startup.zmc"));
}

class SessionWindowTest : public ProgramFixture {};

// The session reports through the main window while it stands and through
// the quiet view once it is gone: a report never reaches a window torn down,
// nor builds one again.
TEST_F(SessionWindowTest, ReportsReachTheMainWindowOnlyWhileItStands) {
    start();
    pump().Timer3.stop();
    EXPECT_EQ(&engineView(), static_cast<EngineView*>(&main()));
    session().rawdatain.setText("pending\r");
    session().discardQueue("Test");
    EXPECT_TRUE(LogForm().entries().contains("Test: queue emptied, 8 characters discarded"));
    unloadAllForms();
    session().rawdatain.setText("pending\r");
    session().discardQueue("Test");
    EXPECT_TRUE(session().rawdatain.isEmpty());
    EXPECT_FALSE(isMainFormLoaded());
}
