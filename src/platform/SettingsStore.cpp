#include "platform/SettingsStore.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <map>
#include <optional>

namespace {

// QSettings reads '/' and '\' in a name as a group separator; keep them (and
// the escape character itself) out of the names it sees.
QString encodeName(QString name) {
    name.replace('%', "%25");
    name.replace('/', "%2F");
    name.replace('\\', "%5C");
    return name;
}

QString decodeName(QString name) {
    if (!name.contains(u'%')) return name;
    name.replace("%2F", "/");
    name.replace("%5C", "\\");
    name.replace("%25", "%");
    return name;
}

// The form in which two names that differ only in case are one name.
QString folded(const QString& name) { return name.toCaseFolded(); }

QString joinKey(const QString& group, const QString& key) { return group.isEmpty() ? key : group + u'/' + key; }

// A section header's name as QSettings reads it: "%XX" and "%UXXXX" stand for
// one character, '\' for '/'.
QString unescapedHeader(const QByteArray& header) {
    const QString text = QString::fromUtf8(header);
    QString name;
    name.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const QChar ch = text.at(i);
        if (ch == u'\\') {
            name += u'/';
            ++i;
            continue;
        }
        if (ch != u'%' || i == text.size() - 1) {
            name += ch;
            ++i;
            continue;
        }
        const bool wide = text.at(i + 1) == u'U';
        const qsizetype first = wide ? i + 2 : i + 1;
        const qsizetype digits = wide ? 4 : 2;
        bool ok = false;
        const ushort code = first + digits <= text.size() ? text.mid(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            name += u'%';
            ++i;
            continue;
        }
        name += QChar(code);
        i = first + digits;
    }
    return name;
}

// The groups that the section headers of an INI file name, found without
// reading any section's keys (a huge section costs nothing until it is read).
// The file's "[General]" section holds keys outside any group.
QStringList headerGroups(const QByteArray& data) {
    QStringList groups;
    const char* p = data.constData();
    const char* const end = p + data.size();
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (p < end) {
        while (p < end && isSpace(*p)) ++p;
        const char* eol = p;
        while (eol < end && *eol != '\n' && *eol != '\r') ++eol;
        if (p < eol && *p == '[') {
            QByteArray header(p + 1, eol - p - 1);
            const qsizetype close = header.indexOf(']');
            if (close >= 0) header.truncate(close);
            header = header.trimmed();
            QString group;
            if (header.compare("general", Qt::CaseInsensitive) == 0) group.clear();
            else if (header.compare("%general", Qt::CaseInsensitive) == 0) group = QString::fromLatin1(header.mid(1));
            else group = unescapedHeader(header).section(u'/', 0, 0);
            if (!group.isEmpty()) groups << group;
        }
        p = eol;
    }
    return groups;
}

// A group's key names, found by their folded form: the index holds a hash
// of each name rather than a folded copy, so a huge section is indexed in
// one quick pass. Where several names match, the first in the list wins.
class NameIndex {
public:
    explicit NameIndex(QStringList stored) : names_(std::move(stored)) {
        byHash_.reserve(std::size_t(names_.size()));
        for (qsizetype i = 0; i < names_.size(); ++i) byHash_.emplace_back(hashOf(decodeName(names_[i])), i);
        std::sort(byHash_.begin(), byHash_.end());
    }

    // The stored name of a key given as the caller spells it.
    std::optional<QString> find(const QString& key) const {
        const std::size_t h = hashOf(key);
        for (auto it = std::lower_bound(byHash_.begin(), byHash_.end(), std::pair(h, qsizetype(0)));
             it != byHash_.end() && it->first == h; ++it)
            if (decodeName(names_[it->second]).compare(key, Qt::CaseInsensitive) == 0) return names_[it->second];
        return std::nullopt;
    }

    void add(const QString& stored) {
        const std::pair entry(hashOf(decodeName(stored)), names_.size());
        names_.append(stored);
        byHash_.insert(std::upper_bound(byHash_.begin(), byHash_.end(), entry), entry);
    }

private:
    // Over the folded characters, as a comparison without regard to case sees them.
    static std::size_t hashOf(QStringView name) {
        std::uint64_t h = 14695981039346656037ull;
        for (qsizetype i = 0; i < name.size(); ++i) {
            char32_t c = name[i].unicode();
            if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate())
                c = QChar::surrogateToUcs4(char16_t(c), name[++i].unicode());
            h = (h ^ QChar::toCaseFolded(c)) * 1099511628211ull;
        }
        return std::size_t(h);
    }

    QStringList names_;
    std::vector<std::pair<std::size_t, qsizetype>> byHash_; // sorted
};

