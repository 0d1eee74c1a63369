#pragma once
// The macro builder's generated sections: text that sets up the current plot
// again (its settings, objects, constant drawings, variable names and user
// buttons), with paths made relative to the macro file. Nothing here touches
// a widget: the window hands in its option boxes and section texts and takes
// the new texts back. Nothing is written to disk.
//
// A generated text is the work of whoever wrote what it was made from: each
// section is put together by the writer the plot save uses
// (documents/OriginWriter.h), every piece with the origin of the store it
// comes from, and comes with the weakest of them (shared/Origin.h). A test
// of it runs as that origin; a save leaves out a plot file's.
#include "macro_builder/MacroDocument.h"
#include "shared/Origin.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The builder's section boxes, as typed (lines separated by CR LF).
struct MacroSections {
    QString init, objects, constDraw, variables, def, reset, timer, dblClick, buttons;
};

// What generation reads of the builder.
struct MacroBuildInput {
    bool comments = true;           // "Generate Comments Code"
    bool newPlot = true;            // "Start New Plot on Initialization"
    bool saveMenu = false;          // "Save User Menu"
    bool connect = false;           // "Connect and Plot on Initialization"
    bool paging = false;            // "Use Page Switching"
    bool savePort = false;          // "Save Port Configuration"
    bool saveCustomColours = false; // "Save Object Editor Custom Colors"
    bool applicationSize = false;   // "Set application size percent"
    bool clearDrawings = true;      // "Clear all constant drawings first"
    bool clearVariables = true;     // "Clear variables from memory before initializing"
    QString macroFile;              // the current macro file's full name; empty until it has one
    MacroSections sections;
};

// The update buttons, one section each; each text replaces its whole box.
// INIT: the configuration block, the work of whoever wrote any setting. With
// page switching it may give DEFAULT its "~CPY0" line: in.sections.def then
// holds DEFAULT's new text.
OriginText initSection(MacroBuildInput& in);
// OBJECTS: the object block, or nothing while there is no object, no object
// timer code and no code of the object area.
OriginText objectsSection(const MacroBuildInput& in);
// DCONST: "!CLRC" (when clearDrawings) and the kept drawing lines, the
// plot's work (Session::plotOrigin).
OriginText constDrawSection(const MacroBuildInput& in);
// VARIABLES: "!CVAR" (when clearVariables) and one "!MVAR" line per named variable.
OriginText variablesSection(const MacroBuildInput& in);
// MENU: one "!BUTC" line per user macro button, its caption and code each
// with its own origin.
OriginText buttonsSection(const MacroBuildInput& in);

// Whose each section "Build" made afresh is; nothing for a section it left
// as it was or could not make.
struct BuiltOrigins {
    std::optional<OriginRef> constDraw, objects, buttons, init;
};
// "Build": in this order DCONST (only while drawings are kept), OBJECTS, the
// placeholders of the routines the macro options ask for, MENU and INIT last,
// which reads the others. VARIABLES, User Defined and the header stay. A
// step that fails is skipped.
BuiltOrigins BuildMac(MacroBuildInput& in);

// One thing on the plot that holds a plot file's text: as the person knows
// it (an object by its name), and whose text it holds.
struct FilesTextHolder {
    QString name;
    OriginRef origin;
};
// What on the plot holds a plot file's text that the section's update button
// would write, in the order it writes them; nothing for a section that is
// only ever typed. With none, the update makes the section the person's.
std::optional<QList<FilesTextHolder>> filesTextHolders(MacroDocument::Section section, const MacroBuildInput& in);
