#include "TestSupport.h"
#include "platform/SettingsStore.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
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

// What QSettings reads for a key spelled as the file spells it, as the
// store gives it: a list joined with commas, nothing as "<none>".
QString readByQSettings(const QString& app, const QString& key) {
    const QVariant v = QSettings(settingsFilePath(app), QSettings::IniFormat).value(key);
    if (!v.isValid()) return "<none>";
    return v.typeId() == QMetaType::QStringList ? v.toStringList().join(',') : v.toString();
}

// Every key of every section of a hand-written file reads as QSettings reads
// it: blanks, quotes, escapes, lists, typed values, remarks, entries over
// several lines, keys and sections given twice.
TEST(SettingsStore, HandWrittenValuesReadAsQSettingsReadsThem) {
    writeFile(kApp, "\xef\xbb\xbf; a remark\n"
                    "top=root value\n"
                    "[Values]\n"
                    "plain=9600\n"
                    "  spaced =  a b  \n"
                    "quoted=\" a b \"\n"
                    "list=a, b ,c\n"
                    "quotedlist=\"a,b\", c\n"
                    "escapes=tab\\there\\x41\\101\\q\\\"\\\\\\a\n"
                    "hexrun=\\x4142 \\x\n"
                    "continued=one\\\n two\n"
                    "multi=\"line one\nline two\"\n"
                    "remark=value ; remark\n"
                    "eqs=a=b=c\n"
                    "at=@@x\n"
                    "bytes=@ByteArray(bytes)\n"
                    "rect=@Rect(1 2 3 4)\n"
                    "invalid=@Invalid()\n"
                    "string=@String(a\\0b)\n"
                    "number=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n"
                    "utf8=Gr\xc3\xb6\xc3\x9f\x65 \xe2\x82\xac\n"
                    "atlist=@@a, b\n"
                    "typedlist=@ByteArray(x), y\n"
                    "empty=\n"
                    "blanks=   \n"
                    "backslash=abc  \\\n"
                    "quotedtail=\"a\"  b  \n"
                    "dup=first\n"
                    "dup=second\n"
                    "Esc%41ped=escaped name\n"
                    "noequals\n"
                    "[Values]\n"
                    "dup=third\n"
                    "[%General]\n"
                    "g=general section\n"
                    "[General]\n"
                    "root2=also root\n"
                    "[Unclosed\n"
                    "u=1\n"
                    "[Last]\n"
                    "end=no line end  \\");
    QSettings file(settingsFilePath(kApp), QSettings::IniFormat);
    int compared = 0;
    for (const QString& group : QStringList{"", "Values", "General", "Unclosed", "Last"}) {
        file.beginGroup(group);
        const QStringList keys = file.childKeys();
        file.endGroup();
        ASSERT_FALSE(keys.isEmpty()) << group.toStdString();
        for (const QString& key : keys) {
            const QString expected = readByQSettings(kApp, group.isEmpty() ? key : group + '/' + key);
            EXPECT_EQ(getSetting(kApp, group, key, "<none>").toStdString(), expected.toStdString())
                << group.toStdString() << "/" << key.toStdString();
            ++compared;
        }
    }
    EXPECT_GE(compared, 30);
    EXPECT_EQ(settingKeys(kApp, "Values").size(), file.allKeys().filter(QRegularExpression("^Values/")).size());
}

// Values the store writes read back through QSettings as they were set, and
// the entries and remarks the write did not touch stay as they were.
TEST(SettingsStore, WrittenValuesReadBackThroughQSettings) {
    const QByteArray untouched = "; kept remark\n[Hand]\nwritten = \"as is\" ; its remark\nlist=a, b\n";
    writeFile(kApp, untouched + "[Values]\nold=1");
    const QStringList values{"9600,N,8,1", " padded ", "\"quoted\"", "a;b", "@Variant(x)", "@", "line\nbreak",
                             "C:\\Macros\\start.zmc", "", QString::fromUtf8("\u00fc\u20ac\U0001F600"), "=", "#",
                             QString("nul") + QChar(0) + "1b", QString("ctl") + QChar(1) + "5f" + QChar(0x7f),
                             "\\x41", "tab\tend ", "[brackets]"};
    for (int i = 0; i < values.size(); ++i) ASSERT_TRUE(saveSetting(kApp, "Values", QString("k%1").arg(i), values[i]));
    ASSERT_TRUE(saveSetting(kApp, "New Section", "Key Name", "v"));
    ASSERT_TRUE(saveSetting(kApp, "Values", "old", "2"));
    for (int i = 0; i < values.size(); ++i) {
        EXPECT_EQ(readByQSettings(kApp, QString("Values/k%1").arg(i)), values[i]) << i;
        EXPECT_EQ(getSetting(kApp, "values", QString("K%1").arg(i)), values[i]) << i;
    }
    EXPECT_EQ(readByQSettings(kApp, "New Section/Key Name"), "v");
    EXPECT_EQ(readByQSettings(kApp, "Values/old"), "2");
    EXPECT_TRUE(fileText(kApp).startsWith(QString::fromUtf8(untouched))) << fileText(kApp).toStdString();
    EXPECT_EQ(QSettings(settingsFilePath(kApp), QSettings::IniFormat).status(), QSettings::NoError);
}

