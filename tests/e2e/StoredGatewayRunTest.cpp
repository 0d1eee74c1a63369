/*
 * Stores a TCP link and its password in the settings, starts the real program with a macro that
 * connects, and plays the other end with a Gateway. The first bytes the gateway gets must be the
 * password. A data line and a log command sent back show that the link carries data. After the
 * program is killed, its standard output and error, and every file under the test's home except
 * the settings store, are searched for the password.
 */
#include "RunningProgram.h"
#include "TestSupport.h"
#include "links/Gateway.h"
#include "platform/SettingsStore.h"
#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The real program started on a stored TCP link: the stored gateway gets the
// stored password before anything else, and the password shows up nowhere
// the program writes, but in the settings store itself.
TEST(StoredGateway, StoredPasswordGoesFirstAndNowhereElse) {
    const QByteArray password = "Stored-Pw 9";
    Gateway gateway;
    const QString app = appSettingsName();
    saveSetting(app, "Settings", "SER_TCP", "TCP");
    saveSetting(app, "Settings", "IP", "127.0.0.1");
    saveSetting(app, "Settings", "Portnum", QString::number(gateway.port()));
    saveSecretSetting(app, "Settings", "PSWD", QString::fromLatin1(password));
    QTemporaryDir dir;
    const QString macro = dir.path() + "/conn.zmc";
    e2e::writeMacro(macro, "!CONN ON\n!SAVD ON\n!PLOT ON\nENDMAC\n");

    e2e::RunningProgram program({macro});
    ASSERT_TRUE(program.started());
    // The wait is only for as many bytes as the password has, so the prefix check below sees its
    // whole length.
    ASSERT_TRUE(testsupport::waitFor([&] { return gateway.received().size() >= password.size(); }))
        << gateway.received().toStdString();
    EXPECT_TRUE(gateway.received().startsWith(password)) << gateway.received().toStdString();
    ASSERT_TRUE(gateway.send("1,2,3\r!LOGD linked\r"));
    EXPECT_TRUE(testsupport::waitFor([] { return e2e::dataLog("SDat.txt").contains("linked"); }));

    program.process().kill();
    program.process().waitForFinished(testsupport::kPatienceMs);
    const QByteArray output = program.process().readAllStandardOutput() + program.process().readAllStandardError();
    EXPECT_FALSE(output.contains(password)) << output.toStdString();
    const QString store = settingsFilePath(app);
    // Hidden entries and subfolders are walked too, so files in dot folders are searched as well.
    QDirIterator files(testsupport::homeDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path == store) continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_FALSE(f.readAll().contains(password)) << path.toStdString();
    }
}

} // namespace
