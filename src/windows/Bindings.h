#pragma once
// Each window's controls bound to the settings they show; called once, right
// after a window is built and before it loads.
class frmMain;
class frmOptions;
class frmLog;
class frmValues;
class frmObjSet;
class frmMacro;
class QWidget;

void bindToSettings(frmMain& m);
void bindToSettings(frmOptions& o);
void bindToSettings(frmLog& l);
void bindToSettings(frmValues& v);
void bindToSettings(frmObjSet& e);
void bindToSettings(frmMacro& b);
// Windows that show no setting.
inline void bindToSettings(QWidget&) {}
