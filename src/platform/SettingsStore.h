#pragma once
// The per-user settings store: one INI file per application name under the
// user's configuration folder, sections as INI groups, in the form QSettings
// reads and writes. Section and key names match without regard to case and
// keep the spelling they were first written with.
//
// The file is read once while it is unchanged on disk, and only the sections
// asked for are looked into, so reading a few keys costs as much in a file of
// a million keys as in a small one. A write changes only the entries it sets
// and replaces the file through a temporary file renamed over it, once every
// byte reached the disk: a write that fails (a full disk) leaves the old file
// whole, and says so.
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

inline const QString kAppTitle = QStringLiteral("Halvento Vivi Zaze");
// The application name the program's own settings are stored under.
QString appSettingsName();
// The executable's name, under which a few settings are kept as well.
QString exeSettingsName();

// The INI file that holds an application's settings.
QString settingsFilePath(const QString& appName);
// The folder beside the program's settings file where it keeps files of its
// own (the record of the person's own plots and its key).
QString programSettingsFolder();

struct KnownSettingsFile;

// Where the store says that a file could not be written ("Settings not
// saved, the old file is kept: " with the file and the system's reason),
// once the event loop turns: a caller that tells of the failure itself
// calls settingsFailureTold() before, and the store says nothing.
using SettingsReport = void (*)(const QString& text);
void plugSettingsReport(SettingsReport report);
void settingsFailureTold();

// One pass over an application's settings: however many keys it reads, the
// file is read at most once (and not again while it is unchanged on disk),
// and whatever it sets reaches the disk in one write, by commit().
class SettingsFile {
public:
    explicit SettingsFile(const QString& appName);
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;
    // What was set and never committed is dropped.
    ~SettingsFile();

    // What the pass has set, else what the file holds, else the default.
    QString value(const QString& section, const QString& key, const QString& defaultValue = QString()) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    // Writes what was set since the last commit. False when the file could
    // not be written: the file then stays as it was, and so does what later
    // passes read; what was set is dropped either way.
    bool commit();
    // The same for values that must stay private (a password): the file is
    // made readable and writable by its owner only, before the values reach
    // it and again after. Nothing is written when that cannot be done.
    bool commitPrivately();
    const QString& path() const { return path_; }

private:
    struct Change {
        QString section, key, value;
    };
    QString path_;
    std::shared_ptr<KnownSettingsFile> known_;
    std::vector<Change> changes_;
    QHash<QString, std::size_t> changeAt_; // folded section and key -> its change
};

// While a batch lives, every saveSetting and saveSecretSetting of its
// application is gathered, and getSetting reads what the batch has set; the
// file is written once, when the batch ends. Batches of one application nest:
// the outermost one writes.
class SettingsBatch {
public:
    explicit SettingsBatch(const QString& appName);
    SettingsBatch(const SettingsBatch&) = delete;
    SettingsBatch& operator=(const SettingsBatch&) = delete;
    ~SettingsBatch();

private:
    std::unique_ptr<SettingsFile> file_;
};

// One key in a pass of its own; a pass that reads or writes several keys
// opens a SettingsFile instead.
QString getSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
// False when the file could not be written.
bool saveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);
// The same for a value that must stay private (a password): the settings
// file is made readable and writable by its owner only, before the value
// reaches it and again after.
bool saveSecretSetting(const QString& appName, const QString& section, const QString& key,
                       const QString& value);
// An empty key deletes the whole section; an empty section as well deletes
// every setting of the application.
bool deleteSetting(const QString& appName, const QString& section, const QString& key = QString());
QStringList settingKeys(const QString& appName, const QString& section);
