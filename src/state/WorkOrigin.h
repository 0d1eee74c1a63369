#pragma once
// The origin of the work that runs now, and the one question before such
// work reaches outside the program (shared/Origin.h says what an origin is).
#include "shared/Origin.h"
#include <QString>
#include <QStringList>
#include <memory>
#include <type_traits>
#include <utility>

class Prompts;
class SettingsFile;

// The origin of the work running now is workOrigin() (shared/Origin.h): what
// is put in front of the queue meanwhile takes it. WorkOriginScope sets it
// for its lifetime and gives the outer one back after. Where
// there is none to set and none to give back, as for nearly every data
// line's pass, it touches nothing.
class WorkOriginScope {
public:
    explicit WorkOriginScope(OriginRef origin) {
        if (origin || workOrigin()) {
            outer_ = workOrigin();
            setWorkOrigin(std::move(origin));
        }
    }
    ~WorkOriginScope() {
        if (outer_ || workOrigin()) setWorkOrigin(std::move(outer_));
    }
    WorkOriginScope(const WorkOriginScope&) = delete;
    WorkOriginScope& operator=(const WorkOriginScope&) = delete;

private:
    OriginRef outer_;
};

// A text kept for later (shared/Origin.h) as the work running now stores it.
inline KeptText keptAsWork(QString text) { return {std::move(text), workOrigin()}; }
// The origin of work that puts a kept text into what runs now (a stored
// parameter into a macro call, a kept drawing into a redraw): the weaker of
// the two, so that a file the person allowed cannot run another file's text
// as its own. The one rule wherever origins meet.
inline const OriginRef& joinedOrigin(const OriginRef& kept) { return weakerOrigin(workOrigin(), kept); }
inline const OriginRef& joinedOrigin(const KeptText& kept) { return joinedOrigin(kept.origin); }

// What a piece of work touches: the program alone, or something outside it
// (the link, the controller, other programs and documents, the stored
// settings, files, a sound, a timer that runs on its own). Every family
// flags each of its codes with it where it registers them: instructions,
// drawing codes and object members.
enum class Reach { Inside, Outside };

// The one gate before anything reaches outside the program, decided from the
// flag of what would run: work flagged Inside, and work without an origin,
// always runs. For a plot file's work flagged Outside the person is asked
// once per file, No being the default: the question names the file, what set
// its work off, what its outside codes do and the line that asks (shown with
// its password masked). code names what asks where the line's own code does
// not (an object member: "POBJ SNAP"); empty, the line's code is taken.
// A refused instruction is reported by refusedWork and is not to be run.
bool mayReach(Reach reach, const QString& line, QStringView code = {});
// The same, with line made only when a plot file's work would reach outside,
// so that a line that is not pays nothing for its text.
template <typename MakeLine>
    requires std::is_invocable_r_v<QString, MakeLine>
bool mayReach(Reach reach, MakeLine&& line, QStringView code = {}) {
    return reach == Reach::Inside || !workOrigin() || mayReach(reach, QString(line()), code);
}

// The title of the plot file's question; no box a file's work raises can
// carry it.
QString plotFileQuestionTitle();

// The plot file's path as a box or the log window shows it: on one line, and
// with no character of its name that could break the text into lines or turn
// it about, so that a name cannot write what seems the program's own words.
QString shownPlotFilePath(const WorkOrigin& origin);
// A text of a file's own (a name, a caption) as a box shows it, quoted and
// on one line, the last thing on its line as the question has it.
QString quotedFileText(QStringView text);

// Another plot opened or a new plot started ends the answers given to plot
// files' work, as the question says: what an earlier file left behind
// (objects kept, user buttons, timers, kept texts) asks again before it
// reaches outside, and a No then covers it as for any file. The person's own
// plots stay allowed, unasked. So does the work that starts the plot, the
// one running now: the new plot is that file's own work, which its answer
// covers, and a file refused could otherwise start plot after plot to be
// asked again.
void endPlotFileAnswers();

// What the outside instruction, drawing code or object member code does, in
// words a newcomer reads; empty for a code of no outside reach.
QString outsideWords(const QString& code);

// Notes what sets off the kept text that is about to be queued or run as
// origin's work (a button's caption, a timer, opening the file): the
// question names it, and shows name, the file's own words for it (a
// caption, an object's name), quoted as the file's. Nothing is noted for
// work without an origin, so the controller's and the person's own work pay
// nothing for it.
void noteTrigger(const OriginRef& origin, QStringView what, QStringView name = {});

// Reports in the log window that line, of the work running now (a plot
// file's), was not run because of why. The gate's refusal also says so once
// for each file in the status bar.
void refusedWork(const QString& why, const QString& line);

// The title of a box, question or request that the work running now raises:
// one a plot file's work raises names that file, so that its wording cannot
// pass for the program's own. Every box the program raises through prompts()
// takes them there (workPrompts()); a window of its own that shows a request
// takes them itself.
QString workTitle(const QString& title);
// The text of a box that the work running now raises: a plot file's work
// shows its text under a first line naming the file.
QString workText(const QString& text);
// The front every box passes (platform/Prompts.h), plugged in by the engine
// start: a box raised while a plot file's work runs takes workTitle and
// workText, and what the person does while any box is up is their own work.
Prompts& workPrompts();

// The reach of an instruction or drawing code: the interpreter's tables
// know, handed in by plugEngine(); until then every code is Inside.
void plugOutsideReach(bool (*reachesOutside)(const QString& code));
// Records a plot file as a plot of the person's own while it still holds the
// bytes opened (WorkOrigin::openedDigest; documents/OwnPlots.h), handed in by
// plugEngine(): the question then offers, besides Yes and No, to keep the
// file just opened as theirs. True once recorded.
void plugOwnPlotRecord(bool (*record)(const QString& plotFile, const QByteArray& opened));
// The codes of the instructions and drawing codes in text that reach
// outside the program, each once, in the order text first names them; those
// in the texts it stores (an object's action) count as they stand in it.
QStringList outsideCodesIn(QStringView text);

// The origin of a plot file's work that a stored text names as its own: the
// one held for that file now (the plot is open, or another of its stored
// texts came back already), else a new one, not asked about yet, that names
// the outside codes of text. So the person is asked once per file, whatever
// store brings its texts back.
OriginRef originOfFile(const QString& plotFile, QStringView text);
// Makes origin the one originOfFile gives for its file, for as long as
// anything holds it.
void holdFileOrigin(const OriginRef& origin);

// A stored text keeps its origin in a mark, a key of its own beside it in the
// same section that names its plot file. The person's own text has none, nor
// has the text of a plot of their own: it clears a mark left from before and
// adds no key where there was none, so that a store without any file's text
// stays as it always was.
void storeOriginMark(SettingsFile& file, const QString& section, const QString& markKey, const OriginRef& origin);
// The origin the mark gives text read back from the same section: none where
// no mark is stored.
OriginRef storedOrigin(const SettingsFile& file, const QString& section, const QString& markKey, QStringView text);
