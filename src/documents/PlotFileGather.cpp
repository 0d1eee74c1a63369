#include "documents/PlotFileGather.h"
#include "documents/OriginWriter.h"
#include "documents/PlotFileText.h"
#include "core/Globals.h"
#include "core/ObjectTable.h"
#include "core/PlotState.h"
#include "objects_runtime/ControlReadBack.h"
#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/POCXControl.h"
#include "plot/Page.h"
#include "shared/Colors.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QTimer>

namespace {
// A value as the save writes it: a number is the program's own formatting,
// a text keeps the origin of the work that wrote it.
KeptText savedValue(const Tagged<Value>& store) {
    const auto [value, origin] = store.withOrigin();
    if (value.kind() == Value::Kind::Number) return OriginText::programMade(plainText(value));
    return {plainText(value), origin};
}

ObjectBlockObject objectOf(const ObjRec& r) {
    ObjectBlockObject o;
    // The lines that build the object again carry its name, its shown text
    // and, for a list, its items: the object's texts are the weakest of
    // their origins and that of the work that made or changed it.
    o.origin = r.TextOrigin;
    for (const OriginRef& origin : {r.Name.origin(), OriginRef(r.ItemsOrigin), shownControlText(r.Ctl.data()).origin})
        o.origin = weakerOrigin(o.origin, origin);
    o.Name = r.Name.withOrigin().value;
    o.OType = r.OType;
    o.Left = r.Left;
    o.Top = r.Top;
    o.Width = r.Width;
    o.Height = r.Height;
    o.Value = savedValue(r.Value);
    o.FontSize = r.FontSize;
    o.Lim1 = r.Lim1;
    o.Lim2 = r.Lim2;
    o.Lim3 = r.Lim3;
    o.Lim4 = r.Lim4;
    o.Extra = r.Extra;
    o.ImagePath = r.ImagePath;
    o.Parm2 = r.Parm2;
    o.Parm3 = r.Parm3;
    o.Parm5 = r.Parm5;
    o.Parm6 = r.Parm6;
    o.UpdateText = r.UpdateText;
    o.Code = r.Code;
    const ControlReading c = readControl(r.Ctl.data());
    o.Caption = c.caption;
    o.Text = c.caption;
    o.ControlValue = c.value;
    o.Min = c.minimum;
    o.Max = c.maximum;
    o.BackColor = c.backColor;
    o.ForeColor = c.foreColor;
    // A banner prints in its page's own colour, not its view's.
    if (const auto* page = qobject_cast<const Page*>(r.Ctl.data())) o.ForeColor = fromQColor(page->ForeColor());
    o.BorderStyle = c.borderStyle;
    o.FontName = c.fontName;
    o.FontBold = c.bold;
    o.FontItalic = c.italic;
    o.Items = c.items;
    o.ToolTip = c.toolTip;
    o.Visible = c.visible;
    // A plug-in says itself what its creation line carries, which properties
    // are written with it and what data it keeps in a plot file.
    if (POCXControl* plugIn = plugInOf(r.Ctl.data())) {
        o.InitString = plugIn->getInitString();
        const int last = plugIn->GetControlPropNumber();
        for (int n = 0; n <= last; ++n) {
            if (plugIn->GetControlPropInit(std::int16_t(n)) != -1) continue;
            const QString name = plugIn->GetControlPropName(std::int16_t(n));
            o.Properties.append({name, plugIn->getcontrolprop(name)});
        }
        o.SaveData = plugIn->GetSaveData(); // written only into plot files
    }
    return o;
}

// A channel is drawn in the colour of its colour box, which "!COLR" and
// "!DISP" also set for channel 0 and which keeps its colour when it refuses
// one: that colour is saved, whatever the channel's kept colour says.
ColorValue channelColour(std::size_t n) { return ColorValue((*settings().PicColorAnalog[n])()); }
} // namespace

ObjectBlockInput gatherObjectBlock(bool savingPlot) {
    const Globals& g = G();
    const Session& s = session();
    ObjectBlockInput in;
    in.savingPlot = savingPlot;
    in.PPerX = s.PPerX;
    in.PPerY = s.PPerY;
    in.backImage = g.backImage.text();
    // Without a window the area stands at the window's own grey.
    if (objectArea()) {
        // The area shows the button face as this desktop draws it; it is
        // saved as the button face itself, so it follows the desktop's colours.
        in.areaColour = withButtonFace(ColorValue(engineView().objectAreaColor()));
    }
    in.areaCodes[0] = g.oBackCode;
    in.areaCodes[1] = g.oAnalogCode;
    in.areaCodes[2] = g.oDigitalCode;
    in.areaCodes[3] = g.oMessageCode;
    in.areaCodes[4] = g.oDblClickCode;
    in.areaCodes[5] = g.oResetCode;
    for (int k = 0; k < 2; ++k) {
        in.timerCode[k] = g.PTimerTag[std::size_t(k)];
        if (g.PTimer[std::size_t(k)]) in.timerInterval[k] = g.PTimer[std::size_t(k)]->interval();
    }
    const ObjectTableState& t = objectTable();
    for (int i = 1; i <= t.ObjCount; ++i) in.objects << objectOf(t.ObjTable[std::size_t(i)]);
    return in;
}

