// The builder's file operations: a new macro, opening a macro file into the
// boxes, saving, and the tool bar that runs them.
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "documents/OwnPlots.h"
#include "macro/MacroFiles.h"
#include "macro/MacroRunner.h"
#include "macro_builder/frmMacro.h"
#include "platform/Prompts.h"
#include "platform/WholeWrite.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/WorkOrigin.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {
const QString kUntitled = QStringLiteral("Untitled.zmc");

int ask(const QString& text, int style) { return prompts().msgBox(text, style, QCoreApplication::applicationName()); }

// The program folder holds the program's own files; nothing is saved there.
bool inProgramFolder(const QString& name, Qt::CaseSensitivity cs) {
    const QString program = session().AppPath;
    return !program.isEmpty() && name.startsWith(program + u'/', cs);
}

// A name without an extension is a macro file.
QString withExtension(const QString& name) {
    if (!name.isEmpty() && !QFileInfo(name).fileName().contains(u'.')) return name + QStringLiteral(".zmc");
    return name;
}

bool namesMacro(const QString& name) {
    const QString upper = name.toUpper();
    return upper.contains(QLatin1String(".ZMC")) || upper.contains(QLatin1String(".TXT"));
}

// The name a save dialog gave, with the extension a bare name gets. The
// dialog asked about the name as typed; a file that the extension makes
// another name of is only replaced when the person says so. Empty: no save.
QString savedName(const QString& chosen) {
    if (chosen.isEmpty()) return chosen;
    const QString name = withExtension(chosen);
    if (name != chosen && QFileInfo::exists(name) &&
        ask(QFileInfo(name).fileName() + QStringLiteral(" already exists.\r\nDo you want to replace it?"),
            Prompts::YesNo + Prompts::Exclamation + Prompts::DefaultButton2) != Prompts::Yes)
        return QString();
    allowMacroFile(name);
    return name;
}

void warnOfProgramFolder() {
    ask(QStringLiteral("Files cannot be saved in the program folder.\r\nSave to your documents folder."),
        Prompts::OkOnly + Prompts::Information);
}

// The name the person picks in a save dialog; a pick in the program folder
// is refused with the warning, and the dialog opens again in the documents'
// macro folder. Empty: no save.
QString pickedSaveName(const QString& title, QString start, const QString& filter) {
    for (;;) {
        const QString chosen = prompts().saveFileName(title, startInMadeFolder(start), filter);
        if (!inProgramFolder(withExtension(chosen), Qt::CaseSensitive)) return savedName(chosen);
        warnOfProgramFolder();
        start = G().MacroPath + QFileInfo(withExtension(chosen)).fileName();
    }
}

void setCurrentFile(const QString& path) {
    FileDialogState& dialog = session().cdlMacro;
    dialog.FileName = path;
    dialog.FileTitle = QFileInfo(path).fileName();
}

// A section a save did not write from its box: the box holds a plot file's
// text.
struct LeftOut {
    MacroDocument::Section section;
    QStringList madeFrom; // the plot files whose text the box holds, as a box shows them
    bool kept; // the file on disk held the section, and keeps it as it was
    // What on the plot still holds a plot file's text the section is made
    // from; nothing for a section only ever typed.
    std::optional<QList<FilesTextHolder>> heldBy;
    QString update; // the caption of the button that makes the section anew
};

bool holds(const MacroDocument& doc, MacroDocument::Section s) {
    return !doc[s].isEmpty() || doc.held[std::size_t(s)];
}

QString sectionName(MacroDocument::Section s) { return sectionLabel(s).chopped(1); }

// The plot file of each origin, as a box shows it, each once, added to files.
QStringList withFilesOf(QStringList files, const QList<OriginRef>& origins) {
    for (const OriginRef& origin : origins) {
        const QString file = shownPlotFilePath(*origin);
        if (!files.contains(file)) files << file;
    }
    return files;
}

// The plot files whose text the holders hold, as a box shows them, each once.
QStringList heldFiles(const QList<FilesTextHolder>& holders, QStringList files = {}) {
    QList<OriginRef> origins;
    for (const FilesTextHolder& holder : holders) origins << holder.origin;
    return withFilesOf(std::move(files), origins);
}

