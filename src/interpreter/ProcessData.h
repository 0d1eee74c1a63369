#pragma once
// Takes the complete lines from the front of the input queue and interprets them.
void ProcessData();

// True while a call of ProcessData is in progress (the pump must not start
// another one from the window events that the call lets run).
bool interpreterRunning();

// How deeply calls of ProcessData have nested: the calls open right now and
// the most open at once since the last reset. Events that a call lets run
// never start another call, so both stay at most 1.
struct ProcessDataDepth {
    int current = 0;
    int deepest = 0;
};
ProcessDataDepth processDataDepth();
void resetProcessDataDepth();
