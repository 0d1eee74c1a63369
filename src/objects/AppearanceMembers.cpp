// Colours, borders, pictures, texts, fonts, tool tips and visibility of
// objects. Each member acts on the kinds that have the property; every
// selected object counts as handled, so an object of another kind is left
// as it is without a word.
#include "objects/AppearanceMembers.h"
#include "core/ErrorLog.h"
#include "core/MediaFiles.h"
#include "documents/PlotFileText.h"
#include "core/ObjectTable.h"
#include "macro/Substitution.h"
#include "objects/KindCreation.h"
#include "objects/ObjectCreation.h"
#include "objects/ObjectValues.h"
#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/POCXControl.h"
#include "plot/Page.h"
#include "plot/SmallPlotGrid.h"
#include "shared/MacroText.h"
#include "state/QueueText.h"
#include "state/Session.h"
#include <QImage>
#include <algorithm>
#include <limits>

using macrotext::trimBlanks;

namespace {

bool isKind(const ObjRec& r, std::initializer_list<const char*> kinds) {
    for (const char* k : kinds)
        if (r.OType.compare(QStringLiteral("POBJ:") + QLatin1String(k), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Runs the member on each selected object, every one of them handled.
void forSelected(ObjectLine& l, bool wildcard, const std::function<void(ObjRec&)>& act) {
    for (int i : selectObjects(l.left, wildcard)) {
        act(objectAt(i));
        l.handled = true;
    }
}

void reportNoObject(const ObjectLine& l) {
    session().ErrText = QStringLiteral(" Plot Object ") + l.left + QStringLiteral(" not defined");
    ErrLog();
}

// A colour on an object: palette grey stands for the button face.
ColorValue objectColor(const QString& text) {
    const ColorValue c = textColor(text);
    return c == kPaletteGrey ? kButtonFaceColor : c;
}

const auto kColoured = {"OLABEL", "OTEXT", "OSTEXT", "OBANNER", "OCHECK"};
const auto kPictured = {"OLABEL", "OIMAGE", "OIMGBUT"};

void backColor(ObjectLine& l) {
    forSelected(l, false, [&](ObjRec& r) {
        const ColorValue colour = objectColor(l.field(1));
        if (isKind(r, {"OLABEL"})) {
            // A refused colour leaves the label as it was, see-through or not.
            if (!isDrawableColor(colour)) throw RuntimeError("Invalid property value");
            setControlBackStyle(r.Ctl, textValue(l.field(1)) == 7 ? 0 : 1);
        }
        if (!isKind(r, kColoured)) return;
        // A banner draws on its page, which keeps the colours it draws with.
        if (auto* page = qobject_cast<Page*>(r.Ctl.data())) setPageBackColor(page, colour);
        else setControlBackColor(r.Ctl, colour);
    });
}

void textColour(ObjectLine& l) {
    forSelected(l, false, [&](ObjRec& r) {
        if (!isKind(r, kColoured)) return;
        const QString upper = l.field(1).toUpper();
        if (upper == QLatin1String("ON")) l.setField(1, QStringLiteral("1"));
        else if (upper == QLatin1String("OFF")) l.setField(1, QStringLiteral("0"));
        if (auto* page = qobject_cast<Page*>(r.Ctl.data())) page->setForeColor(toQColor(textColor(l.field(1))));
        else setControlTextColor(r.Ctl, textColor(l.field(1)));
    });
}

void border(ObjectLine& l) {
    forSelected(l, false, [&](ObjRec& r) {
        if (!isKind(r, kPictured)) return;
        // A number past the whole numbers the control takes stays past them,
        // so the control refuses it instead of seeing it wrapped round to a style.
        const std::int64_t style = roundHalfEven(l.strictNumber(1));
        setControlBorderStyle(r.Ctl, int(std::clamp<std::int64_t>(style, std::numeric_limits<int>::min(),
                                                                   std::numeric_limits<int>::max())));
    });
}

// Picture names are files of the media folder; a full path only where the
// program may read pictures.
QImage mediaPicture(const QString& name) {
    const QString path = mediaPath(name);
    if (path.isEmpty()) throw RuntimeError(QStringLiteral("Picture name refused: ") + name);
    QImage picture;
    if (!readPicture(path, picture)) throw RuntimeError(QStringLiteral("File not found: ") + name);
    return picture;
}

// IMAGE0 and IMAGE1: the name is kept, and shown when the object is in the
// state the picture belongs to.
void image(ObjectLine& l, QString ObjRec::*slot, double state) {
    forSelected(l, false, [&](ObjRec& r) {
        if (!isKind(r, kPictured)) return;
        r.*slot = l.field(1);
        if (r.Value.read().toNumber() != state) return;
        const QImage picture = mediaPicture(l.field(1));
        // A label shows no picture.
        if (isKind(r, {"OLABEL"})) throw RuntimeError("Object doesn't support this property or method");
        setControlPicture(r.Ctl, picture);
        notePictureShown(r.Ctl, mediaPath(l.field(1)));
    });
}

// The first field is the text; a saved text that holds commas comes whole,
// in quotes, and one kept as written carries the mark that kept it.
void text(ObjectLine& l) {
    const QString given = savedText(l.params, l.field(1));
    forSelected(l, false, [&](ObjRec& r) {
        if (isKind(r, {"OLABEL", "OBUTTON", "OCHECK", "OTEXT", "OSTEXT"})) {
            setControlText(r.Ctl, lineEndsFromMarkers(given));
            r.Value = given;
        } else if (isKind(r, {"OBANNER"})) {
            r.Value = given;
        }
    });
}

void transparent(ObjectLine& l) {
    forSelected(l, false, [&](ObjRec& r) {
        if (!isKind(r, {"OPLOT"})) return;
        auto* page = qobject_cast<Page*>(r.Ctl.data());
        if (!page) throw RuntimeError("Object doesn't support this property or method");
        page->setFillStyle(1);
    });
}

void font(ObjectLine& l) {
    forSelected(l, true, [&](ObjRec& r) {
        QFont face = controlFont(r.Ctl);
        if (!trimBlanks(l.field(1)).isEmpty()) {
            face.setFamily(l.field(1));
            setControlFontFace(r.Ctl, face);
        }
        std::int16_t size = r.FontSize;
        if (!trimBlanks(l.field(2)).isEmpty()) size = storedFontSize(l.strictNumber(2));
        // The record keeps only a size its control took: a plot saved with a
        // refused one would lose the object when it is opened again.
        setControlFontSize(r.Ctl, size);
        r.FontSize = size;
        if (!trimBlanks(l.field(3)).isEmpty()) {
            face.setBold(l.strictNumber(3) != 0);
            setControlFontFace(r.Ctl, face);
        }
        if (!trimBlanks(l.field(4)).isEmpty()) {
            face.setItalic(l.strictNumber(4) != 0);
            setControlFontFace(r.Ctl, face);
        }
        // The character set is read, as a number, but every font shows all of them.
        if (!trimBlanks(l.field(5)).isEmpty()) (void)l.strictNumber(5);
    });
}

// The tip is the parameter text once more substituted: named values show
// their values when the tip is set. It is shown as written, never as markup.
void tip(ObjectLine& l) {
    QString data = l.Data;
    const QString substituted = replaceData(data, kFalse);
    const qsizetype eq = substituted.indexOf(u'=');
    // A saved tip kept as written gives its line breaks and "(;)" as stored
    // ones.
    const QString tipText =
        withoutKeptMark(eq < 0 ? QString() : substituted.mid(eq + 1), Stored::LineEndsAndSeparators);
    forSelected(l, true, [&](ObjRec& r) {
        setControlTip(r.Ctl, tipText);
        if (r.OType.contains(QLatin1String("OCX"))) {
            if (POCXControl* plugIn = plugInOf(r.Ctl)) plugIn->setcontroltip(tipText);
        }
    });
}

// A number (0 hides) or the words True and False, as a truth value is read.
bool truthValue(const QString& text) {
    const QString t = trimBlanks(text);
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    if (!isNumericText(t)) throw RuntimeError("Type mismatch");
    return textValue(t) != 0;
}

void visible(ObjectLine& l) {
    const std::vector<int> chosen = selectObjects(l.left, true);
    for (int i : chosen) {
        setControlVisible(objectAt(i).Ctl, truthValue(l.field(1)));
        l.handled = true;
    }
    if (chosen.empty()) reportNoObject(l);
}

} // namespace

void registerAppearanceMembers() {
    registerObjectMember(QStringLiteral("BACK COLOR"), backColor);
    registerObjectMember(QStringLiteral("TEXT COLOR"), textColour);
    registerObjectMember(QStringLiteral("BORDER"), border);
    registerObjectMember(QStringLiteral("IMAGE0"), [](ObjectLine& l) { image(l, &ObjRec::ImagePath, 0); });
    registerObjectMember(QStringLiteral("IMAGE1"), [](ObjectLine& l) { image(l, &ObjRec::Extra, 1); });
    registerObjectMember(QStringLiteral("TEXT"), text);
    registerObjectMember(QStringLiteral("TRANSPARENT"), transparent);
    registerObjectMember(QStringLiteral("FONT"), font);
    registerObjectMember(QStringLiteral("TIP"), tip);
    registerObjectMember(QStringLiteral("VISIBLE"), visible);
}
