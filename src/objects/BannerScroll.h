#pragma once
// Banners scroll their text sideways: one timer, ten ticks a second from the
// main window's load on, redraws every banner five copies wide at its scroll
// position (Parm3, pixels) and moves it on by its speed (Parm2, pixels per
// tick; positive to the left). Once it has moved more than one copy it goes
// back to 0, which cannot be seen since the copies are alike.
class QTimer;
struct ObjRec;

// One banner's tick; a step that fails is passed over, so a speed that is no
// number leaves the banner standing.
void bannerStep(ObjRec& r);
// The tick over the whole table.
void tmrBanner_Timer();
// The timer (100 ms), made on first use; the main window starts it.
QTimer& bannerTimer();
