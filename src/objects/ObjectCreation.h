#pragma once
// The steps every object creation shares. Each family of kinds lives in a
// file of its own and registers its type keywords with registerObjectKind.
#include "core/ObjectTable.h"
#include "objects/PlotObj.h"
#include "objects_runtime/ObjectControls.h"
#include "shared/Colors.h"
#include <QFont>
#include <QPointer>
#include <QString>
#include <functional>

constexpr ColorValue kPaletteGrey = 0xC0C0C0; // palette colour 7

// The control and record of a creation under way. Until it is done, the
// control is removed again and an entry already counted is taken back.
class Creation {
public:
    Creation(ObjectLine& line, const QString& keyword) : line_(line), keyword_(keyword) {}
    ~Creation();
    Creation(const Creation&) = delete;
    Creation& operator=(const Creation&) = delete;

    ObjectLine& line() { return line_; }
    QObject* ctl() const { return ctl_; }
    ObjRec& record() { return entry_ > 0 ? objectAt(entry_) : pending_; }

    void load(ControlKind kind) { ctl_ = loadControl(kind); }
    // A control made elsewhere (a drawing page) becomes the creation's.
    void adopt(QObject* ctl) { ctl_ = ctl; }

    // The entry is counted and takes the control and the name.
    void count();
    // The record's place from x, y, w, h; the control's the same way.
    void recordGeometry();
    // The common last steps: type, drag mode, current object, selector.
    void finish();

private:
    ObjectLine& line_;
    QString keyword_;
    QPointer<QObject> ctl_;
    ObjRec pending_;
    int entry_ = 0;
    bool done_ = false;
};

// True (and reported) when the table holds its 512 entries. The horizontal
// bar's report begins with a blank.
bool tableFull(bool leadingBlank = false);
bool blank(const ObjectLine& l, int n);
// Fields 3 and 4 take these when left empty.
void defaultSize(const ObjectLine& l, const char* w, const char* h);
// The place x, y of a line as the record keeps it, top from the top; a place
// beyond single precision fails as an overflow, so that no object is kept
// (and saved) at an endless place.
float lineLeft(const ObjectLine& l);
float lineTop(const ObjectLine& l);
void placeControl(const ObjectLine& l, QObject* ctl);
// A font size as the record keeps it: whole, halves to even; one beyond a
// 16-bit whole number fails as an overflow instead of wrapping round, and one
// that comes to 0 or less fails as the control would fail it, so that no
// record holds a size the layout or a reopened plot file cannot set again.
std::int16_t storedFontSize(double size);
// The editor's font sample: its face always, its size where the kind takes it.
QFont editorFont();

// A family's creation for one type keyword. createObject runs the table-full
// check and hands over a Creation named after the keyword.
using KindCreation = std::function<void(Creation&)>;
void registerObjectKind(const QString& keyword, KindCreation create);

// Each family's registration, called once before the first creation
// (ObjectCreation.cpp, registerKinds). A new family adds its call there.
void registerInputKinds();
// Text boxes, static texts, labels and banners (TextObjects.cpp).
void registerTextKinds();
// Sliders and bars (SliderBarObjects.cpp).
void registerSliderBarKinds();
// Meters and gauges (MeterObjects.cpp).
void registerMeterKinds();
// Images and image buttons (ImageObjects.cpp).
void registerImageKinds();

// Small plots ("OPLOT"), src/objects/SmallPlotObjects.cpp.
void registerSmallPlotKinds();
