#pragma once
// What the plot objects do when the user (or code) acts on them: the handler
// finds every record that holds the control, stores the control's value in
// it and puts the record's action text at the front of the input queue. A
// Shift+right-click opens the object editor on the object. The object area's
// background, a double click on a plot page and the two object timers run
// the action texts of their pseudo-objects the same way.
//
// Mouse arguments: Button 1 left, 2 right, 4 middle; Shift 1 Shift, 2 Ctrl,
// 4 Alt, added together.
#include "shared/Origin.h"
#include <QString>
#include <functional>
#include <vector>

class QObject;
class QTimer;
class Value;
struct ObjRec;

// Entries 1 to ObjCount whose control is ctl itself (the same object, not a
// control of the same name), in ascending order. None for a null control.
std::vector<int> recordsOf(const QObject* ctl);

// How an action text's "(ME)" is put in: N by the current object name, the
// marker in any letter case; P by the record's own Name, exact case only.
enum class MeRule { N, P };
// Runs one record's action text: names first sets the current object name
// to the record's Name (without "POBJ:"); "(ER)" becomes a carriage return,
// matched in erCase. An empty text still queues an empty line.
void runObjectCode(const ObjRec& r, MeRule rule, bool names, bool erAnyCase = false);
// What set an object's kept action off: an event of the object (a click, a
// change, an alarm), or a line that ran it ("!POBJ name.RUN").
enum class SetOff { Event, Line };
// Notes the object as what sets off its kept action (state/WorkOrigin.h,
// noteTrigger): a button by its caption, any other object by its name, and
// a line that ran it as such. The file's own work that sets its own object
// off goes on from what set that work off (opening the file, say), and
// notes nothing.
void noteObjectTrigger(const ObjRec& r, SetOff by = SetOff::Event);
// text with every "(ME)" (matched in cs) replaced by name: the name is as
// much the text as its own words, so it runs as the weaker of the two.
KeptText withMeAs(KeptText text, const OriginText& name, Qt::CaseSensitivity cs);
// The text runObjectCode would queue, before the queue adds its line end,
// with the origin it runs as: the action's, or the weaker of it and the
// name's where "(ME)" put the name in.
KeptText objectCodeText(const ObjRec& r, MeRule rule, bool erAnyCase = false);
// The current object name ("(OBJ)") becomes the record's Name without
// "POBJ:", with the origin of the work that gave the name.
void nameCurrentObject(const ObjRec& r);

// The object editor as the events open it. The editor installs its own; the
// default shows nothing.
class EditorCalls {
public:
    virtual ~EditorCalls() = default;
    virtual void Show() {}
    // indexnum 0 keeps ObjIndex as the caller set it.
    virtual void Load_object(int indexnum) { (void)indexnum; }
    // Brings a minimised editor back to its normal size.
    virtual void showNormal() {}
};
EditorCalls& editorCalls();
// nullptr restores the default.
void setEditorCalls(EditorCalls* calls);

// The Shift+right-click path for record i: only Button 2 with Shift 1 acts;
// ObjIndex becomes i and, unless the interface is locked, the editor shows it.
void editorPath(int i, int Button, int Shift);

// Runs the action text of entry Index with rule P, the current object name
// unchanged. Outside 0 to 512 it throws RuntimeError and queues nothing;
// entry 0 queues an empty line.
void runControlCode(int Index);
// Opens the editor on object ControlNum (a whole number), locked or not.
void Load_Obj_Edit(const Value& ControlNum);

// Makes a control answer: the handlers of its kind (button, check box, list,
// drop-down, text box, multi-line text box, label, slider, progress bar),
// found by the widget's class, on its signals and mouse and key events.
// Every control the object area gets should pass through here once.
void watchObjectEvents(QObject* ctl);

// --- the object area's background, in percent of the area (Y downwards)
void PicBack_MouseMove(int Button, int Shift, double X, double Y);
void PicBack_MouseUp(int Button, int Shift, double X, double Y);
// Where the values window shows the pointer over the area (x, and y from
// the bottom); the window installs it.
void setObjectAreaReadOut(std::function<void(const QString& x, const QString& y)> show);
// The image buttons' hover timer, which every move over the area arms; its
// tick puts the hovered image buttons back to their state's picture.
QTimer& hoverTimer();

// A double click on either plot page.
void PicData_DblClick();
// A tick of object timer Index (0 or 1).
void PTimer_Timer(int Index);
// Connects the two object timers to their ticks (once per timer).
void connectObjectTimers();
