// SET: the value a "!POBJ name=value" line gives an object, and the object
// area's colour, scale and picture and its two timers, which have no record.
#include "objects/ObjectValues.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "core/MediaFiles.h"
#include "core/ObjectTable.h"
#include "documents/PlotFileText.h"
#include "objects/KindCreation.h"
#include "objects/ListItems.h"
#include "objects/ObjectCreation.h"
#include "objects/PlotObj.h"
#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/ObjectFaces.h"
#include "objects_runtime/POCXControl.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "plot/SmallPlotGrid.h"
#include "shared/MacroText.h"
#include "state/QueueText.h"
#include "state/Session.h"
#include "state/WorkOrigin.h"
#include <QImage>
#include <QTimer>
#include <climits>
#include <cmath>

using macrotext::trimBlanks;

namespace {
// What a member put up in place of the picture last loaded.
const char* const kPictureShown = "PictureShownByMember";
} // namespace

// The same place and the same reading as the creation and the pointer give
// a picture name.
QString objectPicturePath(const QString& name) { return mediaPath(name); }

void notePictureShown(QObject* ctl, const QString& path) {
    if (ctl) ctl->setProperty(kPictureShown, path);
}

QImage readObjectPicture(const QString& path) {
    if (path.isEmpty()) throw RuntimeError("File not found");
    QImage picture;
    if (!readPicture(path, picture)) throw RuntimeError("Invalid picture");
    return picture;
}