QStringList g_reported;
void keepReport(const QString& text) { g_reported << text; }

// A write that the disk cannot take leaves the old file whole, reads as
// before and says so; once there is room again it goes through.
TEST(SettingsStore, AFullDiskKeepsTheOldFileAndSaysSo) {
    plugSettingsReport(keepReport);
    QByteArray text = "[Settings]\n";
    for (int i = 0; i < 2000; ++i) text += "Key" + QByteArray::number(i) + "=value " + QByteArray::number(i) + '\n';
    writeFile(kApp, text);
    const QString path = settingsFilePath(kApp);
    {
        const testsupport::RoomOnDisk room(text.size() / 2);
        EXPECT_FALSE(saveSetting(kApp, "Settings", "Key7", "changed"));
        EXPECT_FALSE(saveSecretSetting(kApp, "Settings", "PSWD", "secret"));
        EXPECT_FALSE(deleteSetting(kApp, "Settings", "Key8"));
    }
    EXPECT_EQ(fileText(kApp).toUtf8(), text);
    EXPECT_EQ(getSetting(kApp, "Settings", "Key7"), "value 7");
    EXPECT_EQ(getSetting(kApp, "Settings", "PSWD", "none"), "none");
    ASSERT_TRUE(testsupport::waitFor([] { return g_reported.size() >= 3; }));
    ASSERT_EQ(g_reported.size(), 3);
    for (const QString& report : g_reported)
        EXPECT_EQ(report, "Settings not saved, the old file is kept: " + path + " (File too large)");
    EXPECT_TRUE(QDir(testsupport::configDir()).entryList(QDir::Files | QDir::Hidden).filter(".ini").size() == 1);
    EXPECT_TRUE(saveSetting(kApp, "Settings", "Key7", "changed"));
    EXPECT_EQ(getSetting(kApp, "Settings", "Key7"), "changed");
    // A caller that tells of its own failure is not seconded.
    {
        const testsupport::RoomOnDisk room(text.size() / 2);
        EXPECT_FALSE(saveSetting(kApp, "Settings", "Key9", "changed"));
        settingsFailureTold();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(g_reported.size(), 3);
    plugSettingsReport(nullptr);
}

// A file of many keys reads back right wherever a key stands in it, and a
// write among them keeps every other.
TEST(SettingsStore, ValuesReadBackRightFromALargeFile) {
    constexpr int kKeys = 300'000;
    QByteArray text;
    text.reserve(kKeys * 40);
    for (const char* section : {"[Other]\n", "[Settings]\n"}) {
        text += section;
        for (int i = 0; i < kKeys / 2; ++i) text += "Name" + QByteArray::number(i) + "=\"v, " + QByteArray::number(i) + "\"\n";
    }
    writeFile(kApp, text);
    const auto expected = [](int i) { return "v, " + QString::number(i); };
    for (const int i : {0, 1, 4999, 77777, kKeys / 2 - 1}) {
        EXPECT_EQ(getSetting(kApp, "settings", QString("NAME%1").arg(i)), expected(i)) << i;
        EXPECT_EQ(getSetting(kApp, "Other", QString("Name%1").arg(i)), expected(i)) << i;
    }
    EXPECT_EQ(getSetting(kApp, "Settings", QString("Name%1").arg(kKeys / 2), "none"), "none");
    {
        SettingsFile pass(kApp);
        pass.setValue("Settings", "Name123", "new");
        pass.setValue("Settings", "Added", "a");
        ASSERT_TRUE(pass.commit());
    }
    EXPECT_EQ(getSetting(kApp, "Settings", "Name123"), "new");
    EXPECT_EQ(getSetting(kApp, "Settings", "Added"), "a");
    EXPECT_EQ(getSetting(kApp, "Settings", "Name124"), expected(124));
    EXPECT_EQ(getSetting(kApp, "Other", "Name123"), expected(123));
    EXPECT_EQ(settingKeys(kApp, "Settings").size(), kKeys / 2 + 1);
}

} // namespace