struct Stamp {
    qint64 size = -1;
    QDateTime modified;
    bool operator==(const Stamp&) const = default;
};

Stamp stampOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return {};
    return {info.size(), info.lastModified()};
}

} // namespace

// What the program knows of one settings file while it is unchanged on disk:
// QSettings kept open on it, so that every pass shares one parsed copy, and
// the stored spellings of its section and key names by their folded form.
struct KnownSettingsFile {
    explicit KnownSettingsFile(const QString& file) : path(file), settings(file, QSettings::IniFormat) {
        stamp = stampOf(path);
    }

    // Forgets what it knew when the file changed under the program.
    void refresh() {
        const Stamp now = stampOf(path);
        if (now == stamp) return;
        settings.sync();
        forget();
        stamp = now;
    }

    void forget() {
        sectionsRead = false;
        groups.clear();
        keys.clear();
    }

    // The group that holds a section; with `create`, a section the file
    // does not hold yet gets one under the name as given.
    std::optional<QString> group(const QString& section, bool create) {
        if (section.isEmpty()) return QString();
        if (!sectionsRead) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                for (const QString& g : headerGroups(file.readAll())) {
                    const QString name = folded(decodeName(g));
                    if (!groups.contains(name)) groups.insert(name, g);
                }
            sectionsRead = true;
        }
        const QString name = folded(section);
        if (const auto it = groups.constFind(name); it != groups.constEnd()) return *it;
        if (!create) return std::nullopt;
        return *groups.insert(name, encodeName(section));
    }

    std::optional<QString> key(const QString& group, const QString& key, bool create) {
        auto it = keys.find(group);
        if (it == keys.end()) it = keys.emplace(group, NameIndex(childKeys(group))).first;
        if (auto stored = it->second.find(key)) return stored;
        if (!create) return std::nullopt;
        it->second.add(encodeName(key));
        return encodeName(key);
    }

    QStringList childKeys(const QString& group) {
        if (group.isEmpty()) return settings.childKeys();
        settings.beginGroup(group);
        const QStringList names = settings.childKeys();
        settings.endGroup();
        return names;
    }

    // The full QSettings key of a section's key, or nothing when the file
    // holds no such key.
    std::optional<QString> find(const QString& section, const QString& name) {
        const auto g = group(section, false);
        if (!g) return std::nullopt;
        const auto k = key(*g, name, false);
        if (!k) return std::nullopt;
        return joinKey(*g, *k);
    }

    QString path;
    QSettings settings;
    Stamp stamp;
    bool sectionsRead = false;
    // Groups hold the encoded names QSettings sees, by the folded decoded
    // name, the first spelling in the file winning.
    QHash<QString, QString> groups;
    std::map<QString, NameIndex> keys; // by group
};

namespace {

// The files read last, each kept while the program goes on using it.
std::shared_ptr<KnownSettingsFile> knownFile(const QString& path) {
    static std::vector<std::shared_ptr<KnownSettingsFile>> recent;
    constexpr std::size_t kKept = 4;
    std::shared_ptr<KnownSettingsFile> file;
    for (auto it = recent.begin(); it != recent.end(); ++it)
        if ((*it)->path == path) {
            file = *it;
            recent.erase(it);
            break;
        }
    if (!file) file = std::make_shared<KnownSettingsFile>(path);
    else file->refresh();
    recent.insert(recent.begin(), file);
    if (recent.size() > kKept) recent.pop_back();
    return file;
}

QString storedText(const QVariant& v) {
    // An unquoted comma in a hand-edited file reads back as a list.
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(',');
    return v.toString();
}

QString changeName(const QString& section, const QString& key) { return folded(section) + QChar(0) + folded(key); }

std::vector<SettingsFile*>& openBatches() {
    static std::vector<SettingsFile*> batches;
    return batches;
}

SettingsFile* batchFor(const QString& path) {
    for (SettingsFile* f : openBatches())
        if (f->path() == path) return f;
    return nullptr;
}

} // namespace

QString appSettingsName() { return kAppTitle + "-92"; }
QString exeSettingsName() { return QStringLiteral("HalventoViviZaze"); }

QString settingsFilePath(const QString& appName) {
    QString file = appName;
    file.replace('/', '_');
    file.replace('\\', '_');
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/" + file + ".ini";
}

SettingsFile::SettingsFile(const QString& appName)
    : path_(settingsFilePath(appName)), known_(knownFile(path_)) {}

SettingsFile::~SettingsFile() = default;

QString SettingsFile::value(const QString& section, const QString& key, const QString& defaultValue) const {
    if (key.isEmpty()) return defaultValue;
    if (const auto it = changeAt_.constFind(changeName(section, key)); it != changeAt_.constEnd())
        return changes_[*it].value;
    const auto name = known_->find(section, key);
    if (!name) return defaultValue;
    const QVariant v = known_->settings.value(*name);
    return v.isValid() ? storedText(v) : defaultValue;
}

