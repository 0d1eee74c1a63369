#pragma once
// What the engine and the commands need of the macro builder: starting a new
// macro, and opening a macro file into it. Until the windows install the
// builder, nothing is loaded.
#include "shared/Value.h"
#include <QString>

class MacroBuilderService {
public:
    virtual ~MacroBuilderService() = default;
    // Empties every section and dates the header; the macro has no file yet.
    virtual void NewMac() {}
    // With skipOpening -1 and a file name, loads that file without a dialog
    // (an empty name loads nothing); otherwise the person picks one.
    // filetoopentitle is not used.
    virtual void OpenMac(Flag skipOpening, const QString& filetoopen, const QString& filetoopentitle) {
        (void)skipOpening, (void)filetoopen, (void)filetoopentitle;
    }
};

MacroBuilderService& macroBuilder();
// nullptr restores the service that loads nothing.
void setMacroBuilder(MacroBuilderService* service);
