#include "macro_builder/MacroGeneration.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "core/MediaFiles.h"
#include "documents/PlotFileGather.h"
#include "documents/PlotFileText.h"
#include "objects/CustomColors.h"
#include "shared/MacroText.h"
#include "state/EngineView.h"
#include "state/Secrets.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "state/WorkOrigin.h"
#include "core/FileGuard.h"
#include <QRegularExpression>
#include <algorithm>
#include <functional>

namespace {
using macrotext::replaceAllNoCase;

const QString kEnd = QStringLiteral("\r\n");

// The folder of the macro file, up to and including its last separator;
// empty while there is no file.
QString macroFolder(const QString& macroFile) {
    return macroFile.left(lastSeparator(macroFile) + 1);
}

// Every generated text that holds instruction lines is written in this
// form: media files stand by their bare names, files beside the macro as
// "(PATH)" and a name, which the macro runner turns into the macro's folder,
// and no password an action, timer or button text carries is written.
QString writtenText(QString text, const QString& macroFile, bool dropMedia) {
    text.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    if (dropMedia) text = replaceAllNoCase(text, mediaFolder(), QString());
    return maskedSecretsInFile(replaceAllNoCase(text, macroFolder(macroFile), QStringLiteral("(PATH)")));
}

// An object's stored line breaks become one instruction per line, each but
// the last ending in "(;)", which the input joins again. A line break that
// ends a text stays as it is stored: a "(;)" there would join the line after
// it (the object's visibility, its tip, a timer's interval) to the text.
QString writtenObjectText(const QString& text, const QString& macroFile, bool alwaysDropMedia) {
    const bool hasFolder = !macroFolder(macroFile).isEmpty();
    static const QRegularExpression inside(QStringLiteral("\\(ER\\)(?!\r\n|$)"));
    return writtenText(text, macroFile, alwaysDropMedia || hasFolder).replace(inside, QStringLiteral("(;)") + kEnd);
}

bool blank(const QString& box) { return box.trimmed().isEmpty(); }

ObjectBlockInput objectSnapshot(const MacroBuildInput& in) {
    ObjectBlockInput objects = gatherObjectBlock(false);
    objects.setApplicationSize = in.applicationSize;
    objects.window = engineView().mainWindowSize();
    objects.screen = engineView().screenSize();
    return objects;
}

// A block's text, its origin noted as read: the section made from it is
// the weakest of what the block holds.
QString noted(const OriginText& block) {
    noteOriginRead(block.origin);
    return block.text;
}

bool anythingOnTheArea(const ObjectBlockInput& objects) {
    const auto set = [](const KeptText& code) { return !code.isEmpty(); };
    return !objects.objects.isEmpty() || std::any_of(std::begin(objects.areaCodes), std::end(objects.areaCodes), set) ||
           std::any_of(std::begin(objects.timerCode), std::end(objects.timerCode), set);
}

QString drawingLines(QString text) {
    const DrawListStore& d = G().drawings;
    const int count = std::clamp(d.DrawCount, 0, DrawListStore::kEntries);
    // The kept drawings are the work of the plot file that made them.
    if (count > 0) noteOriginRead(session().plotOrigin);
    // Each kept line ends with the blank the list appends; the macro's own
    // line end takes its place, or a picture's name or a text would keep it.
    for (int i = 0; i < count; ++i) {
        const QString& kept = d.DrawList[std::size_t(i)];
        text += kEnd + (kept.endsWith(u' ') ? kept.chopped(1) : kept);
    }
    return text;
}

// A caption that holds a comma (or begins with a quote) goes in double
// quotes, a quote inside them twice, so "!BUTC" gives it back whole.
QString buttonCaption(const QString& caption) {
    if (!caption.contains(u',') && !caption.startsWith(u'"')) return caption;
    return quotedItem(caption);
}

void step(const std::function<void()>& run) { runStep(run); }
} // namespace

OriginText generated(const std::function<QString()>& make) {
    const WorkOriginScope fresh(nullptr);
    const OriginReadScope reading;
    QString text = make();
    return {std::move(text), workOrigin()};
}

