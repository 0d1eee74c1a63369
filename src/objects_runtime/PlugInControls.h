#pragma once
// Plug-in controls: the factories of the program's own "Controls" folder,
// the controls they make on the object area, and their numbering. A line
// names a keyword; the keyword is only looked up among those the folder's
// plug-ins declare, and no text from a line or a setting ever becomes part
// of a path.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>

class POCXFactory;
class POCXHost;
class QObject;

constexpr int kMaxPlugIns = 100;

struct PlugInState {
    // The controls by plug-in number 1 to 100; entry 0 is never used.
    std::array<QPointer<QObject>, kMaxPlugIns + 1> UserCtl;
    // Set once the first plug-in of the run has been added.
    bool UserCtlLoaded = false;
};
PlugInState& plugInState();

// "Controls" beside the executable: the one folder plug-ins come from.
QString plugInFolder();
// Reads the keywords the plug-ins of plugInFolder() declare, once; no code
// of a plug-in runs before its first control is made.
void loadPlugIns();
// The worker of loadPlugIns: each library file of dir (no subfolder) whose
// metadata carries the factory's IID adds its keywords; a keyword already
// known keeps its first file. Tests give it a folder of their own.
void readPlugInFolder(const QString& dir);
// A factory that no file holds (tests).
void addPlugInFactory(const QString& keyword, POCXFactory* factory);
// Forgets every keyword; loaded libraries stay loaded (their controls may live).
void forgetPlugIns();
QStringList plugInKeywords();

// True for a keyword made only of letters, digits and "_".
bool validPlugInKeyword(const QString& keyword);
// The host handed to every factory, now and when it is first loaded.
void setPlugInHost(POCXHost* host);

// A new control of the keyword (upper case) on the object area, hidden and
// named name. RuntimeError when the keyword is none a plug-in declares, its
// file does not load as a factory, or the control is no plug-in control.
QObject* loadPlugInControl(const QString& keyword, const QString& name);

// Shutdown: every record of a plug-in has its control (found by its name
// "objc" and its number) removed and its Ctl emptied.
void removePlugInControls();
