// A program that "!APPE" starts gets the standard streams and nothing more of
// this program's: no socket of its own that the started one could write to.
#include "RunningProgram.h"
#include "TestSupport.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(StartedProgramRun, InheritsNoSocketOfTheProgram) {
    QTemporaryDir dir;
    const QString listed = dir.path() + "/fds.txt";
    const QString macro = dir.path() + "/start.zmc";
    // Written aside and moved into place whole, so it is never read half written.
    e2e::writeMacro(macro, "!APPE /bin/sh -c \"ls -l /proc/self/fd > '" + listed + ".part' && mv '" + listed + ".part' '" +
                               listed + "'\"\nENDMAC\n");
    // The question "ALLOW THE APPLICATION TO BE STARTED?" answered Yes.
    e2e::RunningProgram program({macro}, {"VZ_SCRIPTED_ANSWERS=Yes"});
    ASSERT_TRUE(program.started());
    QString fds;
    ASSERT_TRUE(testsupport::waitFor([&] {
        QFile f(listed);
        if (f.open(QIODevice::ReadOnly)) fds = QString::fromUtf8(f.readAll());
        return !fds.isEmpty();
    }));
    // Beyond the standard streams, which the test's own runner may have made sockets.
    for (const QString& line : fds.split('\n')) {
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        const qsizetype arrow = words.indexOf("->");
        if (arrow < 1 || words.at(arrow - 1).toInt() <= 2) continue;
        EXPECT_FALSE(words.value(arrow + 1).startsWith("socket:")) << line.toStdString();
    }
}

} // namespace