QString initSection(MacroBuildInput& in) {
    // The configuration, every setting in it.
    noteOriginRead(settings().weakestOrigin());
    ConfigBlockInput c = gatherConfigBlock(false);
    c.comments = in.comments;
    c.newPlot = in.newPlot;
    c.saveMenu = in.saveMenu;
    c.connect = in.connect;
    c.paging = in.paging;
    c.savePort = in.savePort;
    c.saveCustomColours = in.saveCustomColours;
    for (int n = 0; n < kCustomColors; ++n) c.customColours[std::size_t(n)] = customColor(n);
    const MacroSections& s = in.sections;
    c.objectsSection = s.objects;
    c.defSection = s.def;
    c.resetSection = s.reset;
    c.timerSection = s.timer;
    c.dblClickSection = s.dblClick;
    c.variablesSection = s.variables;
    c.constDrawSection = s.constDraw;
    const QString block = noted(BuildData(c));
    in.sections.def = c.defSection;
    return writtenText(block, in.macroFile, true);
}

QString objectsSection(const MacroBuildInput& in) {
    const ObjectBlockInput objects = objectSnapshot(in);
    if (!anythingOnTheArea(objects)) return QString();
    return writtenObjectText(noted(BuildObj(objects, false)), in.macroFile, false);
}

QString constDrawSection(const MacroBuildInput& in) {
    return writtenText(drawingLines(in.clearDrawings ? QStringLiteral("!CLRC") : QString()), in.macroFile, true);
}

QString variablesSection(const MacroBuildInput& in) {
    const Globals& g = G();
    QString text = in.clearVariables ? QStringLiteral("!CVAR") + kEnd : QString();
    const int count = std::clamp<int>(g.MathVarCount, 0, int(g.MathVarNames.size()));
    for (int i = 0; i < count; ++i) text += QStringLiteral("!MVAR ") + g.MathVarNames[std::size_t(i)].read() + kEnd;
    return text;
}

QString buttonsSection(const MacroBuildInput& in) {
    QString text;
    const auto& codes = G().MacButtonCode;
    for (std::size_t n = 0; n < codes.size(); ++n) {
        noteOriginRead(codes[n].origin);
        text += QStringLiteral("!BUTC  %1,").arg(n) + buttonCaption(G().MacButtonCaption[n]) + u',' +
                codes[n].text + kEnd;
    }
    return writtenText(text, in.macroFile, true);
}

BuiltOrigins BuildMac(MacroBuildInput& in) {
    MacroSections& s = in.sections;
    BuiltOrigins made;
    // A section made afresh, with whose it is.
    auto make = [](QString& section, std::optional<OriginRef>& origin, const std::function<QString()>& text) {
        step([&] {
            OriginText built = generated(text);
            section = std::move(built.text);
            origin = std::move(built.origin);
        });
    };
    if (G().drawings.DrawCount > 0)
        make(s.constDraw, made.constDraw,
             [&] { return writtenText(drawingLines(QStringLiteral("!CLRC")), in.macroFile, true); });
    make(s.objects, made.objects, [&] {
        return writtenObjectText(noted(BuildObj(objectSnapshot(in), false)), in.macroFile, true);
    });
    step([&] {
        const Settings& o = settings();
        const struct {
            bool on;
            QString& box;
            const char* placeholder;
        } routines[] = {
            {o.mnuUseDefault(), s.def, "'Enter default code"},
            {o.mnuMacReset(), s.reset, "'Enter reset code"},
            {o.mnuMacTimed(), s.timer, "'Enter timer code"},
            {o.mnuMacClick(), s.dblClick, "'Enter dblClick code"},
        };
        for (const auto& r : routines)
            if (r.on && blank(r.box)) r.box = QString::fromLatin1(r.placeholder);
    });
    make(s.buttons, made.buttons, [&] { return buttonsSection(in); });
    make(s.init, made.init, [&] { return initSection(in); });
    return made;
}
