#pragma once
// Where queued work comes from. The text a plot file brings into the input
// queue carries the file's origin, and so does everything its lines queue in
// turn (the action texts they run, the macro routines they call), wherever
// it lands in the queue; the controller's lines and the person's own clicks
// carry none. Work with an origin may reach outside the program only once
// the person has agreed, asked once per file.
#include <QString>
#include <memory>
#include <utility>

struct WorkOrigin {
    enum class Answer { NotAsked, Allowed, Refused };
    explicit WorkOrigin(QString file) : plotFile(std::move(file)) {}
    QString plotFile;
    Answer answer = Answer::NotAsked;
};
using OriginRef = std::shared_ptr<WorkOrigin>;

// The origin of the work running now: empty for the program's own work, the
// person's and the controller's. What is put in front of the queue meanwhile
// takes it.
const OriginRef& workOrigin();
void setWorkOrigin(OriginRef origin);

// Sets the origin for its lifetime and gives the outer one back after. Where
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

// The one test before anything reaches outside the program: connecting or
// changing the link, sending to the controller, starting a program or
// opening a document, writing the stored settings, writing or deleting a
// file, starting a timer that runs on its own. True for work without an
// origin. For a plot file's work the person is asked once, naming the file
// and the first such instruction (line, shown with its password masked),
// No being the default; a refused instruction is reported in the log window
// and is not to be run.
bool mayReachOutside(const QString& line);
