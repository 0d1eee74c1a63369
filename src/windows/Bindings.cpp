/*
 * Ties each window's controls to fields of the one settings object that settings() returns, with
 * one overload per window type. Every binding goes through the local bind helper, which skips a
 * null control, so a window built without a given control leaves that field unbound. Several
 * fields are bound to more than one control, such as a menu item and its tool-bar button, or a
 * main-window menu item and a check box in the options window, so the same field appears in
 * several places. The options overload calls followSettings only after all of its bindings are
 * made.
 */
#include "windows/Bindings.h"
#include "links/SerialLink.h"
#include "windows/frmMain.h"
#include "windows/SettingBinding.h"
#include "windows/frmLog.h"
#include "windows/frmOptions.h"
#include "windows/frmValues.h"
#include "object_editor/frmObjSet.h"
#include "macro_builder/frmMacro.h"
#include <QAction>

namespace {
// A control that this build of a window does not have is simply not bound.
template <typename Control, typename Field>
void bind(Control* c, Field& f) {
    // The template passes the control and field to whichever bindSetting matches their two types,
    // so one call form serves check items, boxes and colour boxes alike.
    if (c) bindSetting(c, f);
}

// A menu item the window keeps no member for.
QAction* item(frmMain& m, const char* name) { return m.findChild<QAction*>(QString::fromLatin1(name)); }
} // namespace

void bindToSettings(frmMain& m) {
    Settings& s = settings();
    bind(m.mnuPlotData, s.mnuPlotData);
    // The tool-bar button is bound to the same field as its menu item, so both controls show one
    // setting.
    bind(m.tbPlot, s.mnuPlotData);
    bind(m.mnuTimeStamp, s.mnuTimeStamp);
    bind(m.tbTimeStamp, s.mnuTimeStamp);
    bind(m.mnuSavDat, s.mnuSavDat);
    bind(m.mnuSaveMsgs, s.mnuSaveMsgs);
    bind(m.mnuReqApp, s.mnuReqApp);
    bind(m.mnuSpecialParse, s.mnuSpecialParse);
    bind(m.mnuUseBinary, s.mnuUseBinary);
    bind(m.mnuUseChecksum, s.mnuUseChecksum);
    bind(m.mnuErrT, s.mnuErrT);
    bind(m.mnuUseStartup, s.mnuUseStartup);
    bind(m.mnuShowMenu, s.mnuShowMenu);
    bind(m.mnuGrid, s.mnuGrid);
    bind(m.mnuAnalog, s.mnuAnalog);
    bind(m.mnuValues, s.mnuValues);
    bind(m.mnuDigital, s.mnuDigital);
    bind(m.mnuDrawing, s.mnuDrawing);
    bind(m.mnuSquareDig, s.mnuSquareDig);
    bind(m.mnuMaxTimeReset, s.mnuMaxTimeReset);
    bind(m.mnuResetPntsMax, s.mnuResetPntsMax);
    bind(m.mnuResetStop, s.mnuResetStop);
    // Both tool-bar buttons here also share their menu item's field.
    bind(m.tbStop, s.mnuResetStop);
    bind(m.mnuShiftLeftMax, s.mnuShiftLeftMax);
    bind(m.tbShift, s.mnuShiftLeftMax);
    bind(m.mnuCircBuffer, s.mnuCircBuffer);
    bind(m.mnuArea1, s.mnuArea1);
    bind(m.mnuArea2, s.mnuArea2);
    bind(m.mnuRGAP, s.mnuRGAP);
    bind(m.mnuTGAP, s.mnuTGAP);
    bind(m.mnuShowRedrawing, s.mnuShowRedrawing);
    bind(m.mnuAutoSave, s.mnuAutoSave);
    bind(m.mnuAutoSnap, s.mnuAutoSnap);
    bind(m.mnuAutoPrint, s.mnuAutoPrint);
    bind(m.mnuAutoPoints, s.mnuAutoPoints);
    bind(m.mnuAutoTime, s.mnuAutoTime);
    bind(m.mnuLogY, s.mnuLogY);
    bind(m.mnuRealTime, s.mnuRealTime);
    bind(m.mnuForm, s.mnuForm);
    bind(m.mnuPlayWav, s.mnuPlayWav);
    bind(m.mnuView0, s.mnuView0);
    bind(m.mnuView1, s.mnuView1);
    bind(m.mnuDraw0, s.mnuDraw0);
    bind(m.mnuDraw1, s.mnuDraw1);
    bind(m.mnuShowTool, s.mnuShowTool);
    bind(m.mnuShowStatus, s.mnuShowStatus);
    bind(m.mnuMultiPrint, s.mnuMultiPrint);
    bind(m.mnuSplitScreenV, s.mnuSplitScreenV);
    // These two items are found by object name. When findChild finds no QAction with that name,
    // item returns null and bind skips the pair.
    bind(item(m, "mnuErrorStop"), s.mnuErrorStop);
    bind(item(m, "mnuAutoConnect"), s.mnuAutoConnect);
    bind(m.mnuNewPStartup, s.mnuNewPStartup);
    bind(m.mnuUseDefault, s.mnuUseDefault);
    bind(m.mnuUseA, s.mnuUseA);
    bind(m.mnuUseMsgs, s.mnuUseMsgs);
    bind(m.mnuMacTimed, s.mnuMacTimed);
    bind(m.mnuUsePlotMax, s.mnuUsePlotMax);
    bind(m.mnuMacReset, s.mnuMacReset);
    bind(m.mnuMacClick, s.mnuMacClick);

    // --- drawing and macros
    if (m.txtUserStatus) bindReadOut(m.txtUserStatus, s.txtUserStatus);

    // --- links and pump
    bind(m.mnuConnect, s.mnuConnect);
    // The connect button has its own tbConnect field rather than sharing mnuConnect's field, as
    // the other tool-bar buttons do.
    bind(m.tbConnect, s.tbConnect);
    // The strip's port and rate boxes show what the configuration's show.
    if (m.cboCom) bindSetting(m.cboCom, s.cboCom, portShown);
    bind(m.cboBaud, s.cboBaud);
    // One baud box is bound twice, to cboBaud and to cboBaudText, so both fields are attached to
    // that single control.
    bind(m.cboBaud, s.cboBaudText);

}

