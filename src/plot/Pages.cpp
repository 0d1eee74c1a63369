#include "plot/Pages.h"

PlotPages& pages() {
    static PlotPages p;
    return p;
}
