// Creation of images and image buttons: labels showing a picture file at its
// own size. Once the picture names are stored, nothing about the picture
// can stop the creation: a name refused, a file missing or unreadable
// leaves the control without a picture and no report.
#include "core/MediaFiles.h"
#include "objects/KindCreation.h"
#include "plot/SmallPlotGrid.h"
#include <QImage>

namespace {

void showPicture(QObject* ctl, const QString& name) {
    QImage picture;
    if (readPicture(mediaPath(name), picture)) setControlPicture(ctl, picture);
}

void createImage(Creation& c, bool button) {
    ObjectLine& l = c.line();
    defaultSize(l, "10", "15");
    c.load(button ? ControlKind::ImageButton : ControlKind::Image);
    placeControl(l, c.ctl());
    setControlWidth(c.ctl(), l.number(3));
    setControlHeight(c.ctl(), l.number(4));
    setControlVisible(c.ctl(), true);
    bringToFront(c.ctl());
    setControlTip(c.ctl(), QString());
    c.count();
    ObjRec& r = c.record();
    r.ImagePath = l.field(5);
    if (button) r.Extra = l.field(7);
    l.tolerant = true;
    QString shown = r.ImagePath;
    if (button) {
        r.Value = 0;
        if (l.number(8) == 1) {
            shown = r.Extra;
            r.Value = 1;
        }
    }
    // Without a state-0 picture nothing shows, whatever the state.
    if (!l.field(5).isEmpty()) l.step([&] { showPicture(c.ctl(), shown); });
    l.step([&] {
        setControlBorderStyle(c.ctl(), 1);
        if (!l.field(6).isEmpty() && l.number(6) == 0) setControlBorderStyle(c.ctl(), 0);
    });
    l.step([&] {
        c.recordGeometry();
        r.Width = float(l.number(3));
        r.Height = float(l.number(4));
    });
    if (l.field(8).isEmpty()) l.setField(8, QStringLiteral("0"));
    r.Value = l.field(8);
    c.finish();
}

} // namespace

void registerImageKinds() {
    registerObjectKind(QStringLiteral("OIMAGE"), [](Creation& c) { createImage(c, false); });
    registerObjectKind(QStringLiteral("OIMGBUT"), [](Creation& c) { createImage(c, true); });
}
