#pragma once
// What the controller's prompt windows hand back to the engine.
#include <QString>

// The macro value request's answer: into the math variable and the channel
// value at the session's ReqIndex. An index outside one of the two tables
// skips that table and is reported.
void storeMacroAnswer(const QString& answer);
