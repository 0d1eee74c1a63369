// Palette drops and object moves on the object area. The palette is one
// table: each row gives the creation text's type part, name prefix and tail,
// and the "!POBJ" lines that follow a creation. In a tail, %T stands for the
// sample's Tag and %n for the new object's number.
#include "objects/ObjectDrops.h"
#include "shared/Steps.h"
#include "core/ErrorLog.h"
#include "core/ObjectTable.h"
#include "links/Pump.h"
#include "objects/ObjectEditorService.h"
#include "objects/PlotObj.h"
#include "objects/PlugInCreation.h"
#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/ObjectDrag.h"
#include "objects_runtime/PlugInControls.h"
#include "platform/Prompts.h"
#include "state/Session.h"
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QWidget>
#include <cmath>
#include <functional>

namespace {

struct PaletteRow {
    const char* key;      // the sample, or its control array
    const char* type;     // type part with its "."
    const char* prefix;   // name prefix
    const char* tail;     // after x, ",", y
    const char* follow1;  // member texts of the follow-up lines, in queuing order
    const char* follow2;
    Flag SkipER;
    bool datp;            // the creation takes the editor's font sample
};

constexpr char kPlugInFiles[] = "lstControlFiles";

// Image buttons of the program's own kind and of the plug-in kind.
#define B_TAIL(size) size "%T0.gif,0,dev\\%T1.gif"
#define C_TAIL(size, mode) size "%T0.gif,dev\\%T" mode
#define D_TAIL(pictures) ",8,5,obj%n,0," pictures

const PaletteRow kPalette[] = {
    // Built-in kinds.
    {"oText", "oText.", "txt_", ",10,5", nullptr, nullptr, kFalse, true},
    {"oPLOT", "oPlot.", "plt_", "", nullptr, nullptr, kFalse, true},
    {"objBanner", "oBanner.", "bnr_", "", nullptr, nullptr, kFalse, true},
    {"objoSText", "oSText.", "stxt_", "", nullptr, nullptr, kFalse, true},
    {"oDrop", "odrop.", "drp_", "", nullptr, nullptr, kFalse, true},
    {"oList", "olist.", "lst_", "", nullptr, nullptr, kFalse, true},
    {"oLabel", "oLabel.", "lbl_", "", nullptr, nullptr, kFalse, true},
    {"oVSlider", "oVSlider.", "sld_", "", nullptr, nullptr, kFalse, false},
    {"oHSlider", "oHSlider.", "sld_", "", nullptr, nullptr, kFalse, false},
    {"oHBar", "oHBar.", "bar_", "", nullptr, nullptr, kFalse, false},
    {"oVBar", "oVBar.", "bar_", "", nullptr, nullptr, kFalse, false},
    {"oButton", "oButton.", "btn_", "", nullptr, nullptr, kFalse, true},
    {"oCheck", "oCheck.", "chk_", "", nullptr, nullptr, kFalse, true},
    {"oImage", "oImage.", "img_", "", nullptr, nullptr, kFalse, false},
    // Built-in image buttons and images; their lines reach the queue as written.
    {"oIBhs", "oImgBut.", "vsw_", B_TAIL(",2.5,5,dev\\"), ".C='Play click sound(ER)~IWAV sw_slide2.wav", nullptr, kTrue, false},
    {"oIBled", "oImgBut.", "led_", B_TAIL(",3,3,dev\\"), nullptr, nullptr, kTrue, false},
    {"oIBvs", "oImgBut.", "hsw_", B_TAIL(",3.5,4,dev\\"), ".C='Play click sound(ER)~IWAV sw_slide2.wav", nullptr, kTrue, false},
    {"oIBvt", "oImgBut.", "tsw_", B_TAIL(",3.5,7,dev\\"), ".C='Play click sound(ER)~IWAV sw_toggle2.wav", nullptr, kTrue, false},
    {"oIBr", "oImgBut.", "rsw_", B_TAIL(",3,7,dev\\"), ".C='Play click sound(ER)~IWAV sw_tock2.wav", nullptr, kTrue, false},
    {"oIBpb", "oImgBut.", "pb_", B_TAIL(",3,5.5,dev\\"), ".C='Play click sound(ER)~IWAV sw_tick2.wav", nullptr, kTrue, false},
    {"oIHbar", "oImage.", "lbar_", B_TAIL(",10,4,dev\\"), nullptr, nullptr, kTrue, false},
    {"oIvbar", "oImage.", "lbar_", B_TAIL(",2.5,12,dev\\"), nullptr, nullptr, kTrue, false},
    {"oI7seg", "oImage.", "7seg_", ",4,6,\\%T0.jpg,0,dev\\%T1.gif", nullptr, nullptr, kTrue, false},
    // Plug-in image buttons with the sample's pictures.
    {"oIB2vs", "dv_ImgBtn_obj.", "vsw_", C_TAIL(",2.5,5, ,0,dev\\", "1.gif,ON-OFF"), ".SOUND=sw_slide2.wav", nullptr, kFalse, false},
    {"oIB2led", "dv_ImgBtn_obj.", "led_", C_TAIL(",2.5,3, ,0,dev\\", "1.gif,ON-OFF"), nullptr, nullptr, kFalse, false},
    {"oIB2pb", "dv_ImgBtn_obj.", "pb_", C_TAIL(",9,7,obj%n,0,dev\\", "1.gif,ON-OFF"), ".SOUND=sw_tock.wav", nullptr, kFalse, false},
    {"oIB2pbm", "dv_ImgBtn_obj.", "pbm_", C_TAIL(",9,7,obj%n,0,dev\\", "1.gif,MOMENTARY"), ".SOUND=sw_tick3.wav", nullptr, kFalse, false},
    {"oIB2hs", "dv_ImgBtn_obj.", "hsw_", C_TAIL(",3.5,4, ,0,dev\\", "1.gif,ON-OFF"), ".SOUND=sw_slide2.wav", nullptr, kFalse, false},
    {"oIB2rm", "dv_ImgBtn_obj.", "rswm_", C_TAIL(",3,7, ,0,dev\\", "1.gif,MOMENTARY"), ".SOUND=sw_tock2.wav", nullptr, kFalse, false},
    // Plug-in image buttons with fixed pictures.
    {"oIB2maroonMom", "dv_ImgBtn_obj.", "ibutm_", D_TAIL("buttons\\maroon_up.jpg,buttons\\maroon_dn.jpg,Momentary"), nullptr, nullptr, kFalse, false},
    {"oIB2bluegrayMom", "dv_ImgBtn_obj.", "ibutm_", D_TAIL("buttons\\blue-gray_up.jpg,buttons\\blue-gray_dn.jpg,Momentary"), nullptr, nullptr, kFalse, false},
    {"oIB2WhiteMom", "dv_ImgBtn_obj.", "ibutm_", D_TAIL("buttons\\white_up.jpg,buttons\\white_dn.jpg,Momentary"), ".Font Color=4", nullptr, kFalse, false},
    {"oIB2TealMom", "dv_ImgBtn_obj.", "ibutm_", D_TAIL("buttons\\teal_up.jpg,buttons\\teal_dn.jpg,Momentary"), nullptr, nullptr, kFalse, false},
    {"oIB2BlueMom", "dv_ImgBtn_obj.", "ibutm_", D_TAIL("buttons\\blue_up.jpg,buttons\\blue_dn.jpg,Momentary"), nullptr, nullptr, kFalse, false},
    {"oIB2GoldMom", "dv_ImgBtn_obj.", "ibutm_", D_TAIL("buttons\\gold_up.jpg,buttons\\gold_dn.jpg,Momentary"), nullptr, nullptr, kFalse, false},
    {"oIB2BlankMom", "dv_ImgBtn_obj.", "ibutm_", ",,,obj%n,,,,Momentary", nullptr, nullptr, kFalse, false},
    {"oIB2Lt_blueMom", "dv_ImgBtn_obj.", "ibutm_", D_TAIL("buttons\\lt_blue_up.jpg,buttons\\lt_blue_dn.jpg,Momentary"), nullptr, nullptr, kFalse, false},
    {"oIB2maroonOF", "dv_ImgBtn_obj.", "ibut_", D_TAIL("buttons\\maroon_up_wht_ind.jpg,buttons\\maroon_up_grn_ind.jpg,On-Off"), ".SOUND=sw_toggle2", nullptr, kFalse, false},
    {"oIB2bluegrayOF", "dv_ImgBtn_obj.", "ibut_", D_TAIL("buttons\\blue-gray_red_ind.jpg,buttons\\blue-gray_green_ind.jpg,On-Off"), ".SOUND=sw_toggle2", nullptr, kFalse, false},
    {"oIB2whiteOF", "dv_ImgBtn_obj.", "ibut_", D_TAIL("buttons\\wht_up_red_ind.jpg,buttons\\wht_up_grn_ind.jpg,On-Off"), ".SOUND=sw_toggle2", ".Font Color=4", kFalse, false},
    {"oIB2TealOF", "dv_ImgBtn_obj.", "ibut_", D_TAIL("buttons\\teal_up_red_ind.jpg,buttons\\teal_up_wht_ind.jpg,MOn-Off"), ".SOUND=sw_toggle2", nullptr, kFalse, false},
    {"oIB2blueOF", "dv_ImgBtn_obj.", "ibut_", D_TAIL("buttons\\blue_up_red_ind.jpg,buttons\\blue_up_grn_ind.jpg,On-Off"), ".SOUND=sw_toggle2", nullptr, kFalse, false},
    {"oIB2GoldOF", "dv_ImgBtn_obj.", "ibut_", D_TAIL("buttons\\gold_up_red_ind.jpg,buttons\\gold_up_grn_ind.jpg,On-Off"), ".SOUND=sw_toggle2", nullptr, kFalse, false},
    {"oIB2BlankOF", "dv_ImgBtn_obj.", "ibut_", ",,,obj%n,,,,On-Off", ".SOUND=sw_toggle2", nullptr, kFalse, false},
    {"oIB2lt_blueOF", "dv_ImgBtn_obj.", "ibut_", D_TAIL("buttons\\lt_blue_up_red_ind.jpg,buttons\\lt_blue_up_wht_ind.jpg,On-Off"), ".SOUND=sw_toggle2", nullptr, kFalse, false},
    // Other plug-in kinds; the plug-in file list names its kind by the file.
    {"picGaugeHoriz", "dv_Gauge_horiz_OBJ.", "gau_", "", nullptr, nullptr, kFalse, false},
    {"picGaugeVert", "Gauge_Vert_OBJ.", "gau_", "", nullptr, nullptr, kFalse, false},
    {"picMeter2", "dv_Meter_OBJ.", "met_", "", nullptr, nullptr, kFalse, false},
    {"picMeter_circ", "dv_Meter_circ_OBJ.", "met_", "", nullptr, nullptr, kFalse, false},
    {"oJS", "Joy_Stick_OBJ.", "js_", ",20,22", nullptr, nullptr, kFalse, false},
    {kPlugInFiles, "%T_OBJ.", "Obj", "", nullptr, nullptr, kFalse, false},
};

#undef B_TAIL
#undef C_TAIL
#undef D_TAIL

const PaletteRow* findRow(const QString& key) {
    for (const PaletteRow& row : kPalette)
        if (key == QLatin1String(row.key)) return &row;
    return nullptr;
}

// One pass, so that a Tag holding "%n" stays as it is.
QString expand(const char* pattern, const QString& tag, const QString& n) {
    const QString text = QString::fromLatin1(pattern);
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 1 < text.size() && (text[i + 1] == u'T' || text[i + 1] == u'n')) {
            out += text[i + 1] == u'T' ? tag : n;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A name another object bears is never given again: lines meant for the new
// object would act on both.
int freeNumber(const QString& prefix) {
    int n = objectTable().objNumber + 1;
    while (!selectObjects(prefix + QString::number(n), false).empty()) ++n;
    return n;
}

// A file of the plug-in list names a kind, never a path or a second line:
// only a plain name goes into the creation text.
bool plainFileName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    return plain.match(name).hasMatch();
}

CreationCall& creationCall() {
    static CreationCall call;
    return call;
}

// The control a palette picture stands for, when that is a plug-in kind no
// plug-in of the program's folder declares: its name as the palette writes
// it. Empty when the picture makes a built-in kind or its plug-in is there.
// The plug-in list only lists what is there.
QString missingPlugIn(const PaletteRow& row) {
    QString control = QString::fromLatin1(row.type);
    if (QLatin1String(row.key) == QLatin1String(kPlugInFiles) || !isPlugInLine(control)) return {};
    control.chop(1); // its "."
    control.remove(QStringLiteral("_OBJ"), Qt::CaseInsensitive);
    return plugInKeywords().contains(control.toUpper()) ? QString() : control;
}

// Said once the drag has ended: a box shown inside the drop would wait under
// the drag, which still holds the mouse.
void tellNotInstalled(const QString& control) {
    const QString text = QStringLiteral("This picture stands for the plug-in control \"") + control +
                         QStringLiteral("\", which is not installed, so nothing was placed.\n"
                                        "Plug-in controls are loaded from the folder:\n") +
                         QDir::toNativeSeparators(plugInFolder());
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [text] { prompts().msgBox(text, Prompts::OkOnly + Prompts::Exclamation, QCoreApplication::applicationName()); },
        Qt::QueuedConnection);
}

