#pragma once
// A macro file as the builder edits it, with no widget: the header, the nine
// sections the builder knows by label, and the rest of the file, the user's
// own routines. Texts keep their line breaks as "\n", as the boxes show them;
// the file has CR LF.
//
// The file, from the top: the header's lines; for each section that is not
// empty, its label line, its lines, the line "ENDMAC" and one empty line (the
// menu section only when the user menu is saved); then the user's text and one
// empty line. The macro runner reads the same file: a label line starts a
// routine and the next "ENDMAC" ends it, so each section is also the routine
// of its name.
#include <QByteArray>
#include <QString>
#include <array>
#include <utility>
#include <vector>

struct MacroDocument {
    // In the order the sections are written.
    enum Section { Init, Objects, DConst, Variables, Default, Timer, Reset, DblClick, Menu, kSections };

    QString header;
    std::array<QString, kSections> sections{};
    QString user;
    // A section the file holds with nothing in it: written again, so a start
    // section or a routine other lines call does not vanish from the file.
    std::array<bool, kSections> held{};
    // What stands after a section's label and after its "ENDMAC" on their
    // lines, such as a comment: the runner never runs it, and it is written
    // back as it stood.
    std::array<QString, kSections> labelRest{};
    std::array<QString, kSections> endRest{};

    QString& operator[](Section s) { return sections[std::size_t(s)]; }
    const QString& operator[](Section s) const { return sections[std::size_t(s)]; }
    bool operator==(const MacroDocument&) const = default;
};

// The label line of a section, e.g. "INIT:".
QString sectionLabel(MacroDocument::Section section);

// The file's text; the menu section is written only with saveMenu. An empty
// section is written only when held, as its label and "ENDMAC" alone.
QString writeMacroText(const MacroDocument& doc, bool saveMenu);

// The bytes of the file the builder saves: that text in UTF-8.
QByteArray macroFileBytes(const MacroDocument& doc, bool saveMenu);

// The document a file's text holds. A label counts only where it starts a
// line (any letter case; "BUTTONS:" is the menu's older label), and its
// section runs to the next line that starts with "ENDMAC" (any case), or to
// the end of the file when none follows, as the runner reads it. A label
// inside a section is a line of that section. Only the first section of each
// label is taken, "MENU:" and "BUTTONS:" counting as one label: a later one
// stays in the user's text. The header is what stands before the first
// section, so that it stays on top when written again (the runner runs the
// top of a file without the start section "INIT:"); a file without a section
// has no header. What the writer wrote reads back as it was, but for a
// header written without a section.
MacroDocument readMacroText(const QString& text);

// The option boxes the builder ticks from a document's markers, by the
// boxes' object names: each is ticked when its marker is present (any letter
// case) and cleared when it is absent; "Save User Menu" is ticked as well by
// a menu section.
std::vector<std::pair<QString, bool>> markerTicks(const MacroDocument& doc);

// The macro timer's interval in seconds, as the interval box shows it: the
// number after "!INTT" in the start section (blanks skipped; "0" when no
// number follows), or "10" when the section sets no interval.
QString timerIntervalText(const MacroDocument& doc);
