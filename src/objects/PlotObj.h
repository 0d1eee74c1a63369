#pragma once
// The "!POBJ" sub-language: PlotObj takes the text after "!POBJ " and runs a
// whole-set command, a creation or a member command on the object table.
#include "state/WorkOrigin.h"
#include <QString>
#include <functional>
#include <vector>

// One "!POBJ" line as the commands see it once the frame has cut it. The
// fields are G().ParsedFields: field n is the n-th parameter (1 = x).
struct ObjectLine {
    QString Data;     // the text after "!POBJ ", as received
    QString params;   // after the first "=", exactly as written
    QString left;     // object name, type keyword or plug-in class, trimmed
    QString member;   // after the head's first ".", trimmed; aliases applied
    bool datp = false;
    bool handled = false;  // a command acted, or a plug-in took the member
    // The failure mode of the rest of the call: strict lets the first failing
    // step end the line with the error context reported; tolerant skips the
    // step without a word, except a size refused (SizeRefused), which ends the
    // line in either mode.
    bool tolerant = false;

    // Runs one step under the call's failure mode; false when it failed.
    bool step(const std::function<void()>& f) const;
    // Field n as written, and as its leading number.
    QString field(int n) const;
    void setField(int n, const QString& text) const;
    double number(int n) const;
    // The whole field read as one number; a field that is none fails.
    double strictNumber(int n) const;
    // The same, as a single-precision limit; one too large for it fails.
    float singleNumber(int n) const;

    // Object values and list contents: a command that ended the line itself
    // (nothing after it runs: no plug-in pass-through, no report).
    bool ended = false;
};

// A number stored in a single-precision field; one too large for it fails.
float singleOf(double v);

// datp true: the creation takes the object editor's font sample.
void PlotObj(const QString& Data, bool datp = false);

// Sets member of the object at entry index to value, as the line
// "!POBJ name.member=value" would, but at once and with value whole: no
// line end, "(;)" or "(CR)" in it starts another instruction, and no token
// in it is replaced. A text the member keeps for later takes the origin of
// the work running now. A failure is not reported: it is thrown, for the
// caller to show.
void setObjectMember(int index, const QString& member, const QString& value);

// The entries 1 to ObjCount a member addresses: exact (names equal, any case)
// or wildcard (also every name that starts with the text before a "*").
std::vector<int> selectObjects(const QString& left, bool wildcard);

// A member command registers here, in the family's one table, with its
// reach: one that reaches outside (writes a file) runs for a plot file's
// work only once the person agrees (state/WorkOrigin.h). Until its keyword
// has a command, a line with it goes to the plug-ins and then to the report.
// Gives back the command it replaces (empty when none).
using MemberCommand = std::function<void(ObjectLine&)>;
MemberCommand registerObjectMember(const QString& member, MemberCommand command, Reach reach = Reach::Inside);
// A step of a member command that reaches outside where the rest of the
// command does not (SET starting an object timer) registers as a member of
// its own, with its own flag, under a name no line gives: the command runs
// it through runObjectStep, which asks the same gate. False when the gate
// refused it (it is then reported as refused) or no such step is registered.
void registerObjectStep(const QString& step, MemberCommand command, Reach reach);
bool runObjectStep(const QString& step, ObjectLine& line);

// Creation of the kind a type keyword names; false when no built kind has it.
bool createObject(const QString& keyword, ObjectLine& line);
// Whether a built kind has the type keyword (upper case, no blanks around it).
bool isObjectKind(const QString& keyword);

// The longest name an object may bear. The controller reaches an object by
// a line that names it ("!POBJ name.VALUE=1"), and a line from the link
// longer than 3000 characters is no line (kLongestUnendedText): a name of
// up to 1000 leaves such a line room for its instruction, member and value
// of well over 1000 characters more, and every name a person would type.
// The editor's name box, too, shows such a name whole.
constexpr qsizetype kLongestObjectName = 1000;

// Why no object may bear a name, empty when one may: a line naming an object
// reaches it only up to the first "." of the name, reads a "*" as a
// wildcard, and one whose name reads as a kind keyword or a plug-in class
// makes a new object instead; a line the name is put into ("(OBJ)", "(ME)")
// must stay one line (splitsLine), and the controller's lines must be able
// to name it whole (kLongestObjectName).
QString unreachableName(const QString& name);

// Hands the plot engine and the drawing codes their way to the table and to
// PlotObj (called with the instruction's registration, and at start).
void installObjectAccess();