void createFromPalette(const PaletteRow& row, QString tag, float X, float Y) {
    ObjectTableState& t = objectTable();
    if (const QString missing = missingPlugIn(row); !missing.isEmpty()) {
        tellNotInstalled(missing);
        return;
    }
    if (QLatin1String(row.key) == QLatin1String(kPlugInFiles)) {
        tag.remove(QStringLiteral(".ocx"));
        if (!plainFileName(tag)) {
            session().ErrText = QStringLiteral("Plug-in file name not usable: ") + tag;
            ErrLog();
            return;
        }
    }
    const QString prefix = QString::fromLatin1(row.prefix);
    const QString n = QString::number(freeNumber(prefix));
    const int x = int(std::floor(X));
    const int y = 100 - int(std::floor(Y));
    const QString text = expand(row.type, tag, n) + prefix + n + u'=' + QString::number(x) + u',' +
                         QString::number(y) + expand(row.tail, tag, n);
    const int before = t.ObjCount;
    tryStep([&] {
        if (creationCall()) creationCall()(text, row.datp);
        else PlotObj(text, row.datp);
    });
    // A refused creation's lines would name no object, or an older one.
    if (t.ObjCount > before) {
        for (const char* member : {row.follow1, row.follow2})
            if (member)
                tryStep([&] {
                    session().addRaw(QStringLiteral("!POBJ ") + prefix + n + QString::fromLatin1(member), row.SkipER);
                });
    }
    t.ObjIndex = t.ObjCount;
    // The interpreter, when at work, starts the pump itself when it ends.
    if (!interpreterBusy()) pump().Timer3.start();
    tryStep([] { objectEditor().Load_object(0); });
    tryStep([] { objectEditor().focusNameBox(); });
}

