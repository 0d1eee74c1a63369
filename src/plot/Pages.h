#pragma once
// The two drawing pages, which of them drawing goes to, and the object area. The plot room owns
// the pages and what is drawn on them; a window only shows them.
class Page;

struct PlotPages {
    Page* PicData = nullptr;   // drawing page 0
    Page* PicData2 = nullptr;  // drawing page 1
    Page* drawPage = nullptr;  // target of every drawing, clearing and scaling
    Page* otherPage = nullptr; // the page that is not the target
    // The object area: the plot objects' surface, drawn on like a page.
    Page* PicBack = nullptr;
};

// The pages, made on first use with no window needed.
PlotPages& pages();
// A fresh start: two new blank pages in place of the old ones, no target yet.
void newPages();
// Drops both pages and the target (the program closing).
void dropPages();
