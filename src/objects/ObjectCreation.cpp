// Creation of the plot objects whose controls are ordinary input controls:
// buttons, check boxes, lists and drop-down lists. Every creation starts
// from a blank record, and one that fails leaves neither a control nor an
// entry behind.
#include "objects/ObjectCreation.h"
#include "core/ErrorLog.h"
#include "objects/ListItems.h"
#include "objects/ObjectEditorService.h"
#include "shared/MacroText.h"
#include "state/Session.h"
#include "shared/Value.h"
#include <QHash>
#include <limits>

using macrotext::trimBlanks;

Creation::~Creation() {
    if (done_) return;
    ObjectTableState& t = objectTable();
    if (entry_ > 0 && entry_ == t.ObjCount) {
        t.ObjTable[std::size_t(entry_)] = ObjRec{};
        --t.ObjCount;
        --t.objNumber;
    }
    unloadControl(ctl_);
}

void Creation::count() {
    ObjectTableState& t = objectTable();
    pending_.Ctl = ctl_;
    pending_.Name = line_.member;
    entry_ = ++t.ObjCount;
    ++t.objNumber;
    t.ObjTable[std::size_t(entry_)] = std::move(pending_);
}

void Creation::recordGeometry() {
    ObjRec& r = record();
    r.Top = lineTop(line_);
    r.Left = lineLeft(line_);
}

void Creation::finish() {
    ObjectTableState& t = objectTable();
    ObjRec& r = record();
    r.OType = QStringLiteral("POBJ:") + keyword_;
    if (!t.objLock) line_.step([&] { setControlDragMode(ctl_, 1); });
    t.ObjIndex = t.ObjCount;
    t.objNumber = t.ObjCount;
    done_ = true;
    line_.step([] { objectEditor().load_names(); });
}

bool tableFull(bool leadingBlank) {
    if (objectTable().ObjCount < kMaxObjects) return false;
    session().ErrText = QLatin1String(leadingBlank ? " " : "") + QStringLiteral("Maximum number of objects defined-512");
    ErrLog();
    return true;
}

bool blank(const ObjectLine& l, int n) { return trimBlanks(l.field(n)).isEmpty(); }

void defaultSize(const ObjectLine& l, const char* w, const char* h) {
    if (blank(l, 3)) l.setField(3, QString::fromLatin1(w));
    if (blank(l, 4)) l.setField(4, QString::fromLatin1(h));
}

float lineLeft(const ObjectLine& l) { return singleOf(l.number(1)); }

float lineTop(const ObjectLine& l) { return singleOf(100 - l.number(2)); }

void placeControl(const ObjectLine& l, QObject* ctl) {
    setControlTop(ctl, lineTop(l));
    setControlLeft(ctl, lineLeft(l));
}

std::int16_t storedFontSize(double size) {
    const std::optional<std::int64_t> whole = checkedWhole(size);
    if (!whole || *whole < std::numeric_limits<std::int16_t>::min() || *whole > std::numeric_limits<std::int16_t>::max())
        throw RuntimeError("Overflow");
    if (*whole <= 0) throw RuntimeError("Invalid property value");
    return std::int16_t(*whole);
}

QFont editorFont() { return objectEditor().fontSample(); }

