#include "core/Caption.h"
#include "state/EngineView.h"

void setMainCaption(const QString& caption) { engineView().mainCaption(caption); }
