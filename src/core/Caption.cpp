#include "core/Caption.h"
#include "core/PlotState.h"
#include "state/EngineView.h"
#include "state/Settings.h"

void setMainCaption(const QString& caption) { engineView().mainCaption(caption); }

void setPlotTitle(const OriginText& title) {
    // The configuration's title box follows the title unless it holds an
    // edit of its own: its "Set" must not put an older title back.
    TextSetting& box = settings().txtTitle;
    Tagged<QString>& kept = Plot().plotTitle;
    if (box() == kept.withOrigin().value) box.set(title.text, title.origin);
    kept.assign(title.text, title.origin);
    setMainCaption(title.text + QStringLiteral("   "));
}

OriginText titleFileName() {
    OriginText name = Plot().plotTitle.text();
    name.text = name.text.trimmed();
    name.text.replace(u'/', u'-');
    name.text.replace(u'\\', u'-');
    return name;
}
