// The frame every "!POBJ" line passes: trace, error context, whole-set
// commands, cutting, creation, member dispatch, plug-in pass-through and the
// report of what nobody took. Also the whole-set commands themselves.
#include "objects/PlotObj.h"
#include "objects/MeterFaces.h"
#include "objects_runtime/ObjectFaces.h"
#include "objects/ObjectValues.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "core/FieldSplit.h"
#include "shared/MacroText.h"
#include "macro/Substitution.h"
#include "objects/ObjectEditorService.h"
#include "objects/ActionMembers.h"
#include "objects/AppearanceMembers.h"
#include "objects/DrawMoveMembers.h"
#include "objects/ObjectEdits.h"
#include "objects/SmallPlotObjects.h"
#include "objects/PlugInCreation.h"
#include "core/ObjectTable.h"
#include "documents/PlotFileText.h"
#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/ObjectEvents.h"
#include "objects_runtime/POCXControl.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "plot/SmallPlotGrid.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Secrets.h"
#include "state/Settings.h"
#include "state/WorkOrigin.h"
#include <QHash>
#include <QScopeGuard>
#include <QTimer>
#include <array>

using macrotext::trimBlanks;

namespace {

// Short forms of members; each is tested once, so replacements never chain.
constexpr std::array<std::pair<const char*, const char*>, 13> kAliases = {{
    {"CLR", "CLEAR"}, {"C", "CODE"}, {"DEL", "DELETE"}, {"V", "VISIBLE"}, {"M", "MOVE"}, {"U", "UPDATE"},
    {"F", "FONT"}, {"D", "DRAW"}, {"I", "INDEX"}, {"R", "REMOVE"}, {"A", "ADD"}, {"BC", "BACK COLOR"},
    {"TC", "TEXT COLOR"},
}};

// Each member family's registration, once, before the first member command
// or the first registration from elsewhere (which then replaces the family's
// command rather than being replaced by it). A new family adds its call here.
void registerMemberFamilies() {
    static bool registered = false;
    if (registered) return; // also ends the families' own registrations' calls
    registered = true;
    // Small plots' scales, appearance, actions, drawing and moving.
    registerScaleMembers();
    registerAppearanceMembers();
    registerActionMembers();
    registerDrawMoveMembers();
    registerSetMembers();  // object values
    registerListMembers(); // list contents
}

// The family's one table: each member command with its reach, as it
// registered. A step of a command (registerObjectStep) is in it too, and no
// line names it.
struct MemberEntry {
    MemberCommand command;
    Reach reach = Reach::Inside;
    bool step = false;
    // What the plot file's question calls it, for one that reaches outside.
    QString outsideCode;
};

QHash<QString, MemberEntry>& memberCommands() {
    static QHash<QString, MemberEntry> commands;
    return commands;
}

// The gate (state/WorkOrigin.h) for the entry of line's member, from the
// flag it registered with.
bool mayRun(const MemberEntry& entry, const ObjectLine& line) {
    return mayReach(entry.reach, [&] { return QStringLiteral("!POBJ ") + line.Data; }, entry.outsideCode);
}

void enter(const QString& member, MemberCommand command, Reach reach, bool step) {
    const QString key = member.toUpper();
    MemberEntry& entry = memberCommands()[key];
    entry.command = std::move(command);
    entry.reach = reach;
    entry.step = step;
    entry.outsideCode = reach == Reach::Outside ? QStringLiteral("POBJ ") + key : QString();
}

QString& errText() { return session().ErrText; }

void report(const QString& text) {
    errText() = text;
    ErrLog();
}

// Object names compare in any case (as their upper-cased "POBJ:" keys would).
bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// ---------------------------------------------------------------- whole-set commands

void clearObjects(ObjectLine& line) {
    line.tolerant = true;
    ObjectTableState& t = objectTable();
    Globals& g = G();
    const bool hadObjects = t.ObjCount > 0;
    for (int i = 1; i <= t.ObjCount; ++i) {
        ObjRec& r = t.ObjTable[std::size_t(i)];
        line.step([&] { unloadControl(r.Ctl); });
        r = ObjRec{};
    }
    if (hadObjects) {
        t.UserCtlCount = 0;
        g.backImage = QString();
        g.picPic = QImage();
        line.step([] {
            Page* area = pages().PicBack;
            area->setPicture(QImage());
            area->Cls();
        });
    }
    for (int i = 0; i < 500; ++i) g.ObjData[std::size_t(i)] = Value();
    t.objNumber = 0;
    t.ObjCount = 0;
    for (int i = 0; i < 2; ++i) {
        line.step([i] {
            PTimer(i).stop();
            PTimer(i).setInterval(0);
        });
        g.PTimerTag[std::size_t(i)] = KeptText{};
    }
    session().PPerX = session().PPerY = 100;
    for (KeptText* code : {&g.oBackCode, &g.oAnalogCode, &g.oResetCode, &g.oMessageCode, &g.oDigitalCode, &g.oDblClickCode})
        *code = KeptText{};
    line.step([] { pages().PicBack->setBackColor(toQColor(kButtonFaceColor)); });
    line.step([] { objectEditor().load_names(); });
    line.step([] { engineView().relayout(); });
}

void updateObjects() {
    ObjectTableState& t = objectTable();
    const int count = t.ObjCount;
    // Nested lines may delete objects: an entry gone since the start is not visited.
    for (int i = 1; i <= count && i <= t.ObjCount; ++i) {
        const ObjRec& r = t.ObjTable[std::size_t(i)];
        if (r.UpdateText.isEmpty()) continue;
        const OriginText name = r.Name.text();
        KeptText update = withMeAs({QString(r.UpdateText.text).replace(QStringLiteral("(ER)"), QStringLiteral("\r")),
                                    r.UpdateText.origin},
                                   name, Qt::CaseInsensitive);
        QString& text = update.text;
        text.remove(u'\r');
        text.remove(u'\n');
        text = text.startsWith(u'.') ? name.text + text : name.text + u'=' + text;
        // Applied as the work that stored the text, whoever asked for the
        // update; the line starts with the object's name as well.
        const WorkOriginScope stored(weakerOrigin(update.origin, name.origin));
        PlotObj(replaceData(text, kFalse), false);
    }
}

void lockObjects(bool lock) {
    ObjectTableState& t = objectTable();
    // Set whatever the table holds: objects made later follow it.
    t.objLock = lock;
    for (int i = 1; i <= t.ObjCount; ++i) setControlDragMode(t.ObjTable[std::size_t(i)].Ctl, lock ? 0 : 1);
}

bool wholeSetCommand(ObjectLine& line) {
    const QString command = trimBlanks(line.Data).toUpper();
    if (command == QLatin1String("CLEAR")) clearObjects(line);
    else if (command == QLatin1String("UPDATE")) updateObjects();
    else if (command == QLatin1String("LOCK")) lockObjects(true);
    else if (command == QLatin1String("UNLOCK")) lockObjects(false);
    else return false;
    return true;
}

// ---------------------------------------------------------------- the frame

// The line's parts as the commands read them: its object, member and
// parameters, the parameters also as fields. The object part becomes the
// current object name, with the origin of the work that wrote it.
void takeParts(ObjectLine& line, const QString& left, const QString& member, const QString& params,
               const OriginRef& leftOrigin = workOrigin()) {
    line.left = trimBlanks(left);
    line.member = trimBlanks(member);
    line.params = params;
    session().CurObjName.assign(line.left, leftOrigin);
    parseData(QStringLiteral(" ,") + line.params);
    // A saved line kept as written, for a field that running it would work
    // out (a small plot's channel, a picture's name, a font), ends in the
    // mark that kept it, which belongs to no field, and holds its fields
    // stored, each given back once. A member that takes the whole parameter
    // text reads the mark from params itself.
    if (QString kept = line.params; const std::optional<StoredForm> form = takeKeptMark(kept)) {
        QStringList& fields = G().ParsedFields;
        const qsizetype last = kept.count(u',') + 1;
        if (last < fields.size()) dropKeptMark(fields[last]);
        for (QString& field : fields) field = textFromStored(field, Stored::Field, *form);
    }
    errText() = QStringLiteral("Object Error: ") + line.Data;
}

void cut(ObjectLine& line) {
    const qsizetype eq = line.Data.indexOf(u'=');
    QString head = eq < 0 ? line.Data : line.Data.left(eq);
    if (!head.contains(u'.')) head += QStringLiteral(".Set");
    const qsizetype dot = head.indexOf(u'.');
    takeParts(line, head.left(dot), head.mid(dot + 1), eq < 0 ? QString() : line.Data.mid(eq + 1));
}

void normaliseMember(ObjectLine& line) {
    const QString upper = line.member.toUpper();
    for (const auto& [shortForm, full] : kAliases) {
        if (upper == QLatin1String(shortForm)) {
            line.member = QString::fromLatin1(full);
            break;
        }
    }
    line.member.replace(u'&', numberText(session().pntrVal).remove(u' '));
    const QString now = line.member.toUpper();
    if (now == QLatin1String("VALUE") || now == QLatin1String("IMAGE")) line.member = QStringLiteral("SET");
}

void offerToPlugIns(ObjectLine& line) {
    const ObjectTableState& t = objectTable();
    for (int i = 1; i <= t.ObjCount; ++i) {
        const ObjRec& r = t.ObjTable[std::size_t(i)];
        if (!r.OType.contains(QLatin1String("OCX")) || !sameName(r.Name.withOrigin().value, line.left)) continue;
        POCXControl* plugIn = plugInOf(r.Ctl);
        if (!plugIn) throw RuntimeError("Object required");
        if (plugIn->setcontrolprop(line.member, plugInTextFromStored(line.params)) != 0) line.handled = true;
    }
}

// Lists the line in the log window when "!POBJ" lines are to be listed.
void trace(const ObjectLine& line) {
    if (!settings().chkPOBJ()) return;
    QString shown = line.Data;
    engineView().logEntry(maskedSecrets(QStringLiteral("!POBJ ") + replaceData(shown, kFalse)));
}

// The objects a line made or changes become the work's too: their texts
// that have no store of their own are the weakest of every work that made or
// changed them (ObjRec::TextOrigin). Every object the name reaches is taken,
// wildcard or not: one too many is asked about for nothing, one missed would
// let a file's text pass for the person's.
void noteObjectWork(const std::vector<int>& objects) {
    const OriginRef& work = workOrigin();
    if (!work) return;
    for (int i : objects) {
        OriginRef& held = objectAt(i).TextOrigin;
        if (held != work) held = weakerOrigin(held, work);
    }
}

// The member command of a cut line, or the plug-ins that take its member.
// The text of the report when nobody took it, empty when somebody did.
QString runMember(ObjectLine& line) {
    normaliseMember(line);
    const QString member = line.member.toUpper();
    if (workOrigin()) noteObjectWork(selectObjects(line.left, true));
    registerMemberFamilies();
    if (const auto found = memberCommands().constFind(member); found != memberCommands().constEnd() && !found->step) {
        if (!mayRun(*found, line)) return {};
        found->command(line);
    }
    if (line.ended) return {};
    offerToPlugIns(line);
    if (line.handled) return {};
    return QStringLiteral(" Plot Object type ") + line.left + QStringLiteral(" or function ") + member +
           QStringLiteral(" not defined");
}

void frame(ObjectLine& line) {
    trace(line);
    errText() = QStringLiteral("Plot Object Error:   ") + line.Data;
    if (wholeSetCommand(line)) return;
    cut(line);

    // A name the later lines cannot reach is refused before anything is
    // made: the object would not answer them, and a saved plot would reopen
    // with its lines making other objects.
    if (isPlugInLine(line.left) || isObjectKind(trimBlanks(line.left).toUpper())) {
        const QString why = unreachableName(line.member);
        if (!why.isEmpty()) {
            report(QStringLiteral("Object Error: ") + line.Data + QStringLiteral(" (") + why + u')');
            return;
        }
    }
    // A creation that failed half way may still leave its object.
    const auto made = qScopeGuard([before = objectTable().ObjCount] {
        if (objectTable().ObjCount > before) noteObjectWork({objectTable().ObjCount});
    });
    // Plug-in objects: the keyword is only looked up among the plug-ins of the program's own folder.
    if (isPlugInLine(line.left)) {
        createPlugIn(line);
        return;
    }
    if (createObject(trimBlanks(line.left).toUpper(), line)) return;
    if (const QString untaken = runMember(line); !untaken.isEmpty()) report(untaken);
}

} // namespace

