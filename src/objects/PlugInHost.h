#pragma once
// The procedures the program offers plug-in controls: the host every
// factory is given.
// Each call gets a record number the host has already checked (0 to 512,
// and for the redraws a record of the right kind); a failure inside the
// program reaches the plug-in as a refusal.

class POCXHost;

POCXHost& plugInHost();

