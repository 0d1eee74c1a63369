#pragma once
// Snapshots of the running program for the two text builders: the object
// area with its objects, and the settings. The macro builder's own boxes
// stand at a new builder's states.
#include "documents/ConfigBlock.h"
#include "documents/ObjectBlock.h"

ObjectBlockInput gatherObjectBlock(bool savingPlot);
ConfigBlockInput gatherConfigBlock(bool savingPlot);
