#include "objects_runtime/PlugInControls.h"
#include "core/ErrorLog.h"
#include "core/ObjectTable.h"
#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/POCXFactory.h"
#include "shared/MacroText.h"
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QWidget>
#include <memory>

namespace {

struct Source {
    QString file;                          // empty for a factory given directly
    std::shared_ptr<QPluginLoader> loader; // shared by the keywords of one file; none after a failed load
    POCXFactory* factory = nullptr;        // once loaded
};

struct Registry {
    QHash<QString, Source> byKeyword;
    bool folderRead = false;
    POCXHost* host = nullptr;
};

Registry& registry() {
    static Registry r;
    return r;
}

POCXFactory* factoryOf(Source& s) {
    if (s.factory) return s.factory;
    if (s.file.isEmpty()) return nullptr;
    // A loader that failed once never tries again, and a new one takes an
    // old one's record of the file while that lives: after a failure every
    // keyword of the file lets go of its loader, and the next creation reads
    // the file afresh, so a plug-in mended meanwhile (its file, or a library
    // it needs) loads without the program being started again.
    if (!s.loader) {
        const auto fresh = std::make_shared<QPluginLoader>(s.file);
        for (Source& other : registry().byKeyword)
            if (other.file == s.file && !other.loader) other.loader = fresh;
    }
    // The library stays loaded for the rest of the run: its controls and the
    // code behind them may outlive any one creation.
    QObject* instance = s.loader->instance();
    s.factory = qobject_cast<POCXFactory*>(instance);
    if (s.factory) {
        s.factory->setHost(registry().host);
    } else {
        const QString file = s.file;
        for (Source& other : registry().byKeyword)
            if (other.file == file) other.loader.reset();
    }
    return s.factory;
}

} // namespace

PlugInState& plugInState() {
    static PlugInState s;
    return s;
}

QString plugInFolder() { return QCoreApplication::applicationDirPath() + QStringLiteral("/Controls"); }

void loadPlugIns() {
    Registry& r = registry();
    if (r.folderRead) return;
    r.folderRead = true;
    readPlugInFolder(plugInFolder());
}

bool validPlugInKeyword(const QString& keyword) {
    if (keyword.isEmpty()) return false;
    for (QChar c : keyword)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_') return false;
    return true;
}

void readPlugInFolder(const QString& dir) {
    Registry& r = registry();
    const QDir folder(dir);
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString file = info.absoluteFilePath();
        if (!QLibrary::isLibrary(file)) continue;
        auto loader = std::make_shared<QPluginLoader>(file);
        // The metadata is read from the file without running any of its code.
        const QJsonObject meta = loader->metaData();
        if (meta.value(QStringLiteral("IID")).toString() != QLatin1String(POCXFactory_iid)) continue;
        const QJsonArray keys = meta.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray();
        for (const QJsonValue& key : keys) {
            const QString keyword = key.toString().toUpper();
            if (!validPlugInKeyword(keyword) || r.byKeyword.contains(keyword)) continue;
            r.byKeyword.insert(keyword, Source{file, loader, nullptr});
        }
    }
}

void addPlugInFactory(const QString& keyword, POCXFactory* factory) {
    Registry& r = registry();
    r.folderRead = true;
    factory->setHost(r.host);
    r.byKeyword.insert(keyword.toUpper(), Source{QString(), nullptr, factory});
}

void forgetPlugIns() {
    Registry& r = registry();
    r.byKeyword.clear();
    r.folderRead = false;
}

QStringList plugInKeywords() {
    loadPlugIns();
    QStringList keys = registry().byKeyword.keys();
    keys.sort();
    return keys;
}

void setPlugInHost(POCXHost* host) {
    Registry& r = registry();
    if (r.host == host) return;
    r.host = host;
    for (Source& s : r.byKeyword)
        if (s.factory) s.factory->setHost(host);
}

QObject* loadPlugInControl(const QString& keyword, const QString& name) {
    loadPlugIns();
    QWidget* area = objectArea();
    if (!area) throw RuntimeError("Object area not available");
    auto found = registry().byKeyword.find(keyword);
    if (!validPlugInKeyword(keyword) || found == registry().byKeyword.end())
        throw RuntimeError("Invalid class string");
    POCXFactory* factory = factoryOf(*found);
    if (!factory) throw RuntimeError("Invalid class string");
    QWidget* w = factory->create(keyword, area);
    if (!w) throw RuntimeError("Invalid class string");
    if (!plugInOf(w)) {
        delete w;
        throw RuntimeError("Object doesn't support this property or method");
    }
    if (w->parentWidget() != area) w->setParent(area);
    w->hide();
    w->setObjectName(name);
    w->setProperty("DragMode", 0);
    return w;
}

void removePlugInControls() {
    ObjectTableState& t = objectTable();
    QWidget* area = objectArea();
    for (int i = 1; i <= t.ObjCount; ++i) {
        ObjRec& r = t.ObjTable[std::size_t(i)];
        if (!r.OType.contains(QLatin1String("OCX"))) continue;
        const QString name = QStringLiteral("objc") + macrotext::trimBlanks(r.Extra);
        if (area) unloadControl(area->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly));
        r.Ctl = nullptr;
    }
}