ConfigBlockInput gatherConfigBlock(bool savingPlot) {
    const Settings& st = settings();
    const Session& s = session();
    const Globals& g = G();
    const PlotState& p = Plot();
    ConfigBlockInput in;
    in.savingPlot = savingPlot;

    // Options group.
    in.serial = !st.optTCP();
    in.com = withText(st.cboCom.text(), st.cboCom().trimmed());
    in.baud = !st.cboBaudText().isEmpty() ? st.cboBaudText.text()
                                          : OriginText::programMade(Settings::baudRates().value(st.cboBaud()));
    in.bits = OriginText::programMade(Settings::dataBits().value(st.cboBits()));
    in.parity = OriginText::programMade(Settings::parities().value(st.cboParity()));
    in.stopBits = OriginText::programMade(Settings::stopBits().value(st.cboStopBits()));
    in.queueSize = st.txtBuffer.text();
    in.dtr = st.chkDTR();
    in.rts = st.chkRts();
    in.rtsOn = st.chkRTS_ON();
    in.host = st.txtIP.text();
    in.port = st.txtPort.text();
    in.microEcho = st.chkMicroEcho();
    in.title = p.plotTitle.text();
    in.uiLock = g.UILock != kFalse;
    in.form = st.mnuForm();
    in.printSizePct = s.printSizePct;
    in.multiPrint = st.mnuMultiPrint();
    in.useA = st.mnuUseA();
    in.useMsgs = st.mnuUseMsgs();
    in.specialParse = st.mnuSpecialParse();
    // "!PCHR" sets the delimiter and its box together: the box keeps whose
    // it is.
    in.parseChar = {g.ParseChar, st.txtParseChar.origin()};
    in.errTrap = st.mnuErrT();
    if (s.tmrMac) in.macInterval = s.tmrMac->interval();
    in.timeStamp = st.mnuTimeStamp();
    in.msgFile = st.txtMsgFileName.text();
    in.datFile = st.txtDatFileName.text();
    in.autoSaveName = st.txtAuotSaveTitle.text();
    in.autoSnapName = st.txtAutoSnap.text();
    in.jpegQ = st.txtJPEGQ.text();
    in.appendDT = st.chkAppendDT();
    in.saveDat = st.mnuSavDat();
    in.saveMsgs = st.mnuSaveMsgs();
    in.autoSave = st.mnuAutoSave();
    in.autoSnap = st.mnuAutoSnap();
    in.autoPrint = st.mnuAutoPrint();
    in.autoTime = st.mnuAutoTime();
    in.autoPoints = st.mnuAutoPoints();
    in.useBinary = st.mnuUseBinary();
    in.lenBinary = s.lenBinary;
    in.useChecksum = st.mnuUseChecksum();

    // Plot group.
    in.AMin = p.AMin;
    in.AMax = p.AMax;
    in.TMin = p.TMin;
    in.TMax = p.TMax;
    in.TDiv = p.TDiv;
    in.AMul = p.AMul;
    in.Tunits = p.Tunits.text();
    in.savedXLabel = p.savedXLabel.text();
    in.Aunits = p.Aunits.text();
    in.tMinSet = p.tMinSet != kFalse;
    in.MaxPoints = p.MaxPoints;
    in.resetStop = st.mnuResetStop();
    in.maxTimeReset = st.mnuMaxTimeReset();
    in.resetPntsMax = st.mnuResetPntsMax();
    in.squareDig = st.mnuSquareDig();
    in.analogMask = s.analogMask.text();
    in.clearMinMaxOnReset = st.chkRstMMClear();
    in.shiftLeft = st.mnuShiftLeftMax();
    in.flush = st.mnuCircBuffer();
    in.flushPct = s.flushPct;
    in.autoShiftPct = s.autoShiftPct;
    in.manualShiftPct = s.manualShiftPct;
    in.realTime = p.realTime;
    in.TLines = int(p.TLines.toWhole());
    // The logarithmic grid counts its own lines, one a decade; the count
    // set for the linear scale waits in its box until the scale returns.
    in.ALines = int(roundHalfEven(p.logY ? textValue(st.txtALines()) : p.ALines.toNumber()));
    in.logY = p.logY;
    in.plotMode = p.plotMode;
    in.rightGap = st.mnuRGAP();
    in.topGap = st.mnuTGAP();
    in.BIMG = p.BIMG.text();
    const ObjectTableState& t = objectTable();
    for (int i = 1; i <= t.ObjCount; ++i)
        if (t.ObjTable[std::size_t(i)].Name.withOrigin().value.compare(QLatin1String("drpComm"), Qt::CaseInsensitive) == 0)
            in.drpCommExists = true;

    // Display line.
    in.showDigital = p.displayDigital;
    in.showGrid = p.displayGrid;
    in.showAnalog = p.displayAnalog;
    in.showScales = p.displayScales;
    in.showDrawing = p.displayDrawing;
    in.digitalColour = ColorValue(st.PicColorDigital());
    in.gridColour = ColorValue(st.picColorGrid());
    in.analogColour = channelColour(0);
    in.textColour = ColorValue(st.picColorText());
    in.backColour = ColorValue(st.PicColorBack());

    // Tables.
    for (std::size_t n = 0; n < 100; ++n) {
        in.DataLabel[n] = g.DataLabel[n].text();
        in.DataVal[n] = savedValue(g.DataVal[n]);
        in.ChanSpan[n] = g.chan.ChanSpan[n];
        in.ChanOffset[n] = g.chan.ChanOffset[n];
    }
    in.AnalogWidth = p.AnalogWidth;
    for (std::size_t n = 0; n < 10; ++n) {
        in.ChanColor[n] = channelColour(n);
        in.showChannel[n] = p.showChannel[n];
    }
    return in;
}