bool ObjectLine::step(const std::function<void()>& f) const {
    if (!tolerant) {
        f();
        return true;
    }
    try {
        f();
        return true;
    } catch (const SizeRefused&) {
        throw;
    } catch (const std::exception&) {
        return false;
    }
}

QString ObjectLine::field(int n) const {
    const QStringList& fields = G().ParsedFields;
    return n >= 0 && n < fields.size() ? fields.at(n) : QString();
}

void ObjectLine::setField(int n, const QString& text) const {
    QStringList& fields = G().ParsedFields;
    if (n >= 0 && n < fields.size()) fields[n] = text;
}

double ObjectLine::number(int n) const { return textValue(field(n)); }

double ObjectLine::strictNumber(int n) const {
    const QString text = field(n);
    if (!isNumericText(text)) throw RuntimeError("Type mismatch");
    return textValue(text);
}

float ObjectLine::singleNumber(int n) const { return singleOf(strictNumber(n)); }

float singleOf(double v) {
    const std::optional<float> f = checkedSingle(v);
    if (!f) throw RuntimeError("Overflow");
    return *f;
}

void PlotObj(const QString& Data, bool datp) {
    // A line may run further lines before it ends (UPDATE runs every update
    // text, DRAW a drawing that may be a "POBJ" line); one that comes back to
    // itself would never end. Past this depth every line until the first one
    // ends is refused, and that first line is reported once.
    constexpr int kDeepestNesting = 32;
    static int depth = 0;
    static bool tooDeep = false;
    if (tooDeep) return;
    if (depth == kDeepestNesting) {
        tooDeep = true;
        return;
    }
    ObjectLine line;
    line.Data = Data;
    line.datp = datp;
    ++depth;
    // A failure in the strict mode ends the line; the context it left is reported.
    runStep([&] { frame(line); }, true);
    if (--depth > 0 || !tooDeep) return;
    tooDeep = false;
    report(QStringLiteral("Object Error: ") + Data + QStringLiteral(" (plot object lines nested too deep)"));
}

