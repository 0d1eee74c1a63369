// The prompt instructions: the controller (or a macro) asks the user for a
// value, asks a yes/no question whose yes runs instruction text, shows a
// message, writes to the log list, clears the messages list, beeps, and keeps
// the messages window from coming up. The windows themselves are the view's.
#include "interpreter/PromptAnswers.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "core/FieldSplit.h"
#include "interpreter/Instructions.h"
#include "macro/Substitution.h"
#include "platform/Prompts.h"
#include "shared/Value.h"
#include "state/EngineView.h"
#include "state/Session.h"

namespace {

// The text after the first comma; the whole text when there is none.
QString afterComma(const QString& text) {
    const qsizetype comma = text.indexOf(u',');
    return comma < 0 ? text : text.mid(comma + 1);
}

// "!REQD default,seconds,prompt": the prompt keeps its own commas.
void REQD(const Instruction& ins) {
    Session& s = session();
    s.ReqDefault = textValue(ins.P);
    const QString rest = afterComma(ins.P);
    s.ReqTimeout = textValue(rest) * 1000;
    s.ReqPrompt = afterComma(rest);
    engineView().valueRequest();
}

// "!MREQ default,seconds,prompt,index": its named values are taken now, as
// the line was left unexpanded when it arrived.
void MREQ(const Instruction& ins) {
    QString text = ins.P;
    replaceData(text, kFalse);
    parseData(text);
    const QStringList& f = G().ParsedFields;
    Session& s = session();
    s.ReqDefault = Value(f.value(0));
    s.ReqTimeout = textValue(f.value(1)) * 1000;
    s.ReqPrompt = f.value(2);
    s.ReqIndex = Value(f.value(3));
    engineView().macroValueRequest();
}

// "!MRYN question,instruction text": Yes puts the text at the front of the queue.
void MRYN(const Instruction& ins) {
    QString text = ins.P;
    replaceData(text, kTrue);
    parseData(text);
    const QString question = G().ParsedFields.value(0);
    const qsizetype comma = text.indexOf(u',');
    const QString action = comma < 0 ? QString() : text.mid(comma + 1);
    if (prompts().msgBox(question, Prompts::YesNo, QString()) == Prompts::Yes)
        session().addRaw(action, kFalse);
}

void INFO(const Instruction& ins) {
    parseData(ins.P);
    prompts().msgBox(G().ParsedFields.value(0), Prompts::OkOnly | Prompts::Information, QString());
}

// "!UMSG seconds,message": a new window in place of an open one.
void UMSG(const Instruction& ins) {
    Session& s = session();
    s.MsgTimeout = textValue(ins.P) * 1000;
    s.MsgText = afterComma(ins.P);
    engineView().controllerMessage();
}

} // namespace

void storeMacroAnswer(const QString& answer) {
    Session& s = session();
    Globals& g = G();
    // An index left out or written as no number names no slot; slot 0 of
    // both tables would otherwise take the answer in its place.
    if (!s.ReqIndex.isNumeric()) {
        s.ErrText = QStringLiteral("Value Request -- index \"") + s.ReqIndex.toText() +
                    QStringLiteral("\" is no number: the answer was not stored");
        ErrLog();
        return;
    }
    const std::int64_t index = s.ReqIndex.toWhole();
    auto outside = [&](const QString& table, std::size_t size) {
        s.ErrText = QStringLiteral("Value Request -- index ") + numberText(double(index)) +
                    QStringLiteral(" is outside the ") + table + QStringLiteral(" (0 to ") +
                    numberText(double(size - 1)) + u')';
        ErrLog();
    };
    if (index >= 0 && index < std::int64_t(g.MathVars.size())) g.MathVars[std::size_t(index)] = Value(answer);
    else outside(QStringLiteral("math variables"), g.MathVars.size());
    if (index >= 0 && index < std::int64_t(g.chan.AinVal.size())) g.chan.AinVal[std::size_t(index)] = Value(answer);
    else outside(QStringLiteral("channel values"), g.chan.AinVal.size());
}

void registerPromptInstructions() {
    registerInstruction("REQD", REQD);
    registerInstruction("MREQ", MREQ);
    registerInstruction("MRYN", MRYN);
    registerInstruction("INFO", INFO);
    registerInstruction("DBUG", [](const Instruction& ins) { engineView().logEntry(ins.P); });
    registerInstruction("UMSG", UMSG);
    registerInstruction("CLRM", [](const Instruction&) { engineView().messagesCleared(); });
    registerInstruction("BELL", [](const Instruction&) { engineView().beep(); });
    registerInstruction("MOFF", [](const Instruction& ins) { session().msgsOff = toFlag(switchOn(ins.P)); });
}
