// A controller that sends a long burst right after the link opens, at the
// program's default settings: everything ends up in the data log, in order.
#include "RunningProgram.h"
#include "ThreadedGateway.h"
#include <QTemporaryDir>

namespace {

using e2e::dataLog;
using e2e::RunningProgram;
using e2e::writeMacro;

TEST(Burst, TcpBurstIsLoggedWholeAndInOrder) {
    constexpr int kLines = 200000;
    QByteArray stream;
    for (int i = 0; i < kLines; ++i)
        stream += QByteArray::number(i) + ',' + QByteArray::number(2 * i) + ',' + QByteArray::number(3 * i) + '\r';
    testsupport::ThreadedGateway gateway(stream);

    QTemporaryDir dir;
    const QString macro = dir.path() + "/burst.zmc";
    writeMacro(macro, QString("!NAMD burst.txt\n"
                              "!SAVD ON\n"
                              "!PLOT ON\n"
                              "!PORT TCP,127.0.0.1,%1\n"
                              "!CONN ON\n"
                              "ENDMAC\n")
                          .arg(gateway.port()));
    RunningProgram program({macro});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(testsupport::waitFor([&] { return gateway.connected(); }));
    gateway.go();

    const auto loggedLines = [] { return dataLog("burst.txt").count('\n'); };
    ASSERT_TRUE(testsupport::waitFor([&] { return loggedLines() >= kLines; }, 90000)) << loggedLines();
    const QStringList lines = dataLog("burst.txt").split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), kLines);
    for (int i = 0; i < kLines; ++i) {
        // The values are the last three fields, whatever stamp goes in front.
        const QStringList f = lines[i].split(',');
        ASSERT_GE(f.size(), 3);
        ASSERT_EQ(f.mid(f.size() - 3).join(','), QString("%1,%2,%3").arg(i).arg(2 * i).arg(3 * i)) << "line " << i;
    }
    EXPECT_EQ(program.process().state(), QProcess::Running);
}

} // namespace
