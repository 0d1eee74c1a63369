#pragma once
// The procedures the program offers plug-in controls: the host every
// factory is given.
#include <functional>

class POCXHost;

POCXHost& plugInHost();

// The object runtime's procedures the host passes plug-ins on to. Each gets
// a record number the host has already checked (0 to 512, and for the
// redraws a record of the right kind); a failure it throws reaches the
// plug-in as a refusal. Until the runtime installs its own, runControlCode
// queues the record's action text (the record's name for "(ME)") and
// Load_Obj_Edit makes the record the current one; the redraws refuse.
struct PlugInHostCalls {
    std::function<void(int)> runControlCode;
    std::function<void(int)> Load_Obj_Edit;
    std::function<void(int)> Meter_Update;
    std::function<void(int)> gauge_Update;
};
// Empty members keep the calls described above.
void setPlugInHostCalls(PlugInHostCalls calls);