void bindToSettings(frmOptions& o) {
    Settings& s = settings();
    bind(o.optSer, s.optSer);
    bind(o.optTCP, s.optTCP);
    if (o.cboCom) bindSetting(o.cboCom, s.cboCom, portShown);
    bind(o.cboBaud, s.cboBaud);
    bind(o.cboParity, s.cboParity);
    bind(o.cboBits, s.cboBits);
    bind(o.cboStopBits, s.cboStopBits);
    bind(o.chkDTR, s.chkDTR);
    bind(o.chkRts, s.chkRts);
    bind(o.chkRTS_ON, s.chkRTS_ON);
    bind(o.chkMicroEcho, s.chkMicroEcho);
    bind(o.txtIP, s.txtIP);
    bind(o.txtPort, s.txtPort);
    bind(o.txtPassword, s.txtPassword);
    bind(o.txtBuffer, s.txtBuffer);
    bind(o.txtSUMacro, s.txtSUMacro);
    bind(o.txtSUParams, s.txtSUParams);
    // These options boxes are bound to the mnu fields that the main window's menu items use, so
    // the options window and the menus show the same settings.
    bind(o.chkUseStartup, s.mnuUseStartup);
    bind(o.chkUseDefault, s.mnuUseDefault);
    bind(o.optMacTimer, s.mnuMacTimed);
    bind(o.chkMacClick, s.mnuMacClick);
    bind(o.chkPlotMax, s.mnuUsePlotMax);
    bind(o.txtMaxDataPoints, s.txtMaxDataPoints);
    bind(o.txtDatFileName, s.txtDatFileName);
    bind(o.txtMsgFileName, s.txtMsgFileName);
    bind(o.picColorGrid, s.picColorGrid);
    bind(o.picColorText, s.picColorText);
    bind(o.PicColorBack, s.PicColorBack);
    bind(o.PicColorDigital, s.PicColorDigital);
    bind(o.picColormGrid, s.picColormGrid);
    bind(o.cboAWidth, s.cboAWidth);
    bind(o.cboDWidth, s.cboDWidth);
    bind(o.cboGridWidth, s.cboGridWidth);
    bind(o.txtMult, s.txtMult);
    bind(o.txtPlotImage, s.txtPlotImage);
    // Channel controls come in arrays indexed by channel from 0 to kChannels - 1. The settings
    // side holds pointers, which are dereferenced, and any control left null for a channel is
    // skipped by bind.
    for (std::size_t i = 0; i < std::size_t(Settings::kChannels); ++i) {
        bind(o.PicColorAnalog[i], *s.PicColorAnalog[i]);
        bind(o.chkShowAnalog[i], *s.chkShowAnalog[i]);
        bind(o.txtAinSpan[i], *s.txtAinSpan[i]);
        bind(o.txtAinOffset[i], *s.txtAinOffset[i]);
    }
    bind(o.txtTitle, s.txtTitle);
    bind(o.txtmax, s.txtmax);
    bind(o.txtmin, s.txtmin);
    bind(o.txtTimeMax, s.txtTimeMax);
    bind(o.txtTimeMin, s.txtTimeMin);
    bind(o.txtALines, s.txtALines);
    bind(o.txtTLines, s.txtTLines);
    bind(o.txtXlabel, s.txtXlabel);
    bind(o.txtYLabel, s.txtYLabel);
    bind(o.chkLogY, s.chkLogY);
    bind(o.chkRealTime, s.chkRealTime);
    bind(o.optSec, s.optSec);
    bind(o.optMin, s.optMin);
    bind(o.optHr, s.optHr);
    bind(o.optACSII, s.optACSII);
    bind(o.optBinary, s.optBinary);
    bind(o.optParse, s.optParse);
    bind(o.chkUseChecksum, s.chkUseChecksum);
    bind(o.txtBinNum, s.txtBinNum);
    bind(o.txtParseChar, s.txtParseChar);
    // The flush box shows the circular-buffer menu's setting, and chkForm further down shows
    // mnuForm's setting.
    bind(o.chkFlush, s.mnuCircBuffer);
    bind(o.txtAutoSnap, s.txtAutoSnap);
    bind(o.txtAuotSaveTitle, s.txtAuotSaveTitle);
    bind(o.chkAppendDT, s.chkAppendDT);
    bind(o.txtJPEGQ, s.txtJPEGQ);
    bind(o.chkForm, s.mnuForm);
    bind(o.txtFTPServer, s.txtFTPServer);
    bind(o.txtFTPPort, s.txtFTPPort);
    bind(o.txtFTPDir, s.txtFTPDir);
    bind(o.txtFTPProxy, s.txtFTPProxy);
    bind(o.txtFTPUserName, s.txtFTPUserName);
    bind(o.txtFTPPassword, s.txtFTPPassword);

    // --- instructions
    bind(o.cboBaud, s.cboBaudText);

    // --- options window
    o.followSettings();

}

