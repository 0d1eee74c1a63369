#include "drawing/BackgroundImage.h"
#include "shared/Steps.h"
#include "core/FileGuard.h"
#include "drawing/DrawCall.h"
#include "plot/Conversions.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "core/PlotState.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include <QImage>

namespace {

void report(const QString& text) {
    engineView().logEntry(text);
    engineView().statusMessage(text);
}

// The rectangle a bare file name is stretched over: the plot area with the
// margins the gaps and the plot mode leave around it.
QString placement() {
    const PlotState& p = Plot();
    const bool rightGap = session().rightGap != 1, topGap = p.topGap != kFalse;
    if (p.plotMode == 0) return topGap ? "-12a,-20a,137a,174a," : "-13a,-14a,138a,174a,";
    if (topGap) return rightGap ? "1a,1a,254a,254a," : "0a,0a,254a,254a,";
    return rightGap ? "0a,0a,255a,330a," : "-10a,-10a,500a,500a,";
}

double slot(int k) { return convertedValue(Plot().cvtArgs.at(static_cast<size_t>(k))); }

} // namespace

bool loadHeldPicture(const QString& name, bool fallback) {
    session().bimgLoaded = name;
    const QString path = mediaPath(name);
    if (path.isEmpty() && !name.trimmed().isEmpty())
        report(QStringLiteral("Picture name refused (outside the media and documents folders): ") + name);
    QImage picture;
    const bool loaded = readPicture(path, picture) ||
                        (fallback && readPicture(mediaFolder() + QStringLiteral("unknown.jpg"), picture));
    if (loaded) session().Image1 = std::move(picture);
    session().bimgMissing = !loaded;
    return loaded;
}

void drawBIMG() {
    PlotState& p = Plot();
    const QString& picture = p.BIMG.withOrigin().value;
    if (!p.displayDrawing || picture.isEmpty() || !pages().drawPage) return;
    session().ErrText = QStringLiteral("Error in background image instruction");
    Page& page = *pages().drawPage;
    QString name;
    try {
        QString work = picture;
        if (!work.contains(u',')) work = placement() + work.trimmed();
        DrawCall corners(QStringLiteral("@"), u"BIMG", work, 0);
        corners.field(1, DrawCall::Role::X);
        corners.field(2, DrawCall::Role::Y);
        corners.field(3, DrawCall::Role::X);
        corners.field(4, DrawCall::Role::Y);
        page.setFillStyle(p.dstlValue);
        name = corners.rest();
    } catch (const std::exception&) {
        return; // a corner that does not read: nothing is painted
    }
    // A picture that cannot be read is reported when its name is first met;
    // later grids with the same name neither load nor paint it.
    if (name != session().bimgLoaded && !loadHeldPicture(name, false))
        report(QStringLiteral("Error in background image instruction--cannot read ") + name);
    if (session().bimgMissing) return;
    tryStep([&] {
        const double y1 = pageY(slot(2)), y2 = pageY(slot(4)), h = y1 - y2;
        const double left = slot(1), width = float(slot(3) - left);
        page.PaintPicture(session().Image1, left, float(y1 - h), width, h);
    });
}
