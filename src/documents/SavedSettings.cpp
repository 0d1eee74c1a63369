#include "documents/SavedSettings.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "shared/MacroText.h"
#include "core/ObjectTable.h"
#include "objects_runtime/ObjectEvents.h"
#include "objects_runtime/POCXControl.h"
#include "platform/SettingsStore.h"
#include "plot/OptionsApply.h"
#include "core/PlotState.h"
#include "state/QueueText.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "state/WorkOrigin.h"
#include <QRegularExpression>
#include <cmath>
#include <functional>

namespace {

constexpr int kChannels = Settings::kChannels;

void requireSection(const QString& section) {
    if (section.isEmpty()) throw RuntimeError(QStringLiteral("A section name is needed"));
}

// One "!SSET" or "!GSET": the executable's settings file opened once, every
// key of the section read from it or written to it in one pass.
class Section {
public:
    explicit Section(const QString& name) : name_(name), file_(exeSettingsName()) {}
    void write(const QString& key, const QString& value) { file_.setValue(name_, key, value); }
    void save() {
        if (!file_.commit()) settingsNotSaved(file_.path());
    }
    QString read(const QString& key) const { return file_.value(name_, key); }
    // An object's value keeps the origin of the work that wrote it under a
    // key of its own: a name holding "." is no object's, no plug-in
    // property's key begins with a letter, and no axis key holds one.
    void writeOrigin(const QString& object, const OriginRef& origin) {
        storeOriginMark(file_, name_, originKey(object), origin);
    }
    OriginRef readOrigin(const QString& object, const QString& value) const {
        return storedOrigin(file_, name_, originKey(object), value);
    }

private:
    static QString originKey(const QString& object) { return QStringLiteral("origin.") + object; }
    QString name_;
    SettingsFile file_;
};

// The key an axis label's mark is kept under: no object's name holds a ".".
QString axisMark(const char* key) { return QStringLiteral("axis.") + QLatin1String(key); }

QString flagText(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

// The axis keys in the order "!GSET" queues them; each restores as "!" and
// the key followed by the stored text, except the two switches.
const char* const kAxisKeys[] = {"AMAX", "AMIN", "TMAX", "TMIN", "RTIM", "LOGY", "XLBL", "YLBL"};

// The properties a plug-in object asks to have kept with the settings, each
// with its key: the object's number, "_" and the property's name.
void forEachSavedProperty(
    int index, const std::function<void(POCXControl&, const QString&, std::int16_t, const QString&)>& each) {
    POCXControl* plugIn = plugInOf(objectAt(index).Ctl.data());
    if (!plugIn || !objectAt(index).OType.startsWith(QLatin1String("POCX:"))) return;
    const int last = plugIn->GetControlPropNumber();
    for (int n = 0; n <= last; ++n) {
        const auto number = std::int16_t(n);
        if (plugIn->GetControlSaveReg(number) == 0) continue;
        const QString name = plugIn->GetControlPropName(number);
        if (!name.isEmpty()) each(*plugIn, QString::number(index) + u'_' + name, number, name);
    }
}

// The time maximum is kept in seconds, while "!TMAX" reads its value in the
// time unit in force: restored in that unit, the axis ends where it did.
QString timeMaxInUnit(const QString& stored) {
    const double unit = Plot().TDiv;
    if (unit == 1 || unit == 0 || !std::isfinite(unit) || !isNumericText(stored)) return oneLineText(stored);
    return numberText(textValue(stored) / unit);
}

// Lines for the end of the queue; in framed-line mode the intake drops every
// line that comes without its braces. A controller's line waiting there for
// the next line it carries on into ends before them.
void queueAtEnd(Session& m, const QString& lines, const OriginRef& origin) {
    QString text = lines;
    if (m.bracecheck) {
        text = framedQueueText(lines);
        if (!text.endsWith(u'\r')) text += u'\r';
    }
    appendOwnText(m.rawdatain, text, origin);
}

} // namespace

QString oneLineText(QString text) {
    // Anything from a line end on would be a line of its own.
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (end >= 0) text.truncate(end);
    // The queue's own line markers, removed until none is left (removing
    // one may join the pieces of another).
    static const QRegularExpression markers(QStringLiteral("\\((ER|CR|;)\\)"),
                                            QRegularExpression::CaseInsensitiveOption);
    while (text.contains(markers)) text.remove(markers);
    return text;
}

void saveConfig(const QString& section) {
    requireSection(section);
    Section s(section);
    int index = 0;
    for (const ObjectAction& o : objectActions()) {
        s.write(o.name, o.value);
        s.writeOrigin(o.name, o.valueOrigin);
        ++index;
        forEachSavedProperty(index, [&](POCXControl& plugIn, const QString& key, std::int16_t number, const QString&) {
            s.write(key, plugIn.GetControlPropByNum(number));
        });
    }

    const PlotState& p = Plot();
    const Settings& set = settings();
    s.write("AMAX", p.AMax.toText());
    s.write("AMIN", p.AMin.toText());
    // The box, not the axis: what the user set up. The box is in the
    // configuration's unit, "!TMIN" restores seconds.
    s.write("TMIN", timeBoxSeconds(set.txtTimeMin()));
    s.write("TMAX", p.TMax.toText());
    s.write("RTIM", flagText(set.mnuRealTime()));
    s.write("LOGY", flagText(set.mnuLogY()));
    // The labels are texts a plot file's work may have given: each keeps
    // its file's mark, as an object's value does.
    for (const auto& [key, label] : {std::pair{"XLBL", &p.Tunits}, std::pair{"YLBL", &p.Aunits}}) {
        s.write(QString::fromLatin1(key), label->withOrigin().value);
        s.writeOrigin(axisMark(key), label->origin());
    }
    for (int n = 0; n < kChannels; ++n)
        s.write("ACLR" + QString::number(n), QString::number((*set.PicColorAnalog[std::size_t(n)])()));
    for (int n = 0; n < kChannels; ++n) {
        s.write("AMTHS" + QString::number(n), (*set.txtAinSpan[std::size_t(n)])());
        s.write("AMTHO" + QString::number(n), (*set.txtAinOffset[std::size_t(n)])());
    }
    s.save();
}

void getCOnfig(const QString& section) {
    requireSection(section);
    const Section s(section);
    Session& m = session();

    int index = 0;
    for (const ObjectAction& o : objectActions()) {
        ++index;
        forEachSavedProperty(index, [&](POCXControl& plugIn, const QString& key, std::int16_t, const QString& name) {
            const QString stored = s.read(key);
            if (!stored.isEmpty()) plugIn.setcontrolprop(name, stored);
        });
        const QString value = s.read(o.name);
        // A plug-in with nothing stored keeps its value.
        if (value.isEmpty()) continue;
        // Each goes to the very front, so the last object's line runs first.
        // A value a plot file's work wrote is put back as that work, whoever
        // asks for it back: what reads it later is judged as the file's.
        const OriginRef wrote = s.readOrigin(o.name, value);
        m.addRaw("!O " + oneLineText(o.name) + u'=' + oneLineText(value), kFalse, joinedOrigin(wrote));
        if (o.type == QLatin1String("POBJ:OTEXT")) {
            QString name = o.name;
            name.remove(QStringLiteral("POBJ:"));
            // The action runs as the work that gave it to the object, and as
            // the work that named it where "(ME)" puts the name in.
            KeptText action = withMeAs({o.code, o.codeOrigin}, {name, o.nameOrigin}, Qt::CaseInsensitive);
            action.text.replace(QStringLiteral("(ER)"), QStringLiteral("\r"));
            noteTrigger(action.origin, u"reading back the plot's stored settings (!GSET)");
            queueAtEnd(m, "\r\n" + action.text + "\r\n", action.origin);
        }
    }

    QString span; // the stored "!AMAX" and "!AMIN" lines
    for (const char* key : kAxisKeys) {
        const QString stored = s.read(QString::fromLatin1(key));
        if (stored.isEmpty()) continue;
        const QLatin1String k(key);
        QString text;
        if (k == QLatin1String("RTIM") || k == QLatin1String("LOGY"))
            text = stored == QLatin1String("True") ? QStringLiteral("1") : QStringLiteral("0");
        else if (k == QLatin1String("TMAX")) text = timeMaxInUnit(stored);
        else text = oneLineText(stored);
        if (k == QLatin1String("XLBL") || k == QLatin1String("YLBL")) text = macrotext::withoutLeadingSpace(text);
        const QString line = u'!' + k + u' ' + text + QStringLiteral("\r\n");
        if (k == QLatin1String("AMAX") || k == QLatin1String("AMIN")) span += line;
        // A label runs as the work that gave it, whoever asks for it back.
        const bool label = k == QLatin1String("XLBL") || k == QLatin1String("YLBL");
        queueAtEnd(m, line, label ? joinedOrigin(s.readOrigin(axisMark(key), stored)) : nullptr);
        // Turning the logarithmic scale on puts its own span in place of
        // the one just restored: the stored span follows once more.
        if (k == QLatin1String("LOGY") && text == QLatin1String("1") && !span.isEmpty()) queueAtEnd(m, span, nullptr);
    }

    Settings& set = settings();
    for (int n = 0; n < kChannels; ++n) {
        const QString stored = s.read("ACLR" + QString::number(n));
        if (stored.isEmpty()) continue;
        const double colour = textValue(stored);
        // A stored value no colour box could show stops here, as the box would.
        const std::optional<std::int64_t> whole = checkedWhole(colour);
        if (!whole || !isDrawableColor(*whole)) throw RuntimeError("Invalid property value");
        set.PicColorAnalog[std::size_t(n)]->set(*whole);
        G().chan.ChanColor[std::size_t(n)] = colour;
    }
    for (int n = 0; n < kChannels; ++n) {
        const QString span = s.read("AMTHS" + QString::number(n));
        if (!span.isEmpty()) set.txtAinSpan[std::size_t(n)]->set(span);
        const QString offset = s.read("AMTHO" + QString::number(n));
        if (!offset.isEmpty()) set.txtAinOffset[std::size_t(n)]->set(offset);
    }
}