void SettingsFile::setValue(const QString& section, const QString& key, const QString& value) {
    if (key.isEmpty()) return;
    const QString name = changeName(section, key);
    if (const auto it = changeAt_.constFind(name); it != changeAt_.constEnd()) {
        changes_[*it].value = value;
        return;
    }
    changeAt_.insert(name, changes_.size());
    changes_.push_back({section, key, value});
}

bool SettingsFile::commit() {
    if (changes_.empty()) return true;
    const std::vector<Change> changes = std::move(changes_);
    changes_.clear();
    changeAt_.clear();

    KnownSettingsFile& known = *known_;
    known.refresh();
    QDir().mkpath(QFileInfo(path_).absolutePath());
    // An object of its own, so that its status tells of this write alone.
    QSettings s(path_, QSettings::IniFormat);
    struct Before {
        QString key;
        QVariant value; // invalid when the key was not there
    };
    std::vector<Before> before;
    before.reserve(changes.size());
    for (const Change& c : changes) {
        const QString group = *known.group(c.section, true);
        const QString name = joinKey(group, *known.key(group, c.key, true));
        before.push_back({name, s.value(name)});
        s.setValue(name, c.value);
    }
    s.sync();
    if (s.status() == QSettings::NoError) {
        known.stamp = stampOf(path_);
        return true;
    }
    // The file is as it was; so must be what the program reads from it.
    for (auto it = before.rbegin(); it != before.rend(); ++it) {
        if (it->value.isValid()) s.setValue(it->key, it->value);
        else s.remove(it->key);
    }
    return false;
}

namespace {
// Creates the file when it is missing. The store rewrites it through a new
// file that takes over the old one's permissions, so later writes of other
// settings keep it private.
bool makeOwnerOnly(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.exists() && !file.open(QIODevice::WriteOnly)) return false;
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}
} // namespace

bool SettingsFile::commitPrivately() {
    if (!makeOwnerOnly(path_)) {
        changes_.clear();
        changeAt_.clear();
        return false;
    }
    const bool written = commit();
    return makeOwnerOnly(path_) && written;
}

SettingsBatch::SettingsBatch(const QString& appName) {
    if (batchFor(settingsFilePath(appName))) return;
    file_ = std::make_unique<SettingsFile>(appName);
    openBatches().push_back(file_.get());
}

SettingsBatch::~SettingsBatch() {
    if (!file_) return;
    std::erase(openBatches(), file_.get());
    file_->commit();
}

QString getSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue) {
    if (const SettingsFile* batch = batchFor(settingsFilePath(appName)))
        return batch->value(section, key, defaultValue);
    return SettingsFile(appName).value(section, key, defaultValue);
}

bool saveSetting(const QString& appName, const QString& section, const QString& key, const QString& value) {
    if (key.isEmpty()) return false;
    if (SettingsFile* batch = batchFor(settingsFilePath(appName))) {
        batch->setValue(section, key, value);
        return true;
    }
    SettingsFile file(appName);
    file.setValue(section, key, value);
    return file.commit();
}

bool saveSecretSetting(const QString& appName, const QString& section, const QString& key,
                       const QString& value) {
    const QString path = settingsFilePath(appName);
    if (key.isEmpty()) return false;
    if (SettingsFile* batch = batchFor(path)) {
        if (!makeOwnerOnly(path)) return false;
        batch->setValue(section, key, value);
        return true;
    }
    SettingsFile file(appName);
    file.setValue(section, key, value);
    return file.commitPrivately();
}

bool deleteSetting(const QString& appName, const QString& section, const QString& key) {
    const QString path = settingsFilePath(appName);
    const std::shared_ptr<KnownSettingsFile> known = knownFile(path);
    QSettings s(path, QSettings::IniFormat);
    if (section.isEmpty() && key.isEmpty()) {
        s.clear();
    } else if (key.isEmpty()) {
        if (const auto group = known->group(section, false)) s.remove(*group);
    } else if (const auto name = known->find(section, key)) {
        s.remove(*name);
    }
    s.sync();
    known->forget();
    known->stamp = stampOf(path);
    return s.status() == QSettings::NoError;
}

QStringList settingKeys(const QString& appName, const QString& section) {
    const std::shared_ptr<KnownSettingsFile> known = knownFile(settingsFilePath(appName));
    const auto group = known->group(section, false);
    if (!group) return {};
    QStringList keys;
    for (const QString& name : known->childKeys(*group)) keys << decodeName(name);
    return keys;
}