void setObjectMember(int index, const QString& member, const QString& value) {
    ObjectLine line;
    const Tagged<QString>::Read name = objectAt(index).Name.withOrigin();
    line.Data = name.value + u'.' + member + u'=' + value;
    trace(line);
    // The parts are known: the value is not searched for the line's marks.
    takeParts(line, name.value, member, value, joinedOrigin(name.origin));
    if (const QString untaken = runMember(line); !untaken.isEmpty()) throw RuntimeError(untaken);
}

QString unreachableName(const QString& name) {
    if (name.contains(u'.')) return QStringLiteral("an object name may not hold \".\"");
    // "(OBJ)" and "(ME)" put the name into lines: there it would end the
    // line and start another with the rest of the name.
    if (splitsLine(name))
        return QStringLiteral("an object name may not hold a line break, a TAB, \"(CR)\", \"(;)\" or \"(ER)\"");
    if (name.size() > kLongestObjectName)
        return QStringLiteral("an object name may not be longer than %1 characters").arg(kLongestObjectName);
    // The lines that change, run or delete objects read a "*" as every name
    // beginning with the text before it: the object could not be reached alone.
    if (name.contains(u'*')) return QStringLiteral("an object name may not hold \"*\"");
    if (isPlugInLine(name) || isObjectKind(trimBlanks(name).toUpper()))
        return QStringLiteral("an object may not be named ") + trimBlanks(name) +
               QStringLiteral(": a line naming it would make a new object");
    return {};
}

