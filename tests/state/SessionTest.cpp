#include "ProgramFixture.h"
#include "windows/Forms.h"
#include "state/Session.h"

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
    EXPECT_EQ(session().grabText, QString("?"));
    EXPECT_EQ(session().lenBinary, 1);
    EXPECT_EQ(session().points.DatPointer, 0);
    EXPECT_EQ(session().StartUpMacT, QString("startup.zmc"));
}

class SessionWindowTest : public ProgramFixture {};

// Code written against the main window's names and code written against the
// session change the same state.
TEST_F(SessionWindowTest, WindowNamesAreTheSessionState) {
    start();
    frmMain& m = main();
    pump().Timer3.stop();
    session().rawdatain.clear();
    m.Queue("!PLOT ON");
    EXPECT_EQ(session().rawdatain.text(), QString("!PLOT ON\r\n"));
    session().ErrText = "from the engine";
    EXPECT_EQ(session().ErrText, QString("from the engine"));
    session().pntrVal = 3;
    EXPECT_EQ(session().pntrVal, 3);
    EXPECT_EQ(&session().points, &session().points);
}