// Only a control that a record holds is moved, to whole percent.
void moveObject(quintptr identity, float X, float Y) {
    ObjectTableState& t = objectTable();
    const int top = int(std::floor(Y));
    const int left = int(std::floor(X));
    bool moved = false;
    for (int i = 1; i <= t.ObjCount; ++i) {
        ObjRec& r = objectAt(i);
        if (!r.Ctl || controlIdentity(r.Ctl) != identity) continue;
        if (!moved) {
            tryStep([&] { setControlTop(r.Ctl, top); });
            tryStep([&] { setControlLeft(r.Ctl, left); });
            moved = true;
        }
        r.Top = float(top);
        r.Left = float(left);
        t.ObjIndex = i;
    }
    tryStep([] { objectEditor().Load_object(0); });
}

bool carriesOurFormat(const QMimeData* data) {
    return data && (data->hasFormat(QString::fromLatin1(kPaletteItemFormat)) ||
                    data->hasFormat(QString::fromLatin1(kObjectFormat)));
}

bool overObject(QWidget* area, const QPoint& at) {
    QWidget* w = area->childAt(at);
    while (w && w->parentWidget() != area) w = w->parentWidget();
    if (!w) return false;
    const ObjectTableState& t = objectTable();
    for (int i = 1; i <= t.ObjCount; ++i)
        if (controlWidget(t.ObjTable[std::size_t(i)].Ctl) == w) return true;
    return false;
}

