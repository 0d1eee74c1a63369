#pragma once
// The pointer over the objects that draw (small plots, meters, gauges,
// banners): each handler finds the records that hold the page. A small plot
// runs its action text on a click, marks points, shows the pointer's read-outs
// on its own axes and zooms to a Shift+left drag; every kind opens the object
// editor on a Shift+right-click (meters and gauges on the release, banners on
// the press). Arguments as the page gives them (Button 1 left, 2 right,
// 4 middle; Shift 1 Shift, 2 Ctrl, 4 Alt; X, Y in the page's scale).
class Page;

// Connects a page control's pointer to the handlers of whatever object
// holds it when the pointer acts.
void watchPageEvents(Page* page);

void picObj_Click(Page* ctl);
void picObj_MouseDown(Page* ctl, int Button, int Shift, double X, double Y);
void picObj_MouseMove(Page* ctl, int Button, int Shift, double X, double Y);
void picObj_MouseUp(Page* ctl, int Button, int Shift, double X, double Y);