// What a save writes to path: the boxes, but for a section whose box holds
// a plot file's text as it was generated or tested, not typed anew. The
// macro runs as the person's own work, so that text would run as theirs,
// unasked. Such a section stays as the file on disk holds it, so that a
// save takes nothing from what was saved before; where the file holds none,
// it is left out, as an emptied box is.
MacroDocument documentToSave(const frmMacro& builder, const QString& path, bool saveMenu,
                             std::vector<LeftOut>& leftOut) {
    MacroDocument doc = builder.document();
    std::optional<MacroDocument> onDisk;
    for (int i = 0; i < MacroDocument::kSections; ++i) {
        const auto s = MacroDocument::Section(i);
        if (doc[s].isEmpty() || (s == MacroDocument::Menu && !saveMenu)) continue;
        const OriginRef origin = builder.sectionOrigin(s);
        // A plot of the person's own is theirs, as the plot save counts it.
        if (isPersonsOwn(origin)) continue;
        if (!onDisk) {
            const std::optional<QString> text = readTextFile(path);
            onDisk = text ? readMacroText(*text) : MacroDocument{};
        }
        const std::size_t n = std::size_t(i);
        const bool kept = holds(*onDisk, s);
        doc.sections[n] = kept ? onDisk->sections[n] : QString();
        doc.held[n] = kept && onDisk->held[n];
        doc.labelRest[n] = onDisk->labelRest[n];
        doc.endRest[n] = onDisk->endRest[n];
        const QPushButton* update = builder.updateButton(s);
        leftOut.push_back(
            {s, withFilesOf({}, builder.madeFrom(s)), kept, builder.stillHeldBy(s), update ? update->text() : QString()});
    }
    return doc;
}

// The plot files whose text the section holds and whose text its holders
// hold, each once.
QStringList filesOf(const LeftOut& each) {
    return each.heldBy ? heldFiles(*each.heldBy, each.madeFrom) : each.madeFrom;
}

// The files and the holders of a section a box names; the log window names
// them all.
constexpr qsizetype kNamed = 3;

// "a" or "a, b and c"; past kNamed names the first of them and how many more.
QString listed(const QStringList& names) {
    if (names.size() > kNamed)
        return names.first(kNamed).join(QLatin1String(", ")) + QStringLiteral(" and %1 more").arg(names.size() - kNamed);
    if (names.size() == 1) return names[0];
    return names.first(names.size() - 1).join(QLatin1String(", ")) + QStringLiteral(" and ") + names.last();
}

// "the plot file a" or "the plot files a, b and c", as listed.
QString filesText(const QStringList& files) {
    return (files.size() == 1 ? QStringLiteral("the plot file ") : QStringLiteral("the plot files ")) + listed(files);
}

// The log window's entries on a section left out: every file and every
// holder, one a line, so that however many there are each reads whole in
// the log window; the holders under the file whose text they hold.
QStringList logLines(const QString& path, const LeftOut& each) {
    const QString name = sectionName(each.section);
    const QStringList& made = each.madeFrom;
    QStringList lines{QStringLiteral("Not saved in ") + path + QStringLiteral(": the ") + name +
                      QStringLiteral(" section, made from ") +
                      (made.size() == 1 ? QStringLiteral("the plot file ") + made[0]
                                        : QStringLiteral("%1 plot files").arg(made.size())) +
                      (each.kept ? QStringLiteral(" (the file keeps the ") + name + QStringLiteral(" section it held)")
                                 : QString()) +
                      (made.size() == 1 ? QString() : QStringLiteral(":"))};
    if (made.size() > 1)
        for (const QString& file : made) lines << QStringLiteral("- ") + file;
    if (!each.heldBy) return lines;
    if (each.heldBy->isEmpty())
        return lines << QStringLiteral("Nothing on the plot holds a plot file's text for the ") + name +
                            QStringLiteral(" section now");
    for (const QString& file : heldFiles(*each.heldBy)) {
        lines << QStringLiteral("The text of the plot file ") + file + QStringLiteral(" is still held by:");
        for (const FilesTextHolder& holder : *each.heldBy)
            if (shownPlotFilePath(*holder.origin) == file) lines << QStringLiteral("- ") + holder.name;
    }
    return lines;
}

