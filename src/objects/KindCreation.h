#pragma once
// What the creations of the text, slider, bar, meter and picture kinds share.
#include "objects/ObjectCreation.h"
#include "plot/Page.h"
#include <QWidget>

// A drawing page's back colour: the page is erased to it, and the control
// answers it as its BackColor.
inline void setPageBackColor(Page* page, ColorValue colour) {
    page->setBackColor(toQColor(colour));
    if (QWidget* view = controlWidget(page)) view->setProperty("BackColor", QVariant::fromValue(colour));
}
