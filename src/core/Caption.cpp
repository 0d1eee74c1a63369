#include "core/Caption.h"
#include "core/PlotState.h"
#include "state/EngineView.h"
#include "state/Settings.h"

void setMainCaption(const QString& caption) { engineView().mainCaption(caption); }

void setPlotTitle(const QString& title) {
    // The configuration's title box follows the title unless it holds an
    // edit of its own: its "Set" must not put an older title back.
    TextSetting& box = settings().txtTitle;
    if (box() == Plot().plotTitle.read()) box.set(title);
    Plot().plotTitle = title;
    setMainCaption(title + QStringLiteral("   "));
}

OriginText titleFileName() {
    OriginText name = Plot().plotTitle.text();
    name.text = name.text.trimmed();
    name.text.replace(u'/', u'-');
    name.text.replace(u'\\', u'-');
    return name;
}
