#pragma once
// The two drawing pages and which of them drawing goes to. The plot room owns
// what is drawn; a window only shows it.
class Page;

struct PlotPages {
    Page* PicData = nullptr;   // drawing page 0
    Page* PicData2 = nullptr;  // drawing page 1
    Page* drawPage = nullptr;  // target of every drawing, clearing and scaling
    Page* otherPage = nullptr; // the page that is not the target
};

PlotPages& pages();
