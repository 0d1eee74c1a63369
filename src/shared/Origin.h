#pragma once
// Where a text the program runs came from. The text a plot file brings, and
// every text its work stores for later (an object's action, a timer's text, a
// macro button's code), carries the file's origin; the controller's lines
// and the person's own work carry none. Work with an origin may reach outside
// the program only once the person has agreed, asked once per file.
#include <QString>
#include <QStringList>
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
