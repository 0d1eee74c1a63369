#include "core/Caption.h"
#include "core/PlotState.h"
#include "state/EngineView.h"

void setMainCaption(const QString& caption) { engineView().mainCaption(caption); }

void setPlotTitle(const QString& title) {
    Plot().plotTitle = title;
    setMainCaption(title + QStringLiteral("   "));
}
