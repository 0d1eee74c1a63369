#pragma once
// The program's windows. A window is loaded by its first reference, as the
// program has always worked: the configuration window's load refers to the
// main window, whose load then runs nested inside it.
#include <QString>
#include <functional>

class frmMain;
class frmOptions;
class frmLog;
class frmSplash;
class frmMsgs;
class frmValues;
class frmObjSet;
class frmMacro;

frmMain& MainForm();
frmOptions& OptionsForm();
frmLog& LogForm();
bool isLogFormLoaded();
frmSplash& SplashForm();
frmMsgs& MsgsForm();
bool isMsgsFormLoaded();
frmValues& ValuesForm();
bool isValuesFormLoaded();
bool isMainFormLoaded();
// The plot object editor, loaded hidden by its first reference; once the main
// window is loaded, the engine's first call to the editor counts as one.
frmObjSet& ObjSetForm();
bool isObjSetFormLoaded();
// The macro builder, loaded hidden by its first reference, as the editor is.
frmMacro& MacroForm();
bool isMacroFormLoaded();
bool isOptionsFormLoaded();
bool isSplashLoaded();
void unloadSplash();

// Unloads every window, the main window last (program end, and between tests).
void unloadAllForms();

// The command line the program was started with (at most one file name).
QString& CommandLine();

// What a file named on the command line is taken for, by the last extension
// of its name alone (any case): ".zmc" and ".txt" are macros, ".plt" a plot,
// anything else nothing. An extension earlier in the name, or in a folder's,
// says nothing: a plot called "report.zmc.plt" is no macro.
enum class StartFile { None, Macro, Plot };
StartFile startFileKind(const QString& fileName);

// Ends the program at once; tests replace what that means.
void EndProgram();
void setEndProgramHook(std::function<void()> hook);

// The start procedure.
void Main();
