// Instructions that reach the stored settings: the file-access guard
// ("!SECR"), the default macro's list file ("!EZMT"), user values kept
// between runs ("!SREG", "!GREG") and saved plot set-ups ("!SSET", "!GSET").
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "documents/SavedSettings.h"
#include "core/FieldSplit.h"
#include "interpreter/Instructions.h"
#include "macro/ListFile.h"
#include "shared/MacroText.h"
#include "platform/Launcher.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "state/Settings.h"
#include "state/UserValues.h"
#include "state/WorkOrigin.h"

using macrotext::trimBlanks;

namespace {

void SECR(const Instruction& ins) {
    if (switchOn(ins.P)) {
        settings().mnuReqApp.set(true);
        return;
    }
    // Asked even when the guard is off already: only the person may drop it.
    const int answer = prompts().msgBox(QStringLiteral("File security is being DISABLED.\r\nAllow?"),
                                        Prompts::YesNo, kAppTitle);
    if (answer == Prompts::Yes) settings().mnuReqApp.set(false);
}

void EZMT(const Instruction&) {
    // The path stays one argument for the desktop's own handler.
    const QString path = listFilePath();
    if (path.isEmpty()) throw RuntimeError(QStringLiteral("EZMT -- the default macro's list file is refused"));
    if (!launcher().openDocument(path)) throw RuntimeError(QStringLiteral("File not found: ") + path);
}

// The key (blanks trimmed) and the second field as written.
std::pair<QString, QString> keyAndField(const QString& P) {
    parseData(P);
    const QStringList& f = G().ParsedFields;
    return {trimBlanks(f.value(0)), f.value(1)};
}

void SREG(const Instruction& ins) {
    const auto [key, value] = keyAndField(ins.P);
    if (key.isEmpty() || value.isEmpty()) return;
    if (!storeUserValue(key, value))
        settingsNotSaved(settingsFilePath(appSettingsName()));
}

void GREG(const Instruction& ins) {
    const auto [key, channelText] = keyAndField(ins.P);
    if (key.isEmpty() || channelText.isEmpty()) return;
    const std::int64_t ch = roundHalfEven(textValue(channelText));
    if (ch < 0 || ch >= ChannelTables::kChannels) throw RuntimeError("Subscript out of range");
    // The stored value comes with the origin of the work that stored it; the
    // line that moves it is the weaker of the two.
    const OriginText stored = storedUserValue(key, QString());
    G().chan.AinVal[std::size_t(ch)].assign(Value(stored.text), joinedOrigin(stored.origin));
}

// The store would take an empty section for the whole file.
QString sectionOf(const Instruction& ins) {
    const QString section = trimBlanks(ins.P);
    if (section.isEmpty()) throw RuntimeError(ins.code + QStringLiteral(" -- a section name is needed"));
    return section;
}

} // namespace

void registerSettingsInstructions() {
    registerInstruction("SECR", SECR);
    registerInstruction("EZMT", EZMT, Reach::Outside);
    registerInstruction("SREG", SREG, Reach::Outside);
    registerInstruction("GREG", GREG);
    registerInstruction("SSET", [](const Instruction& ins) { saveConfig(sectionOf(ins)); }, Reach::Outside);
    registerInstruction("GSET", [](const Instruction& ins) { getCOnfig(sectionOf(ins)); });
}
