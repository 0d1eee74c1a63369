/*
 * Holds the three pages in one function-local static: pages() makes whichever is missing at the
 * first size, and newPages deletes all three and makes them again.
 */
#include "plot/Pages.h"
#include "plot/Page.h"

namespace {

// The size the pages have until the first layout gives them theirs.
constexpr int kFirstWidth = 100;
constexpr int kFirstHeight = 30;

PlotPages& held() {
    static PlotPages p;
    return p;
}

Page* makePage(const char* name) {
    auto* page = new Page;
    page->setObjectName(QString::fromLatin1(name));
    page->resize(kFirstWidth, kFirstHeight);
    return page;
}

} // namespace

PlotPages& pages() {
    PlotPages& p = held();
    if (!p.PicData) p.PicData = makePage("PicData");
    if (!p.PicData2) p.PicData2 = makePage("PicData2");
    if (!p.PicBack) p.PicBack = makePage("PicBack");
    return p;
}

void dropPages() {
    PlotPages& p = held();
    delete p.PicData;
    delete p.PicData2;
    delete p.PicBack;
    // Resetting the whole struct also nulls drawPage and otherPage, so no target is left.
    p = PlotPages{};
}

void newPages() {
    dropPages();
    pages();
}