namespace {

bool isType(const ObjRec& r, const char* type) { return r.OType == QLatin1String(type); }

// ---------------------------------------------------------------- pseudo-objects

// A saved picture name holding commas or brackets comes whole, in quotes.
void setObjectArea(const ObjectLine& l) {
    Globals& g = G();
    Page& area = *pages().PicBack;
    const QString first = savedText(l.params, l.field(1));
    if (first.isEmpty() || isNumericText(first)) {
        g.backImage = QString();
        g.picPic = QImage();
        if (!first.isEmpty()) area.setBackColor(toQColor(textColor(first)));
        if (l.number(1) == 7) area.setBackColor(toQColor(kButtonFaceColor));
        if (!l.field(5).isEmpty()) area.setScaleHeight(std::abs(l.strictNumber(5) - l.strictNumber(3)));
        if (!l.field(3).isEmpty()) area.setScaleTop(l.strictNumber(3));
        if (!l.field(4).isEmpty()) area.setScaleWidth(std::abs(l.strictNumber(4) - l.strictNumber(2)));
        if (!l.field(2).isEmpty()) area.setScaleLeft(l.strictNumber(2));
        return;
    }
    const QString path = objectPicturePath(first);
    QImage picture = readObjectPicture(path);
    g.backImage = path;
    g.picPic = picture;
    area.PaintPicture(picture, 0, 0, 100, 100);
}

int timerOf(const ObjectLine& l) { return l.left.compare(QLatin1String("OTIMER1"), Qt::CaseInsensitive) == 0 ? 1 : 0; }

// The step of SET that starts a stopped object timer (a step of its own, as
// a timer that runs on its own reaches outside).
const QString kTimerStart = QStringLiteral("OTIMER");

void setObjectTimer(ObjectLine& l) {
    const double ms = std::nearbyint(l.strictNumber(1) * 1000);
    // The timer keeps its interval when the new one cannot be held.
    if (!(ms >= 0 && ms <= INT_MAX)) throw RuntimeError("Invalid property value");
    QTimer& timer = PTimer(timerOf(l));
    // A running timer takes the new interval at once; a stopped one keeps it
    // and starts only for work that may start one.
    timer.setInterval(int(ms));
    if (ms == 0) timer.stop();
    else if (!timer.isActive()) runObjectStep(kTimerStart, l);
}

bool pseudoObject(ObjectLine& l) {
    const QString key = QStringLiteral("POBJ:") + l.left.toUpper();
    if (key == QLatin1String("POBJ:OBACK")) setObjectArea(l);
    else if (key == QLatin1String("POBJ:OTIMER1") || key == QLatin1String("POBJ:OTIMER0")) setObjectTimer(l);
    else return false;
    l.handled = true;
    return true;
}

// ---------------------------------------------------------------- kinds

void setSmallPlot(ObjectLine& l, const ObjRec& r) {
    l.tolerant = true;
    if (l.field(1).isEmpty()) {
        l.ended = true;
        return;
    }
    const QString& channel = r.Extra;
    if (!isNumericText(channel)) return;
    const double ch = textValue(channel);
    if (ch != std::floor(ch) || ch < 0 || ch > 10) return;
    const ColorValue colour = ColorValue(G().chan.ChanColor[std::size_t(ch)].toWhole());
    // The line names the object: it is as much the name's work as this line's.
    const Tagged<QString>::Read name = r.Name.withOrigin();
    const WorkOriginScope named(joinedOrigin(name.origin));
    session().QueueFrontFramed(QStringLiteral("^POBJ ") + name.value + QStringLiteral(".draw =ACHN ") + channel + u',' +
                               l.field(1) + u',' + ColorToText(colour).toText());
}

void setTextBox(const ObjectLine& l, ObjRec& r) {
    r.Value = l.field(1);
    setControlText(r.Ctl, lineEndsFromMarkers(l.field(1)));
    if (!l.field(2).isEmpty()) setControlBackColor(r.Ctl, textColor(l.field(2)));
    if (!l.field(3).isEmpty()) setControlTextColor(r.Ctl, textColor(l.field(3)));
    if (!l.field(4).isEmpty()) setControlFontPoints(r.Ctl, l.number(4));
}

void setLabel(const ObjectLine& l, ObjRec& r) {
    r.Value = l.field(1);
    // Later objects of the same line see the line ends already made.
    l.setField(1, lineEndsFromMarkers(l.field(1)));
    setControlText(r.Ctl, l.field(1));
    if (!l.field(2).isEmpty()) {
        // The colour first: a refused one leaves the label see-through as it was.
        setControlBackColor(r.Ctl, textColor(l.field(2)));
        setControlBackStyle(r.Ctl, 1);
        if (controlBackColor(r.Ctl) == kPaletteGrey) {
            setControlBackColor(r.Ctl, kButtonFaceColor);
            setControlBackStyle(r.Ctl, 0);
        }
    }
    if (!l.field(3).isEmpty()) setControlTextColor(r.Ctl, textColor(l.field(3)));
    if (!l.field(4).isEmpty()) setControlFontPoints(r.Ctl, l.number(4));
}

// A drawn object takes its colours on its page, a widget on itself.
void setColours(const ObjectLine& l, const ObjRec& r) {
    Page* page = qobject_cast<Page*>(r.Ctl);
    if (!l.field(2).isEmpty()) {
        if (page) setPageBackColor(page, textColor(l.field(2)));
        else setControlBackColor(r.Ctl, textColor(l.field(2)));
    }
    if (!l.field(3).isEmpty()) {
        if (page) page->setForeColor(toQColor(textColor(l.field(3))));
        else setControlTextColor(r.Ctl, textColor(l.field(3)));
    }
}

void setBanner(const ObjectLine& l, ObjRec& r) {
    r.Value = l.field(1);
    setColours(l, r);
    if (!l.field(4).isEmpty()) r.Parm2 = l.number(4);
}

void setCheckBox(const ObjectLine& l, ObjRec& r) {
    if (!trimBlanks(l.field(1)).isEmpty()) {
        const QString state = trimBlanks(l.field(1));
        const double value = textValue(state);
        if (!isNumericText(state) || (value != 0 && value != 1 && value != 2))
            throw RuntimeError("Invalid property value");
        setControlChecked(r.Ctl, int(value));
        r.Value = controlCheckValue(r.Ctl);
    }
    if (!trimBlanks(l.field(2)).isEmpty()) setControlCaption(r.Ctl, l.field(2));
}

// False when the value is one of the items already: the line ends there.
bool setList(ObjectLine& l, ObjRec& r, bool dropDown) {
    const QString value = l.field(1);
    if (dropDown) G().ListFilling = kTrue;
    selectControlText(r.Ctl, value);
    if (controlSelectedIndex(r.Ctl) < 0) {
        addItem(r, value);
    } else {
        const Qt::CaseSensitivity cs = dropDown ? Qt::CaseSensitive : Qt::CaseInsensitive;
        for (int i = 0; i < controlItemCount(r.Ctl); ++i) {
            if (controlItemText(r.Ctl, i).compare(value, cs) == 0) {
                // A list's own click keeps the item it now shows; a
                // drop-down's is held off, so the value follows it here.
                if (dropDown) r.takeItem(controlText(r.Ctl));
                l.ended = true;
                return false;
            }
        }
    }
    if (controlItemCount(r.Ctl) > 1000) removeControlItem(r.Ctl, 0);
    setControlSelectedIndex(r.Ctl, controlItemCount(r.Ctl) - 1);
    r.takeItem(controlText(r.Ctl));
    return true;
}

void setSlider(const ObjectLine& l, ObjRec& r) {
    if (!l.field(2).isEmpty()) {
        const double minimum = l.number(2);
        if (minimum >= controlMaximum(r.Ctl)) setControlMaximum(r.Ctl, minimum + 100);
        setControlMinimum(r.Ctl, minimum);
    }
    if (!l.field(3).isEmpty()) setControlMaximum(r.Ctl, l.number(3));
    if (!l.field(1).isEmpty()) {
        setControlLevel(r.Ctl, l.number(1));
        r.Value = numberText(l.number(1));
    }
    setControlTickFrequency(r.Ctl, std::trunc((controlMaximum(r.Ctl) - controlMinimum(r.Ctl)) / 10));
}

void setMeter(const ObjectLine& l, ObjRec& r, int index, bool gauge) {
    if (!l.field(2).isEmpty()) r.Lim1 = l.singleNumber(2);
    if (!l.field(3).isEmpty()) r.Lim2 = l.singleNumber(3);
    if (!l.field(1).isEmpty()) {
        // A value no number holds has no place on the face, and its text
        // would read as another number in the alarm tests.
        r.Value = numberText(finiteOrOverflow(l.number(1)));
    }
    if (!l.field(4).isEmpty()) r.Lim4 = l.singleNumber(4);
    if (!l.field(5).isEmpty()) r.Lim3 = l.singleNumber(5);
    if (gauge) gaugeUpdate(index);
    else meterUpdate(index);
}

void setBar(const ObjectLine& l, ObjRec& r) {
    if (!l.field(2).isEmpty()) setControlMaximum(r.Ctl, l.number(2));
    if (!l.field(1).isEmpty()) r.Value = numberText(l.number(1));
    double level = r.Value.read().toNumber();
    const double maximum = controlMaximum(r.Ctl);
    // A value above the maximum is cut to it: it reads back in the bar's own
    // single-precision digits (0.3, not 0.300000011920929), and the level is
    // the maximum itself, which those digits may overshoot.
    if (maximum < level) {
        level = maximum;
        r.Value = textValue(singleText(maximum));
    }
    if (level < 0) {
        level = 0;
        r.Value = QStringLiteral("0");
    }
    if (!l.field(1).isEmpty()) setControlLevel(r.Ctl, level);
}

// Loads the picture unless the control shows it already.
void showPicture(const ObjectLine& l, ObjRec& r, const QString& name) {
    const QString path = objectPicturePath(name);
    const QVariant aside = r.Ctl ? r.Ctl->property(kPictureShown) : QVariant();
    if (!path.isEmpty() && path == r.CurImage && (!aside.isValid() || aside.toString() == path)) return;
    l.step([&] {
        setControlPicture(r.Ctl, readObjectPicture(path));
        r.Ctl->setProperty(kPictureShown, QVariant());
    });
    r.CurImage = path;
}

void setImageButton(ObjectLine& l, ObjRec& r) {
    const double which = l.number(1);
    QString name;
    if (which == 0) {
        name = r.ImagePath;
        r.Value = 0;
    } else if (which == 1) {
        name = r.Extra;
        r.Value = 1;
    }
    l.tolerant = true;
    if (which == 0 || which == 1) showPicture(l, r, name);
}

void setImage(const ObjectLine& l, ObjRec& r) {
    r.ImagePath = trimBlanks(l.field(1));
    showPicture(l, r, r.ImagePath);
}

// Every selected object, by its kind; false when the line ended.
bool setObject(ObjectLine& l, int index) {
    ObjRec& r = objectAt(index);
    if (isType(r, "POBJ:OPLOT")) setSmallPlot(l, r);
    else if (isType(r, "POBJ:OBUTTON")) {
        setControlCaption(r.Ctl, l.field(1));
        r.Value = l.field(1);
    } else if (isType(r, "POBJ:OTEXT") || isType(r, "POBJ:OSTEXT")) setTextBox(l, r);
    else if (isType(r, "POBJ:OLABEL")) setLabel(l, r);
    else if (isType(r, "POBJ:OBANNER")) setBanner(l, r);
    else if (isType(r, "POBJ:OCHECK")) setCheckBox(l, r);
    else if (isType(r, "POBJ:OLIST") || isType(r, "POBJ:ODROP")) setList(l, r, isType(r, "POBJ:ODROP"));
    else if (isType(r, "POBJ:OHSLIDER") || isType(r, "POBJ:OVSLIDER")) setSlider(l, r);
    else if (isType(r, "POBJ:OMETER") || isType(r, "POBJ:OGAUGE")) setMeter(l, r, index, isType(r, "POBJ:OGAUGE"));
    else if (isType(r, "POBJ:OVBAR") || isType(r, "POBJ:OHBAR")) setBar(l, r);
    else if (isType(r, "POBJ:OIMGBUT")) setImageButton(l, r);
    else if (isType(r, "POBJ:OIMAGE")) setImage(l, r);
    else if (r.OType.contains(QLatin1String("POCX"))) {
        POCXControl* plugIn = plugInOf(r.Ctl);
        if (!plugIn) throw RuntimeError("Object required");
        plugIn->setString(l.params);
    }
    return !l.ended;
}

void setCommand(ObjectLine& l) {
    l.step([&] { pseudoObject(l); });
    for (int index : selectObjects(l.left, true)) {
        l.handled = true;
        bool goOn = true;
        // A step that fails in the tolerant mode leaves the rest of the object undone.
        l.step([&] { goOn = setObject(l, index); });
        if (!goOn) return;
    }
}

} // namespace

void registerSetMembers() {
    registerObjectMember(QStringLiteral("SET"), setCommand);
    registerObjectStep(kTimerStart, [](ObjectLine& l) { PTimer(timerOf(l)).start(); }, Reach::Outside);
}
