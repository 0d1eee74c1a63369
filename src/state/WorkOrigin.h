#pragma once
// The origin of the work that runs now, and the one question before such
// work reaches outside the program (shared/Origin.h says what an origin is).
#include "shared/Origin.h"
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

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

// The one test before anything reaches outside the program: connecting or
// changing the link, sending to the controller, starting a program or
// opening a document, writing the stored settings, writing or deleting a
// file, starting a timer that runs on its own. True for work without an
// origin. For a plot file's work the person is asked once, No being the
// default: the program's own warning first, then the file, the codes of its
// outside instructions and the instruction that asks (line, shown with its
// password masked), each on one line of its own, however the file wrote
// them. A refused instruction is reported in the log window and is not to
// be run.
bool mayReachOutside(const QString& line);

// The title of a box, question or request that the work running now raises:
// one a plot file's work raises names that file, so that its wording cannot
// pass for the program's own.
QString workTitle(const QString& title);

// Whether an instruction code reaches outside the program: the
// interpreter's table knows, handed in by plugEngine(); until then none does.
void plugOutsideReach(bool (*reachesOutside)(const QString& code));
// The codes of the "!" instructions in text that reach outside the program,
// each once, in the order text first names them; those in the texts it
// stores (an object's action) count as they stand in it.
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
// same section that names its plot file. The person's own text has none: it
// clears a mark left from before and adds no key where there was none, so
// that a store without any file's text stays as it always was.
void storeOriginMark(SettingsFile& file, const QString& section, const QString& markKey, const OriginRef& origin);
// The origin the mark gives text read back from the same section: none where
// no mark is stored.
OriginRef storedOrigin(const SettingsFile& file, const QString& section, const QString& markKey, QStringView text);