namespace {

void createButton(Creation& c) {
    ObjectLine& l = c.line();
    l.tolerant = true;
    const QString name = l.member;
    l.step([&] {
        defaultSize(l, "10", "5");
        if (blank(l, 5)) l.setField(5, name);
    });
    // A button cannot be without its control: a load that fails ends the line.
    c.load(ControlKind::Button);
    l.step([&] { setControlTop(c.ctl(), lineTop(l)); });
    l.step([&] { setControlLeft(c.ctl(), lineLeft(l)); });
    l.step([&] { setControlWidth(c.ctl(), l.strictNumber(3)); });
    l.step([&] { setControlHeight(c.ctl(), l.strictNumber(4)); });
    l.step([&] { setControlCaption(c.ctl(), l.field(5)); });
    l.step([&] { bringToFront(c.ctl()); });
    l.step([&] { setControlTip(c.ctl(), QString()); });
    // The size the button shows, which its record keeps: a size the button
    // refuses, or one no record could keep, leaves it the template's 8.25.
    double shownSize = 8.25;
    l.step([&] {
        if (l.field(6).isEmpty()) l.setField(6, QStringLiteral("8.25"));
        const double size = l.number(6);
        try {
            storedFontSize(size);
            setControlFontSize(c.ctl(), size);
            shownSize = size;
        } catch (const std::exception&) {
            setControlFontSize(c.ctl(), shownSize);
            throw;
        }
    });
    l.step([&] { setControlVisible(c.ctl(), true); });
    c.count();
    if (l.datp) {
        l.step([&] { setControlFontFace(c.ctl(), editorFont()); });
        l.step([&] {
            l.setField(6, numberText(editorFont().pointSizeF()));
            shownSize = editorFont().pointSizeF();
        });
    }
    ObjRec& r = c.record();
    l.step([&] { r.FontSize = storedFontSize(shownSize); });
    l.step([&] { c.recordGeometry(); });
    // A size that is no number, or one past single precision, left the
    // button the template's size: the record keeps the size it shows, or
    // the next layout would shrink the button to nothing and the plot would
    // be saved so.
    const auto recordSide = [&](float& side, int field, double (*shown)(QObject*)) {
        l.step([&] {
            try {
                side = singleOf(l.strictNumber(field));
            } catch (const std::exception&) {
                side = singleOf(shown(c.ctl()));
            }
        });
    };
    recordSide(r.Width, 3, controlWidth);
    recordSide(r.Height, 4, controlHeight);
    QObject* const ctl = c.ctl();
    c.finish();
    // Made last, it is the one Return clicks.
    l.step([&] { setDefaultButton(ctl); });
}

void createCheckBox(Creation& c) {
    ObjectLine& l = c.line();
    defaultSize(l, "15", "5");
    if (blank(l, 5)) l.setField(5, l.member);
    c.load(ControlKind::CheckBox);
    placeControl(l, c.ctl());
    setControlWidth(c.ctl(), l.number(3));
    setControlHeight(c.ctl(), l.number(4));
    setControlCaption(c.ctl(), l.field(5));
    bringToFront(c.ctl());
    setControlTip(c.ctl(), QString());
    setControlVisible(c.ctl(), true);
    // A saved grey box opens grey again.
    if (const QString state = trimBlanks(l.field(6)); state == QLatin1String("1") || state == QLatin1String("2"))
        setControlChecked(c.ctl(), state.toInt());
    if (!l.field(7).isEmpty()) setControlBackColor(c.ctl(), textColor(l.field(7)));
    // Palette grey on an object stands for the button face.
    if (controlBackColor(c.ctl()) == kPaletteGrey) setControlBackColor(c.ctl(), kButtonFaceColor);
    if (!l.field(8).isEmpty()) setControlTextColor(c.ctl(), textColor(l.field(8)));
    if (l.field(9).isEmpty()) l.setField(9, QStringLiteral("8"));
    setControlFontSize(c.ctl(), l.number(9));
    c.count();
    if (l.datp) {
        const QFont sample = editorFont();
        setControlFontSize(c.ctl(), sample.pointSizeF());
        setControlFontFace(c.ctl(), sample);
    }
    ObjRec& r = c.record();
    r.FontSize = storedFontSize(l.number(9));
    c.recordGeometry();
    r.Width = float(l.number(3));
    r.Height = float(l.number(4));
    r.Value = controlCheckValue(c.ctl());
    c.finish();
}

// Lists and drop-down lists: the font size in field 5, items from field 6 on.
void createList(Creation& c, bool dropDown) {
    ObjectLine& l = c.line();
    defaultSize(l, "15", dropDown ? "7" : "20");
    c.load(dropDown ? ControlKind::DropDown : ControlKind::List);
    if (dropDown) setControlVisible(c.ctl(), true);
    placeControl(l, c.ctl());
    setControlWidth(c.ctl(), l.number(3));
    if (!dropDown) {
        setControlHeight(c.ctl(), l.number(4) + 1);
        setControlVisible(c.ctl(), true);
    }
    bringToFront(c.ctl());
    setControlTip(c.ctl(), QString());
    if (l.field(5).isEmpty()) l.setField(5, QStringLiteral("8"));
    setControlFontSize(c.ctl(), l.number(5));
    QStringList items;
    for (int n = 6; n <= 50; ++n)
        if (!l.field(n).isEmpty()) items << l.field(n);
    replaceItems(c.ctl(), c.record().ItemsOrigin, items);
    c.count();
    // The last item shows, chosen as the user would choose it. The box took
    // its first item as shown by itself; with that item also the last, the
    // choice would change nothing and be no choice at all.
    if (dropDown && controlItemCount(c.ctl()) > 0) {
        selectControlItem(c.ctl(), -1);
        selectControlItem(c.ctl(), controlItemCount(c.ctl()) - 1);
    }
    if (l.datp) {
        const QFont sample = editorFont();
        setControlFontSize(c.ctl(), sample.pointSizeF());
        setControlFontFace(c.ctl(), sample);
        l.setField(5, numberText(sample.pointSizeF()));
    }
    ObjRec& r = c.record();
    r.FontSize = storedFontSize(l.number(5));
    c.recordGeometry();
    r.Width = float(l.number(3));
    // A drop-down's control never takes h, so only here does a height past
    // single precision meet a check: it fails as an overflow.
    r.Height = singleOf(dropDown ? l.number(4) : l.number(4) + 1);
    r.takeItem(controlText(c.ctl()));
    c.finish();
}

} // namespace

void registerInputKinds() {
    registerObjectKind(QStringLiteral("OBUTTON"), createButton);
    registerObjectKind(QStringLiteral("OCHECK"), createCheckBox);
    registerObjectKind(QStringLiteral("OLIST"), [](Creation& c) { createList(c, false); });
    registerObjectKind(QStringLiteral("ODROP"), [](Creation& c) { createList(c, true); });
}

namespace {
QHash<QString, KindCreation>& kinds() {
    static QHash<QString, KindCreation> table;
    return table;
}

// Every family's registration, once, before the first creation.
void registerKinds() {
    static const bool once = [] {
        registerInputKinds();
        // Text, slider and bar, meter and gauge, picture kinds.
        registerTextKinds();
        registerSliderBarKinds();
        registerMeterKinds();
        registerImageKinds();
        registerSmallPlotKinds();
        return true;
    }();
    (void)once;
}
} // namespace

void registerObjectKind(const QString& keyword, KindCreation create) { kinds().insert(keyword, std::move(create)); }

bool isObjectKind(const QString& keyword) {
    registerKinds();
    return kinds().contains(keyword);
}

bool createObject(const QString& keyword, ObjectLine& line) {
    registerKinds();
    const auto kind = kinds().constFind(keyword);
    if (kind == kinds().constEnd()) return false;
    if (tableFull(keyword == QLatin1String("OHBAR"))) return true;
    Creation c(line, keyword);
    (*kind)(c);
    return true;
}