// The area's drop target: drags from the program's own windows (a source
// set) with its own formats; everything else is refused at entry.
class AreaDrops : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* area = qobject_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* e = static_cast<QDropEvent*>(event);
            if (e->source() && carriesOurFormat(e->mimeData())) e->acceptProposedAction();
            else e->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            const QPoint at = e->position().toPoint();
            if (!area || !e->source() || !carriesOurFormat(e->mimeData()) || overObject(area, at)) {
                e->ignore();
                return true;
            }
            const float X = area->width() > 0 ? float(e->position().x() * 100.0 / area->width()) : 0.0f;
            const float Y = area->height() > 0 ? float(e->position().y() * 100.0 / area->height()) : 0.0f;
            e->acceptProposedAction();
            PicBack_DragDrop(*e->mimeData(), X, Y);
            return true;
        }
        default:
            return false;
        }
    }
};

} // namespace

void PicBack_DragDrop(const QMimeData& data, float X, float Y) {
    tryStep([] { objectEditor().clearAutoSet(); });
    QString key, tag;
    quintptr identity = 0;
    if (readPaletteItem(data, key, tag)) {
        if (const PaletteRow* row = findRow(key)) createFromPalette(*row, tag, X, Y);
    } else if (readObjectIdentity(data, identity)) {
        moveObject(identity, X, Y);
    }
}

void setCreationCall(CreationCall call) { creationCall() = std::move(call); }

bool isPaletteKey(const QString& key) { return findRow(key) != nullptr; }

void installObjectDrops(QWidget* area) {
    if (!area) return;
    static AreaDrops* drops = nullptr;
    if (!drops) drops = new AreaDrops;
    area->setAcceptDrops(true);
    area->installEventFilter(drops);
    installObjectDragStart();
}