// The person learns which sections the save left out, whose texts they
// were, what on the plot still holds such a text, and what keeps the
// section from where they stand; the log window lists every file and every
// holder. The box names a few files and a few holders of a section, one
// section after the other, so that however many files gave their texts and
// however many things hold them it stays within the screen with its advice
// and its button.
void tellLeftOut(const QString& path, const std::vector<LeftOut>& leftOut) {
    QStringList allFiles;
    for (const LeftOut& each : leftOut)
        for (const QString& file : filesOf(each))
            if (!allFiles.contains(file)) allFiles << file;
    // Where the texts are several files', each section says whose it holds,
    // naming a file by its name alone where no other file has that name.
    const bool severalFiles = allFiles.size() > 1;
    const auto named = [&](const QStringList& files) {
        QStringList names;
        for (const QString& file : files) {
            const QString name = QFileInfo(file).fileName();
            const auto sameName = [&](const QString& other) { return QFileInfo(other).fileName() == name; };
            names << (std::count_if(allFiles.begin(), allFiles.end(), sameName) > 1 ? file : name);
        }
        return filesText(names);
    };
    QString list;
    for (const LeftOut& each : leftOut) {
        const QString name = sectionName(each.section);
        const QString section = QStringLiteral("the ") + name + QStringLiteral(" section") +
                                (severalFiles ? QStringLiteral(", made from ") + named(each.madeFrom) + u',' : QString());
        const QString anew = QStringLiteral(" anew in its box") +
                             (each.kept ? QStringLiteral(" (") + QFileInfo(path).fileName() + QStringLiteral(" keeps the ") +
                                              name + QStringLiteral(" section it held)")
                                        : QString());
        if (each.heldBy && !each.heldBy->isEmpty()) {
            QStringList names;
            for (const FilesTextHolder& holder : *each.heldBy) names << holder.name;
            list += QStringLiteral("Type the ") + name + QStringLiteral(" section") + anew + QStringLiteral("; its text") +
                    (severalFiles ? QStringLiteral(", of ") + named(heldFiles(*each.heldBy)) + u','
                                  : QString()) +
                    QStringLiteral(" is held by:");
            for (const QString& holder : names.first(std::min(names.size(), kNamed)))
                list += QStringLiteral("\r\n- ") + holder;
            if (names.size() > kNamed)
                list += QStringLiteral("\r\n- and %1 more, which the log window lists").arg(names.size() - kNamed);
        } else if (each.heldBy && !each.update.isEmpty()) {
            list += QStringLiteral("Nothing on the plot holds a plot file's text for ") + section +
                    QStringLiteral(" now: \"") + QString(each.update).remove(u'&') +
                    QStringLiteral("\" on its page makes it anew as your own; or type it") + anew + u'.';
        } else {
            list += QStringLiteral("Type ") + section + anew + u'.';
        }
        list += QStringLiteral("\r\n");
        for (const QString& line : logLines(path, each)) engineView().logEntry(line);
    }
    ask(QStringLiteral("Some sections were not saved in ") + QFileInfo(path).fileName() +
            QStringLiteral(": their text is the work of ") +
            (severalFiles ? QStringLiteral("%1 plot files, which the log window lists").arg(allFiles.size())
                          : filesText(allFiles)) +
            QStringLiteral(", and the saved macro would run it as your own, unasked.\r\n\r\n") + list +
            QStringLiteral("\r\nThe rest of the macro is saved. Save again once you have made such a section your own."),
        Prompts::OkOnly + Prompts::Exclamation);
}
} // namespace

QString frmMacro::tidied(QString name) {
    name.replace(u'\\', u'/');
    return withExtension(QDir::cleanPath(name));
}

void frmMacro::failed(const QString& description, bool fromLine) {
    const QString text = QStringLiteral("An error occured - ") + description;
    if (!fromLine) {
        ask(text, Prompts::OkOnly);
        return;
    }
    session().ErrText = text;
    ErrLog();
}

void frmMacro::NewMac() {
    MacroDocument empty;
    empty.header = QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy"));
    showDocument(empty);
    saved_ = document();
    macNeedsName = kTrue;
    session().MacUntitled = kTrue;
    setCurrentFile(G().MacroPath + kUntitled);
}

void frmMacro::OpenMac(Flag skipOpening, const QString& filetoopen, const QString& /*filetoopentitle*/) {
    Session& s = session();
    if (skipOpening == kTrue) {
        // Named by an instruction or a command: the macro folders' rules hold,
        // and the file only becomes the one Save writes once the person says so.
        if (filetoopen.trimmed().isEmpty()) return;
        const QString path = existingFile(withExtension(macroPathFromLine(filetoopen)));
        if (path.isEmpty() || !macroFileAllowed(path)) {
            failed(QStringLiteral("The macro builder does not open ") + filetoopen, true);
            return;
        }
        if (edited()) {
            engineView().logEntry(path + QStringLiteral(" was not loaded into the macro builder: its edits are not saved"));
            return;
        }
        QString why;
        if (!loadFile(path, &why)) return failed(why, true);
        if (path != s.cdlMacro.FileName.read()) s.MacUntitled = kTrue;
        setCurrentFile(path);
        return;
    }
    QString name = s.cdlMacro.FileName.read();
    if (s.cdlMacro.FileTitle.isEmpty()) name = programMacroFolder() + QStringLiteral("untitled.zmc");
    if (!isFullMacroPath(name)) name = programMacroFolder() + name;
    const QString chosen = prompts().openFileName(QStringLiteral("Open"), tidied(name), kOpenFilter);
    if (chosen.isEmpty()) return;
    allowMacroFile(chosen);
    QString why;
    if (!loadFile(chosen, &why)) return failed(why, false);
    setCurrentFile(chosen);
    s.MacUntitled = kFalse;
}

