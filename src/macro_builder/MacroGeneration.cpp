#include "macro_builder/MacroGeneration.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "core/MediaFiles.h"
#include "documents/OriginWriter.h"
#include "documents/OwnPlots.h"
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
// The text keeps the origin of what it was made from.
OriginText writtenText(const OriginText& made, const QString& macroFile, bool dropMedia) {
    QString text = made.text;
    text.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    if (dropMedia) text = replaceAllNoCase(text, mediaFolder(), QString());
    return {maskedSecretsInFile(replaceAllNoCase(text, macroFolder(macroFile), QStringLiteral("(PATH)"))), made.origin};
}

// An object's stored line breaks become one instruction per line, each but
// the last ending in "(;)", which the input joins again. A line break that
// ends a text stays as it is stored: a "(;)" there would join the line after
// it (the object's visibility, its tip, a timer's interval) to the text.
OriginText writtenObjectText(const OriginText& made, const QString& macroFile, bool alwaysDropMedia) {
    const bool hasFolder = !macroFolder(macroFile).isEmpty();
    static const QRegularExpression inside(QStringLiteral("\\(ER\\)(?!\r\n|$)"));
    OriginText text = writtenText(made, macroFile, alwaysDropMedia || hasFolder);
    text.text.replace(inside, QStringLiteral("(;)") + kEnd);
    return text;
}

bool blank(const QString& box) { return box.trimmed().isEmpty(); }

ObjectBlockInput objectSnapshot(const MacroBuildInput& in) {
    ObjectBlockInput objects = gatherObjectBlock(false);
    objects.setApplicationSize = in.applicationSize;
    objects.window = engineView().mainWindowSize();
    objects.screen = engineView().screenSize();
    return objects;
}

bool anythingOnTheArea(const ObjectBlockInput& objects) {
    const auto set = [](const KeptText& code) { return !code.isEmpty(); };
    return !objects.objects.isEmpty() || std::any_of(std::begin(objects.areaCodes), std::end(objects.areaCodes), set) ||
           std::any_of(std::begin(objects.timerCode), std::end(objects.timerCode), set);
}

// DCONST: "!CLRC" when asked, then the kept drawing lines.
OriginText drawingLines(bool clear, const QString& macroFile) {
    OriginWriter text;
    if (clear) text << "!CLRC";
    const DrawListStore& d = G().drawings;
    const int count = std::clamp(d.DrawCount, 0, DrawListStore::kEntries);
    // Each kept line ends with the blank the list appends; the macro's own
    // line end takes its place, or a picture's name or a text would keep it.
    // The kept drawings are the work of the plot that holds them.
    for (int i = 0; i < count; ++i) {
        const QString& kept = d.DrawList[std::size_t(i)];
        text.literal(kEnd).add(kept.endsWith(u' ') ? kept.chopped(1) : kept, session().plotOrigin);
    }
    return writtenText(text.result(), macroFile, true);
}

// A caption that holds a comma (or begins with a quote) goes in double
// quotes, a quote inside them twice, so "!BUTC" gives it back whole.
KeptText buttonCaption(const KeptText& caption) {
    if (!caption.text.contains(u',') && !caption.text.startsWith(u'"')) return caption;
    return withText(caption, quotedItem(caption.text));
}

void step(const std::function<void()>& run) { runStep(run); }
} // namespace

OriginText initSection(MacroBuildInput& in) {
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
    OriginWriter block;
    block << BuildData(c);
    // The block writes the numbers and flags of the settings in the
    // program's own form: the section is the work of whoever wrote any
    // setting, every one of them.
    block.add(QString(), settings().weakestOrigin());
    in.sections.def = c.defSection;
    return writtenText(block.result(), in.macroFile, true);
}

OriginText objectsSection(const MacroBuildInput& in) {
    const ObjectBlockInput objects = objectSnapshot(in);
    if (!anythingOnTheArea(objects)) return OriginText::programMade(QString());
    return writtenObjectText(BuildObj(objects, false), in.macroFile, false);
}

OriginText constDrawSection(const MacroBuildInput& in) { return drawingLines(in.clearDrawings, in.macroFile); }

OriginText variablesSection(const MacroBuildInput& in) {
    const Globals& g = G();
    OriginWriter text;
    if (in.clearVariables) text << "!CVAR\r\n";
    const int count = std::clamp<int>(g.MathVarCount, 0, int(g.MathVarNames.size()));
    for (int i = 0; i < count; ++i) text << "!MVAR " << g.MathVarNames[std::size_t(i)].text() << "\r\n";
    return text.result();
}

