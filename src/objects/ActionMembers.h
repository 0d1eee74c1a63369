#pragma once
// The members that act on what an object does: CODE (also of the object
// area's pseudo-objects), UPDATE, RUN, SF, DELETE and SNAP.
void registerActionMembers();