bool frmMacro::loadFile(const QString& path, QString* why) {
    const std::optional<QString> text = readTextFile(path);
    if (!text) {
        *why = (QFileInfo::exists(path) ? QStringLiteral("The file cannot be read: ") : QStringLiteral("File not found: ")) +
               path;
        return false;
    }
    const MacroDocument doc = readMacroText(*text);
    showDocument(doc);
    saved_ = document();
    for (const auto& [name, ticked] : markerTicks(doc))
        if (auto* box = findChild<QCheckBox*>(name)) box->setChecked(ticked);
    txtTmrInterval->setText(timerIntervalText(doc));
    macNeedsName = kFalse;
    return true;
}

void frmMacro::WriteMacFile() {
    const QString path = session().cdlMacro.FileName.read();
    std::vector<LeftOut> leftOut;
    const MacroDocument doc = documentToSave(*this, path, chkButtons->isChecked(), leftOut);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw RuntimeError(file.errorString() + QStringLiteral(": ") + path);
    // A file cut short is never put in the old one's place.
    if (!writeWhole(file, macroFileBytes(doc, chkButtons->isChecked())) || !commitWhole(file))
        throw RuntimeError(file.errorString() + QStringLiteral(": ") + path);
    // A box that holds what was left out stays edited.
    saved_ = doc;
    macNeedsName = kFalse;
    if (!leftOut.empty()) tellLeftOut(path, leftOut);
}

void frmMacro::SaveMac() {
    Session& s = session();
    // A macro with no file of its own yet is named in the Save As dialog,
    // which opens in the documents' macro folder: no folder was picked yet,
    // so there is nothing to warn about.
    if (s.MacUntitled == kTrue) {
        SaveAsMac();
        return;
    }
    // A relative name is taken in the program folder.
    QString name = s.cdlMacro.FileName.read();
    if (!isFullMacroPath(name) || inProgramFolder(name, Qt::CaseSensitive)) {
        warnOfProgramFolder();
        name.clear();
        setCurrentFile(name);
    }
    if (!namesMacro(name)) {
        name = G().MacroPath + kUntitled;
        macNeedsName = kTrue;
    }
    try {
        if (macNeedsName == kTrue) {
            const QString start = inProgramFolder(name, Qt::CaseInsensitive) ? G().MacroPath + QStringLiteral("*.zmc") : name;
            name = pickedSaveName(QStringLiteral("Save"), start, kOpenFilter);
            if (name.isEmpty()) return;
        }
        setCurrentFile(name);
        WriteMacFile();
        s.MacUntitled = kFalse;
    } catch (const RuntimeError& e) {
        failed(e.description(), false);
    }
}

void frmMacro::SaveAsMac() {
    Session& s = session();
    QString name = s.cdlMacro.FileName.read();
    if (!isFullMacroPath(name) || inProgramFolder(name, Qt::CaseInsensitive) || !namesMacro(name))
        name = G().MacroPath + kUntitled;
    try {
        name = pickedSaveName(QStringLiteral("Save As"), name, kSaveAsFilter);
        if (name.isEmpty()) return;
        setCurrentFile(name);
        if (ask(QStringLiteral("The path of the file may have changed.\r\nWould you like to rebuild the object macro to "
                               "update paths?"),
                Prompts::YesNo) == Prompts::Yes)
            BuildMac();
        WriteMacFile();
        s.MacUntitled = kFalse;
    } catch (const RuntimeError& e) {
        failed(e.description(), false);
    }
}

void frmMacro::Toolbar1_ButtonClick(const QString& key) {
    Session& s = session();
    if (key == QLatin1String("New")) {
        if (ask(QStringLiteral("Start a new macro?"), Prompts::YesNo) != Prompts::Yes) return;
        NewMac();
    } else if (key == QLatin1String("Open")) {
        OpenMac(kFalse, QString(), QString());
    } else if (key == QLatin1String("Save")) {
        SaveMac();
    } else if (key == QLatin1String("Run")) {
        const QString file = s.cdlMacro.FileName.read();
        QString shown = file;
        shown.replace(programMacroFolder(), QString());
        if (ask(QStringLiteral("Macro to run: \r\n") + shown +
                    QStringLiteral("?\r\nBe sure to save your build first!\r\n\r\nRun this macro?"),
                Prompts::YesNo + Prompts::Question) != Prompts::Yes)
            return;
        // The file's start section goes in front of what waits; its name is
        // never made into instruction text.
        runMacroFile(file, QString());
    } else if (key == QLatin1String("Build")) {
        BuildMac();
    }
}

void frmMacro::Toolbar1_ButtonMenuClick() { SaveAsMac(); }
