#pragma once
// Where a text the program runs came from. The text a plot file brings, and
// every text its work stores for later (an object's action, a timer's text, a
// macro button's code), carries the file's origin; the controller's lines
// and the person's own work carry none. Work with an origin may reach outside
// the program only once the person has agreed, asked once per file.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <concepts>
#include <type_traits>
#include <memory>
#include <utility>

struct WorkOrigin {
    enum class Answer { NotAsked, Allowed, Refused };
    explicit WorkOrigin(QString file) : plotFile(std::move(file)) {}
    QString plotFile;
    // The codes of the instructions the file holds that reach outside the
    // program, each once, in the order the file first names them: the
    // question shows them all, not only the one that asks.
    QStringList outsideCodes;
    Answer answer = Answer::NotAsked;
    // What set off the file's work last (state/WorkOrigin.h, noteTrigger),
    // and the file's own words that name it (a button's caption), if any.
    QString trigger;
    QString triggerName;
    // The status bar has said once that the file's work was refused.
    bool refusalShown = false;
    // A plot the program saved for this person and that is unchanged since
    // (documents/OwnPlots.h): its work is allowed without a question and
    // counts as the person's own where a save asks whose work the plot
    // holds. The plot file's filter and every other guard stay.
    bool ownPlot = false;
    // The SHA-256 of the bytes opened, for a plot file opened in this run;
    // empty for a file whose stored texts alone came back. Asked, the person
    // may record the file as theirs while it still holds those bytes.
    QByteArray openedDigest;
};
using OriginRef = std::shared_ptr<WorkOrigin>;

// A text the program keeps and queues later. It keeps the origin of the work
// that stored it for as long as it is kept: whoever fires it (a data line, a
// click, a timer, a reset), it runs as that work, so a file's stored text is
// asked about as the file's own lines are.
struct KeptText {
    QString text;
    OriginRef origin = {};
    bool isEmpty() const { return text.isEmpty(); }
    bool operator==(const KeptText&) const = default;
};

// The origin of the work running now: empty for the program's own work, the
// person's and the controller's (state/WorkOrigin.h says who sets it).
// Every store's write compares with it, the data path's too: it is inline.
namespace origin_detail {
extern OriginRef current;
}
inline const OriginRef& workOrigin() { return origin_detail::current; }
void setWorkOrigin(OriginRef origin);

// The less trusted of two origins: no origin is trusted most; of two files'
// work, the one the person refused, then the one not asked about yet. A line
// made of several texts runs as the weakest of them.
const OriginRef& weakerOrigin(const OriginRef& a, const OriginRef& b);

// How a write moves a store's origin. There are three writes, and each
// store takes the one that fits what it holds:
// - Replacing: a kept text (KeptText: an object's action and update text,
//   the object area's codes, a timer's text, a button's code) takes the
//   origin of the work that stores it, changed or not, since storing a text
//   means running it later as that work (keptAsWork, state/WorkOrigin.h).
//   A window that writes its box back goes by what the box was shown
//   instead (writeBack, objects_runtime/ShownText.h).
// - Keeping (keepWrittenOrigin, below): a value a line reads back (Tagged<T>,
//   a Setting, a channel's value, a list's items replaced) becomes the
//   writer's when the write changed it; a write of what it held can only
//   weaken it.
// - Weakening: a store that holds the texts of many writes together (the
//   items added to a list, an object's texts without a store of their own,
//   ObjRec::TextOrigin; a log file's lines; the plot, Session::plotOrigin)
//   takes the weaker of what it holds and each writer's, and is trusted
//   again only once it starts afresh (the list emptied, the object removed,
//   the log deleted, a new plot).
// Besides these, a store put back as it was kept, or started afresh where
// nothing of what it held is read any more (a new plot; "!MVAR" naming a
// slot past the names in use, and giving it its value), takes the origin it
// is given (restore).
//
// The origin a value keeps once work of origin `by` has written it. A write
// that changed the value makes it that work's; one that wrote back what the
// store held (a window putting back the text it shows, the controller
// repeating a value) changes nothing and so can only weaken it: a file's text
// written back unchanged by the person stays the file's.
void keepWrittenOrigin(OriginRef& held, const OriginRef& by, bool changed);

