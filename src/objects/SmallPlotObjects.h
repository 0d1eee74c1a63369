#pragma once
// Small plots ("OPLOT") and the members that set ranges, channels, labels and
// flags: of small plots, and the speed of banners and the range of sliders
// and bars.

// The scale members: SPEED, MIN, MAX, YMIN, YMAX, XMIN, XMAX, CHANNEL,
// YLABEL, XLABEL, REFRESH, REDRAW and GRID.
void registerScaleMembers();

// The three refreshes of the small plots (plot/SmallPlotGrid.h, objGrid):
// automatic (by each plot's flags), full (every plot cleared, every grid
// drawn) and all-objects (every plot cleared, grids by the grid flag).
void automaticRefresh();
void fullRefresh();
void allObjectsRefresh();
