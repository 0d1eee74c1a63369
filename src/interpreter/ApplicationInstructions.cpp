// The application instructions: a document or web address opened with the
// desktop's own handler, a program started, keys typed into it, and the
// playing of wave sounds switched. Any controller or macro can send them, so
// while the guard "Security Request" is on, whatever is not plainly harmless
// is asked first.
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "interpreter/Instructions.h"
#include "shared/MacroText.h"
#include "platform/KeySender.h"
#include "platform/Launcher.h"
#include "platform/Prompts.h"
#include "shared/Value.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "state/WorkOrigin.h"
#include <QDir>
#include <QFileInfo>
#include <QProcess>

using macrotext::trimBlanks;

namespace {

const QString kQuestionTitle = QStringLiteral("Application Startup");

// Yes or No, No being the default, naming what would be opened or started.
bool allowed(const QString& firstLine, const QString& target) {
    if (!settings().mnuReqApp()) return true;
    const QString text = firstLine + QStringLiteral("\r\n") + target +
                         QStringLiteral("\r\n is being started by a macro.\r\nALLOW THE APPLICATION TO BE STARTED?"
                                        "\r\nClick NO if unsure of the source");
    return prompts().msgBox(text, Prompts::YesNo | Prompts::Question | Prompts::DefaultButton2, kQuestionTitle) ==
           Prompts::Yes;
}

bool startsWith(const QString& text, const char* prefix) {
    return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

// Addresses the desktop opens as such; only http and https go unasked.
bool isWebAddress(const QString& text) { return startsWith(text, "http://") || startsWith(text, "https://"); }
bool isOtherAddress(const QString& text) {
    return startsWith(text, "www.") || startsWith(text, "ftp:") || startsWith(text, "mailto:");
}

// An existing document of a harmless kind inside the documents folder; the
// test is made on the path that is opened, after "..", links and case.
bool harmlessDocument(const QString& path) {
    static const QStringList kinds{"TXT", "JPG", "GIF", "BMP", "CSV"};
    const QFileInfo file(path);
    if (!file.isFile() || !kinds.contains(file.suffix().toUpper())) return false;
    const QString folder = QFileInfo(G().DocPath).canonicalFilePath();
    return !folder.isEmpty() && file.canonicalFilePath().startsWith(folder + u'/');
}

// "!APPA name": a name without a folder is taken from the documents folder.
// A missing file is reported and still handed on; what the desktop could not
// open is reported too, once.
void APPA(const Instruction& ins) {
    Session& s = session();
    s.ErrText = QStringLiteral("Could not find file for !APPA ") + ins.P;
    const QString text = trimBlanks(ins.P);
    const bool address = isWebAddress(text) || isOtherAddress(text);
    const QString target = address || QDir::isAbsolutePath(text) ? text : G().DocPath + text;
    const bool harmless = address ? isWebAddress(text) : harmlessDocument(target);
    if (!harmless && !allowed(QStringLiteral("The associated program for "), target)) return;
    const bool missing = !address && !QFileInfo::exists(target);
    if (missing) ErrLog();
    const bool opened = launcher().openDocument(target);
    s.appTask = opened ? 1 : 0;
    if (!opened && !missing) ErrLog();
}

// A bare name is looked for along the search path, not here.
bool programFile(const QString& path) {
    const QFileInfo file(path);
    return path.contains(u'/') && file.isFile() && file.isExecutable();
}

// The program and its arguments as a command line writes them, quotes
// grouping. A path with blanks may stand without quotes, as the folder values
// give it ("(MACPATH)run me"): the shortest run of words that names a program
// file is the program, the words after it are its arguments.
QStringList commandWords(const QString& line) {
    if (!line.startsWith(u'"')) {
        // Each blank, and then the line's end, closes a run of words.
        for (qsizetype end = 0; end < line.size();) {
            end = line.indexOf(u' ', end + 1);
            if (end < 0) end = line.size();
            const QString head = line.left(end);
            if (head.contains(u'"')) break;
            if (programFile(head)) return QStringList{head} + QProcess::splitCommand(line.mid(end + 1));
        }
    }
    return QProcess::splitCommand(line);
}

// "!APPE command line": never a shell.
void APPE(const Instruction& ins) {
    Session& s = session();
    s.ErrText = QStringLiteral("Could not find application");
    if (!allowed(QStringLiteral("The application "), ins.P)) return;
    QStringList words = commandWords(trimBlanks(ins.P));
    qint64 pid = 0;
    const QString program = words.isEmpty() ? QString() : words.takeFirst();
    if (program.isEmpty() || !launcher().startProgram(program, words, &pid)) {
        ErrLog();
        return;
    }
    s.appTask = double(pid);
}

// "!APPS keys": the program "!APPE" started last is brought to the front and
// the keys are typed into it, the blank after the code being the first key.
// A program with no window on this display, or a key string that does not
// parse or has a key the keyboard lacks, types nothing.
void APPS(const Instruction& ins) {
    Session& s = session();
    s.errLogged = kFalse;
    s.ErrText = QStringLiteral("Application not open");
    if (!keySender().activate(s.appTask.toWhole())) ErrLog();
    if (s.errLogged != kFalse) return;
    const std::optional<KeySteps> steps = parseKeyString(ins.P);
    if (!steps || !keySender().type(*steps)) ErrLog();
}

void WAVS(const Instruction& ins) { settings().mnuPlayWav.set(switchOn(ins.P)); }

} // namespace

void registerApplicationInstructions() {
    registerInstruction("APPA", APPA, Reach::Outside);
    registerInstruction("APPE", APPE, Reach::Outside);
    registerInstruction("APPS", APPS, Reach::Outside);
    registerInstruction("WAVS", WAVS);
    registerInstruction("PSND", WAVS);
}