// A value as a line reads it back: its text and the origin of the work that
// last wrote it. Every named value, label and object member hands its text
// over in this form, so that no look-up can give a text without saying whose
// it is; the substitution notes the origin once, for every token. There is
// no default: a value that no line can write says so by name (programMade()).
struct OriginText {
    OriginText(QString t, OriginRef o) : text(std::move(t)), origin(std::move(o)) {}
    // A value of the program's own making that no line's text can come back
    // through: a figure, a clock reading, a random number, a fixed name.
    static OriginText programMade(QString t) { return {std::move(t), nullptr}; }
    operator KeptText() const { return {text, origin}; }
    QString text;
    OriginRef origin;
};

// While a line's text is worked out (macro/Substitution.h), each store read
// into it notes its origin here: the work running the line becomes the
// weakest of the line's own origin and theirs, so the line, and what it
// queues, is judged as the file's work when a file's text rewrote it.
// Outside a substitution the note is passed over.
void noteOriginRead(const OriginRef& origin);

// A store that a later line reads back through the substitution (a named
// value, a math variable, a data value or label, an object's value): each
// write keeps the origin of the work that writes it, so that whatever it is
// put into later runs as that work too. The value is reached only with its
// origin: read() notes it, withOrigin() hands the two over together for a
// reader that passes them on (or only compares, and notes what it uses).
// A write is judged by keepWrittenOrigin: one that changes nothing can only
// weaken the origin. A write by the work that wrote last costs no compare,
// so a store the controller's lines keep writing costs nothing more.
template <typename T>
class Tagged {
public:
    struct Read {
        const T& value;
        const OriginRef& origin;
    };
    Tagged() = default;
    // A copy is the same value with the same origin, as a record moved
    // within its table keeps both.
    Tagged(const Tagged&) = default;
    Tagged(Tagged&&) noexcept = default;
    Tagged& operator=(const Tagged&) = default;
    Tagged& operator=(Tagged&&) noexcept = default;
    template <typename U>
        requires(std::constructible_from<T, U &&> && !std::same_as<std::remove_cvref_t<U>, Tagged> &&
                 !std::same_as<std::remove_cvref_t<U>, Read>)
    Tagged(U&& v) : value_(std::forward<U>(v)), origin_(workOrigin()) {}
    // A write by the work running now.
    template <typename U>
        requires(std::constructible_from<T, U &&> && !std::same_as<std::remove_cvref_t<U>, Tagged> &&
                 !std::same_as<std::remove_cvref_t<U>, Read>)
    Tagged& operator=(U&& v) {
        assign(T(std::forward<U>(v)), workOrigin());
        return *this;
    }
    // A value moved from another store keeps that store's origin.
    Tagged& operator=(const Read& from) {
        assign(from.value, from.origin);
        return *this;
    }
    // The value as a line reads it, its origin noted.
    const T& read() const {
        noteOriginRead(origin_);
        return value_;
    }
    Read withOrigin() const { return {value_, origin_}; }
    OriginText text() const
        requires std::same_as<T, QString>
    {
        return {value_, origin_};
    }
    const OriginRef& origin() const { return origin_; }
    // A write of a value that comes with the origin of its own source (a
    // value taken from another store, an item chosen from a list).
    void assign(T v, const OriginRef& by) {
        if (origin_ == by) {
            value_ = std::move(v);
            return;
        }
        const bool changed = !(value_ == v);
        value_ = std::move(v);
        keepWrittenOrigin(origin_, by, changed);
    }
    // The value and origin put back exactly as they were kept (a saved state
    // restored), or the store started afresh by the program: nothing of what
    // it held before is left to weaken it.
    void restore(T v, OriginRef origin) {
        value_ = std::move(v);
        origin_ = std::move(origin);
    }
    // A change made in place, by the work running now.
    template <typename F> void modify(F&& change) {
        if (origin_ == workOrigin()) {
            change(value_);
            return;
        }
        const T before = value_;
        change(value_);
        keepWrittenOrigin(origin_, workOrigin(), !(before == value_));
    }

private:
    T value_{};
    OriginRef origin_;
};

class OriginReadScope {
public:
    OriginReadScope();
    ~OriginReadScope();
    OriginReadScope(const OriginReadScope&) = delete;
    OriginReadScope& operator=(const OriginReadScope&) = delete;
};
