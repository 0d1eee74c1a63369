#pragma once
// Objects that draw (small plots, meters, gauges, banners) are drawing pages
// on the object area: the record's control is the Page, shown by a view that
// takes the placement calls. The page always has the view's size.
class Page;

// A new page control on the object area, hidden like every new control;
// throws RuntimeError when there is no area.
Page* loadPageControl();

// From now on the page prints in the font its view is given (by the layout,
// a font member or the editor): face, boldness and size. For pages that
// print text in their object's own font, such as a banner's strip.
void pageFollowsViewFont(Page* page);
bool followsViewFont(const Page* page);
