// The program killed while it writes a file over an older one: the older
// file must come through whole, and the next start must write the new one.
#include "RunningProgram.h"
#include "TestSupport.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <gtest/gtest.h>

namespace {

using e2e::documentsPath;

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The program started on `macro`; with `fileLimit`, the system kills it the
// moment a file it writes would pass that many bytes.
void start(QProcess& process, const QString& macro, rlim_t fileLimit = RLIM_INFINITY) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", testsupport::homeDir());
    env.insert("XDG_CONFIG_HOME", testsupport::configDir());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.setChildProcessModifier([fileLimit] {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        if (fileLimit == RLIM_INFINITY) return;
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = fileLimit;
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    process.start(VZ_EXE, {macro});
}

// A filled template killed halfway through its writing leaves the page filled
// before as it was; the next start fills the new page whole.
TEST(KilledWriteRun, AKillWhileATemplateIsFilledKeepsTheEarlierPage) {
    // Named for this run: the template lies beside the program, where a
    // second run of the suite in the same build would write and remove its own.
    const QString templateName = QStringLiteral("killed_fill_page_%1.txt").arg(QCoreApplication::applicationPid());
    const QString source = QFileInfo(VZ_EXE).absolutePath() + "/Macro/" + templateName;
    QByteArray page;
    for (int i = 0; i < 4000; ++i) page += "line " + QByteArray::number(i) + " of the page, value (PI)\\n";
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(page);
    }
    const QString target = documentsPath("Templates/page.txt");
    QDir().mkpath(QFileInfo(target).absolutePath());
    const QByteArray earlier = "the page filled before\r\n";
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    }
    QTemporaryDir dir;
    const QString macro = dir.path() + "/fill.zmc";
    e2e::writeMacro(macro, "!TMPL " + templateName + ",page.txt\nENDMAC\n");

    const QByteArray end = "line 3999 of the page, value 3.14159265358979\r\n\r\n";
    QByteArray kept, filled;
    {
        QProcess killed;
        start(killed, macro, 64 * 1024);
        const bool ended = killed.waitForFinished(testsupport::kPatienceMs);
        kept = bytesOf(target);
        EXPECT_TRUE(ended && killed.exitStatus() == QProcess::CrashExit) << "the program was not killed while it wrote";
    }
    {
        QProcess again;
        start(again, macro);
        testsupport::waitFor([&] { return bytesOf(target).endsWith(end); });
        filled = bytesOf(target);
        EXPECT_EQ(again.state(), QProcess::Running);
        again.kill();
        again.waitForFinished(testsupport::kPatienceMs);
    }
    QFile::remove(source);
    EXPECT_TRUE(kept == earlier) << kept.size() << " bytes: " << kept.left(60).constData();
    EXPECT_GT(filled.size(), 64 * 1024);
    EXPECT_TRUE(filled.startsWith("line 0 of the page, value 3.14159265358979\r\n")) << filled.left(60).constData();
    EXPECT_TRUE(filled.endsWith(end)) << filled.right(60).constData();
}

} // namespace
