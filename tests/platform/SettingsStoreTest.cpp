#include "TestSupport.h"
#include "platform/SettingsStore.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kApp = appSettingsName();

QString fileText(const QString& app) {
    QFile f(settingsFilePath(app));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void writeFile(const QString& app, const QByteArray& text) {
    QDir().mkpath(testsupport::configDir());
    QFile f(settingsFilePath(app));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

TEST(SettingsStore, NamesAreTheProgramsOwn) {
    EXPECT_EQ(appSettingsName(), "Halvento Vivi Zaze-92");
    EXPECT_EQ(exeSettingsName(), "HalventoViviZaze");
    EXPECT_EQ(settingsFilePath(kApp), testsupport::configDir() + "/Halvento Vivi Zaze-92.ini");
}

TEST(SettingsStore, WriteReachesTheDiskAndReadsBack) {
    EXPECT_EQ(getSetting(kApp, "Settings", "MainLeft", "1000"), "1000");
    ASSERT_TRUE(saveSetting(kApp, "Settings", "MainLeft", "2500"));
    EXPECT_TRUE(fileText(kApp).contains("MainLeft=2500"));
    EXPECT_EQ(getSetting(kApp, "Settings", "MainLeft", "1000"), "2500");
    EXPECT_EQ(getSetting(exeSettingsName(), "Settings", "MainLeft", "x"), "x");
}

TEST(SettingsStore, KeysAndSectionsMatchWithoutRegardToCase) {
    ASSERT_TRUE(saveSetting(kApp, "Settings", "RTS_On", "1"));
    EXPECT_EQ(getSetting(kApp, "settings", "RTS_on"), "1");
    ASSERT_TRUE(saveSetting(kApp, "SETTINGS", "rts_ON", "0"));
    EXPECT_EQ(getSetting(kApp, "Settings", "RTS_On"), "0");
    EXPECT_EQ(settingKeys(kApp, "Settings"), QStringList{"RTS_On"});
    ASSERT_TRUE(deleteSetting(kApp, "settings", "rts_on"));
    EXPECT_EQ(getSetting(kApp, "Settings", "RTS_On", "gone"), "gone");
}

TEST(SettingsStore, OddNamesAndValuesRoundTrip) {
    const QStringList names{"Main Left", "a/b", "a\\b", "50%", "%2F", "x=y", "semi;colon", "[brackets]",
                            "#hash", "General", "Größe", " lead", "@Variant(1)"};
    const QStringList values{"9600,N,8,1", " padded ", "\"quoted\"", "a;b", "@Variant(x)", "line\nbreak",
                             "C:\\Macros\\start.zmc", "", "ü€", "=", "#", "a,b,c", "%41"};
    for (int i = 0; i < names.size(); ++i) ASSERT_TRUE(saveSetting(kApp, names[i], names[i], values[i]));
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(getSetting(kApp, names[i], names[i], "missing"), values[i]) << names[i].toStdString();
        EXPECT_EQ(settingKeys(kApp, names[i]), QStringList{names[i]}) << names[i].toStdString();
    }
}

TEST(SettingsStore, DeletesKeySectionOrEverything) {
    saveSetting(kApp, "One", "a", "1");
    saveSetting(kApp, "One", "b", "2");
    saveSetting(kApp, "Two", "c", "3");
    ASSERT_TRUE(deleteSetting(kApp, "One", "a"));
    EXPECT_EQ(settingKeys(kApp, "One"), QStringList{"b"});
    ASSERT_TRUE(deleteSetting(kApp, "one"));
    EXPECT_TRUE(settingKeys(kApp, "One").isEmpty());
    EXPECT_EQ(getSetting(kApp, "Two", "c"), "3");
    ASSERT_TRUE(deleteSetting(kApp, QString()));
    EXPECT_EQ(getSetting(kApp, "Two", "c", "none"), "none");
}

TEST(SettingsStore, EachConfigurationFolderHasItsOwnSettings) {
    ASSERT_TRUE(saveSetting(kApp, "Settings", "Port", "COM 3"));
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir other;
    qputenv("XDG_CONFIG_HOME", other.path().toUtf8());
    EXPECT_EQ(getSetting(kApp, "Settings", "Port", "none"), "none");
    ASSERT_TRUE(saveSetting(kApp, "Settings", "Port", "COM 9"));
    qputenv("XDG_CONFIG_HOME", before);
    EXPECT_EQ(getSetting(kApp, "Settings", "Port"), "COM 3");
}

TEST(SettingsStore, APassWritesWhatItSetOnceItCommits) {
    ASSERT_TRUE(saveSetting(kApp, "Other", "x", "1"));
    const QString before = fileText(kApp);
    SettingsFile pass(kApp);
    pass.setValue("Run", "Speed", "1");
    pass.setValue("RUN", "speed", "2");
    pass.setValue("Run", "Note", "hi");
    EXPECT_EQ(pass.value("run", "SPEED"), "2");
    EXPECT_EQ(pass.value("Other", "x"), "1");
    EXPECT_EQ(fileText(kApp), before);
    EXPECT_EQ(getSetting(kApp, "Run", "Speed", "none"), "none");
    ASSERT_TRUE(pass.commit());
    EXPECT_EQ(getSetting(kApp, "Run", "Speed"), "2");
    EXPECT_EQ(settingKeys(kApp, "Run"), (QStringList{"Note", "Speed"}));
    EXPECT_EQ(getSetting(kApp, "Other", "x"), "1");

    // A pass that ends without committing leaves the file alone.
    const QString committed = fileText(kApp);
    {
        SettingsFile dropped(kApp);
        dropped.setValue("Run", "Speed", "3");
    }
    EXPECT_EQ(fileText(kApp), committed);
    EXPECT_EQ(getSetting(kApp, "Run", "Speed"), "2");
}

TEST(SettingsStore, AFailedWriteKeepsTheOldFileWholeAndReadsAsBefore) {
    ASSERT_TRUE(saveSetting(kApp, "Settings", "Parity", "2"));
    ASSERT_TRUE(saveSetting(kApp, "Settings", "Port", "COM 3"));
    const QString before = fileText(kApp);
    {
        const testsupport::NoNewFiles unwritable;
        SettingsFile pass(kApp);
        pass.setValue("Settings", "Port", "COM 9");
        pass.setValue("New", "k", "v");
        EXPECT_FALSE(pass.commit());
        EXPECT_FALSE(saveSetting(kApp, "Settings", "Baud", "7"));
    }
    EXPECT_EQ(fileText(kApp), before);
    EXPECT_EQ(getSetting(kApp, "Settings", "Port"), "COM 3");
    EXPECT_EQ(getSetting(kApp, "New", "k", "none"), "none");
    EXPECT_EQ(getSetting(kApp, "Settings", "Baud", "none"), "none");
    // Nothing of the failed writes comes back with the next one.
    ASSERT_TRUE(saveSetting(kApp, "Settings", "Parity", "1"));
    const QString after = fileText(kApp);
    EXPECT_TRUE(after.contains("Port=COM 3")) << after.toStdString();
    EXPECT_FALSE(after.contains("COM 9") || after.contains("[New]") || after.contains("Baud")) << after.toStdString();
}

TEST(SettingsStore, ABatchWritesOnceWhenItEnds) {
    {
        const SettingsBatch batch(kApp);
        ASSERT_TRUE(saveSetting(kApp, "Settings", "MainLeft", "1"));
        {
            const SettingsBatch inner(kApp);
            ASSERT_TRUE(saveSetting(kApp, "settings", "Port", "COM 2"));
        }
        ASSERT_TRUE(saveSetting(exeSettingsName(), "Run", "a", "1"));
        EXPECT_EQ(getSetting(kApp, "Settings", "MainLeft"), "1");
        EXPECT_FALSE(QFile::exists(settingsFilePath(kApp)));
        EXPECT_EQ(getSetting(exeSettingsName(), "Run", "a"), "1");
    }
    EXPECT_TRUE(fileText(kApp).contains("MainLeft=1"));
    EXPECT_EQ(getSetting(kApp, "Settings", "Port"), "COM 2");
}

TEST(SettingsStore, AFileChangedByAnotherWriterIsReadAgain) {
    ASSERT_TRUE(saveSetting(kApp, "Settings", "Port", "COM 3"));
    EXPECT_EQ(getSetting(kApp, "Settings", "Port"), "COM 3");
    writeFile(kApp, "[settings]\nport=COM 12\n[Extra]\nk=v\n");
    EXPECT_EQ(getSetting(kApp, "Settings", "Port"), "COM 12");
    EXPECT_EQ(getSetting(kApp, "extra", "K"), "v");
    QFile::remove(settingsFilePath(kApp));
    EXPECT_EQ(getSetting(kApp, "Settings", "Port", "none"), "none");
}

// Sections found by their headers alone, as QSettings reads them.
TEST(SettingsStore, HandWrittenSectionsAreFoundAsTheFileNamesThem) {
    writeFile(kApp, "A=root\n"
                    "[%General]\nB=general\n"
                    "  [Some%20Thing]  \nC=spaced\n"
                    "[Gr%F6%DFe]\nD=umlaut\n"
                    "[Unclosed\nE=unclosed\n"
                    "; [Comment]\n"
                    "[Quoted]\nF=\"a\n[Inside]\nG=1\"\n"
                    "[Big]\n" +
                        QByteArray("H=x\n").repeated(3));
    const struct {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"general", "b", "general"}, {"SOME THING", "c", "spaced"}, {"GRÖßE", "d", "umlaut"},
        {"unclosed", "e", "unclosed"}, {"comment", "x", "<none>"},  {"Settings", "A", "<none>"},
        {"inside", "G", "<none>"},     {"big", "h", "x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(getSetting(kApp, QString::fromUtf8(c.section), c.key, "<none>"), QString::fromUtf8(c.expected))
            << c.section;
}

} // namespace