void bindToSettings(frmLog& l) {
    Settings& s = settings();
    bind(l.chkRaw, s.chkRaw);
    bind(l.chkComments, s.chkComments);
    bind(l.ChkControl, s.ChkControl);
    bind(l.chkDraw, s.chkDraw);
    bind(l.chkPOBJ, s.chkPOBJ);
    bind(l.chkAnalog, s.chkAnalog);
    bind(l.chkDigital, s.chkDigital);
    bind(l.optmicro, s.optmicro);
    // optPlot is bound through bindSettingInverted to the same optmicro field as optmicro, so that
    // one field drives both buttons of the pair.
    if (l.optPlot) bindSettingInverted(l.optPlot, s.optmicro);
    bind(l.chkScroll, s.chkScroll);
}

void bindToSettings(frmValues& v) { bind(v.chkRstMMClear, settings().chkRstMMClear); }

void bindToSettings(frmObjSet& e) {
    // The pages' boxes set only the check marks; the menus' own clicks
    // (redraw, macro panel) do not run.
    Settings& s = settings();
    bind(e.chkUSEA, s.mnuUseA);
    bind(e.chkShowDig, s.mnuDigital);
    bind(e.chkUseMsg, s.mnuUseMsgs);
}

void bindToSettings(frmMacro& b) {
    // The mirrors set only the check marks: the menus' own clicks (macro
    // panel, starting or stopping the macro timer) do not run. The builder's
    // other option boxes are its own, read by generation and the writer.
    Settings& s = settings();
    bind(b.chkUseA, s.mnuUseA);
    bind(b.chkUseM, s.mnuUseMsgs);
    bind(b.chkTmrEnable, s.mnuMacTimed);
    bind(b.txtTmrInterval, s.txtTmrInterval);
}