OriginText buttonsSection(const MacroBuildInput& in) {
    OriginWriter text;
    const Globals& g = G();
    for (std::size_t n = 0; n < g.MacButtonCode.size(); ++n)
        text.literal(QStringLiteral("!BUTC  %1,").arg(n))
            << buttonCaption(g.MacButtonCaption[n]) << ',' << g.MacButtonCode[n] << "\r\n";
    return writtenText(text.result(), in.macroFile, true);
}

BuiltOrigins BuildMac(MacroBuildInput& in) {
    MacroSections& s = in.sections;
    BuiltOrigins made;
    // A section made afresh, with whose it is.
    auto make = [](QString& section, std::optional<OriginRef>& origin, const std::function<OriginText()>& text) {
        step([&] {
            OriginText built = text();
            section = std::move(built.text);
            origin = std::move(built.origin);
        });
    };
    if (G().drawings.DrawCount > 0) make(s.constDraw, made.constDraw, [&] { return drawingLines(true, in.macroFile); });
    make(s.objects, made.objects,
         [&] { return writtenObjectText(BuildObj(objectSnapshot(in), false), in.macroFile, true); });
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

std::optional<QList<FilesTextHolder>> filesTextHolders(MacroDocument::Section section, const MacroBuildInput& in) {
    QList<FilesTextHolder> holders;
    const auto heldBy = [&](const OriginRef& origin, const QString& holder) {
        if (!isPersonsOwn(origin)) holders.append({holder, origin});
    };
    const Globals& g = G();
    switch (section) {
    case MacroDocument::Objects: {
        const ObjectBlockInput objects = objectSnapshot(in);
        if (!anythingOnTheArea(objects)) return holders;
        // Each holder is judged by the lines the block writes for it alone:
        // a picture or a code the area does not have, or an object's text
        // the block leaves out, writes nothing of the file's.
        ObjectBlockInput bare = objects;
        bare.backImage = {};
        std::ranges::fill(bare.areaCodes, KeptText{});
        std::ranges::fill(bare.timerCode, KeptText{});
        bare.objects.clear();
        const auto written = [&](const std::function<void(ObjectBlockInput&)>& keep) {
            ObjectBlockInput alone = bare;
            keep(alone);
            return BuildObj(alone, false).origin;
        };
        heldBy(written([&](ObjectBlockInput& alone) { alone.backImage = objects.backImage; }),
               QStringLiteral("the object area's picture"));
        static const char* const kAreaCodes[] = {"oBack", "oAnalog", "oDigital", "oMessage", "oDblClick", "oReset"};
        for (std::size_t k = 0; k < std::size(kAreaCodes); ++k)
            heldBy(written([&](ObjectBlockInput& alone) { alone.areaCodes[k] = objects.areaCodes[k]; }),
                   QStringLiteral("the object area's %1 code").arg(kAreaCodes[k]));
        for (std::size_t k = 0; k < std::size(objects.timerCode); ++k)
            heldBy(written([&](ObjectBlockInput& alone) { alone.timerCode[k] = objects.timerCode[k]; }),
                   QStringLiteral("the object area's Timer%1 code").arg(k));
        for (const ObjectBlockObject& o : objects.objects)
            heldBy(written([&](ObjectBlockInput& alone) { alone.objects = {o}; }),
                   QStringLiteral("the object ") + quotedFileText(o.Name));
        return holders;
    }
    case MacroDocument::Menu:
        for (std::size_t n = 0; n < g.MacButtonCode.size(); ++n)
            heldBy(weakerOrigin(g.MacButtonCaption[n].origin, g.MacButtonCode[n].origin),
                   QStringLiteral("user button %1 ").arg(n) + quotedFileText(g.MacButtonCaption[n].text));
        return holders;
    case MacroDocument::Variables:
        for (int i = 0; i < std::clamp<int>(g.MathVarCount, 0, int(g.MathVarNames.size())); ++i)
            heldBy(g.MathVarNames[std::size_t(i)].origin(),
                   QStringLiteral("the variable ") + quotedFileText(g.MathVarNames[std::size_t(i)].withOrigin().value));
        return holders;
    case MacroDocument::DConst:
        if (g.drawings.DrawCount > 0) heldBy(session().plotOrigin, QStringLiteral("the plot's kept drawings"));
        return holders;
    case MacroDocument::Init:
        heldBy(settings().weakestOrigin(), QStringLiteral("settings a plot file wrote"));
        return holders;
    default: return std::nullopt;
    }
}
