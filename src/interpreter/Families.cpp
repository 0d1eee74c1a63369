/*
 * Declares the registration function of each instruction family and calls them one after another,
 * in a fixed order, from registerInstructionFamilies.
 */
#include "interpreter/Instructions.h"

// One line per instruction family. Each family's file defines its function.
void registerPendingInstructions();
void registerInterpreterInstructions();
void registerLogInstructions();
void registerLinkInstructions();
void registerChannelInstructions();
// The name is singular because this family registers a single instruction, DISP.
void registerDisplayInstruction();
void registerMacroInstructions();
void registerFlowInstructions();
void registerVariableInstructions();
void registerAxisInstructions();
void registerPlotStateInstructions();
void registerWindowInstructions();
void registerValuesInstructions();
void registerSettingsInstructions();
void registerOutputInstructions();
void registerQueueInstructions();
void registerReadBackInstructions();
void registerApplicationInstructions();
void registerPromptInstructions();
// plot objects
void registerObjectInstructions();

void registerInstructionFamilies() {
    // Placeholders first, so that every family registered after them replaces its own.
    registerPendingInstructions();
    registerInterpreterInstructions();
    registerLogInstructions();
    registerLinkInstructions();
    // Binds FONT, AWTH, COLR, AMUL, ACLR, ASHW, CCLR, AMTH, ASET, DSET, SQRD and AMSK to their
    // handlers.
    registerChannelInstructions();
    // DISP switches every plot layer and sets its colours in one line.
    registerDisplayInstruction();
    registerMacroInstructions();
    // Binds IFTH, IFXY and FORP, each of which runs nothing itself and only puts text at the front
    // of the queue.
    registerFlowInstructions();
    registerVariableInstructions();
    registerAxisInstructions();
    registerPlotStateInstructions();
    registerWindowInstructions();
    registerValuesInstructions();
    registerSettingsInstructions();
    registerOutputInstructions();
    registerQueueInstructions();
    registerReadBackInstructions();
    registerApplicationInstructions();
    registerPromptInstructions();
    // plot objects
    registerObjectInstructions();
}