std::vector<int> selectObjects(const QString& left, bool wildcard) {
    const ObjectTableState& t = objectTable();
    const qsizetype star = wildcard ? left.indexOf(u'*') : -1;
    const QString prefix = star >= 0 ? left.left(star) : QString();
    std::vector<int> chosen;
    for (int i = 1; i <= t.ObjCount; ++i) {
        const QString& name = t.ObjTable[std::size_t(i)].Name.withOrigin().value;
        if (sameName(name, left) || (star >= 0 && name.startsWith(prefix, Qt::CaseInsensitive))) chosen.push_back(i);
    }
    return chosen;
}

MemberCommand registerObjectMember(const QString& member, MemberCommand command, Reach reach) {
    registerMemberFamilies();
    MemberCommand replaced = memberCommands().value(member.toUpper()).command;
    enter(member, std::move(command), reach, false);
    return replaced;
}

void registerObjectStep(const QString& step, MemberCommand command, Reach reach) {
    registerMemberFamilies();
    enter(step, std::move(command), reach, true);
}

bool runObjectStep(const QString& step, ObjectLine& line) {
    registerMemberFamilies();
    const auto found = memberCommands().constFind(step.toUpper());
    if (found == memberCommands().constEnd() || !found->step || !mayRun(*found, line)) return false;
    found->command(line);
    return true;
}

void installObjectAccess() {
    PlotObjectAccess access;
    access.count = [] { return objectTable().ObjCount; };
    access.object = [](int index) {
        const ObjRec& r = objectAt(index);
        PlotObjectView v;
        v.Name = r.Name.withOrigin().value;
        v.OType = r.OType;
        v.Ctl = r.Ctl;
        v.Lim1 = r.Lim1;
        v.Lim2 = r.Lim2;
        v.Lim3 = r.Lim3;
        v.Lim4 = r.Lim4;
        v.Parm2 = r.Parm2;
        v.Parm3 = r.Parm3;
        v.Parm5 = r.Parm5;
        v.Parm6 = r.Parm6;
        v.TextOrigin = r.TextOrigin;
        return v;
    };
    access.PlotObj = [](const QString& Data) { PlotObj(Data, false); };
    setPlotObjectAccess(std::move(access));
    setFaceDrawing({Meter_Update, gauge_Update});
    installObjectTokenValues(); // the named values of objects, data and labels
}
