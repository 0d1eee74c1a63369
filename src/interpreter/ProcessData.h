#pragma once
// Takes the complete lines from the front of the input queue and interprets them.
void ProcessData();

// True while a call of ProcessData is in progress (the pump must not start
// another one from the window events that the call lets run).
bool interpreterRunning();
