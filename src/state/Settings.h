#pragma once
// The program's settings: every choice a configuration box or a menu check
// mark shows. The boxes and check marks are views bound to these fields, so
// an instruction, a click and a stored setting all change the one field and
// every view follows through the one change notification.
//
// A field is named after the control that shows it (the menu item where a
// menu item and a box show the same choice). Text boxes keep their text as
// typed, because what the user typed is what is saved and shown again; the
// readers convert it where they use it.
#include "shared/Colors.h"
#include "shared/Origin.h"
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Settings;

class SettingBase {
public:
    SettingBase(Settings* owner, const char* name);
    SettingBase(const SettingBase&) = delete;
    SettingBase& operator=(const SettingBase&) = delete;
    virtual ~SettingBase() = default;
    const char* name() const { return name_; }
    virtual void restoreDefault() = 0;
    // The origin of the work that wrote the field last (Setting below).
    virtual const OriginRef& origin() const = 0;

protected:
    void notify();

private:
    Settings* owner_;
    const char* name_;
};

// A field keeps the origin of the work that wrote it (shared/Origin.h), as
// every store a later line or a saved plot takes text from does: a title or
// a label a plot file's work gave stays that file's text while a window
// shows it and writes it back unchanged.
template <typename T>
class Setting final : public SettingBase {
public:
    Setting(Settings* owner, const char* name, T initial)
        : SettingBase(owner, name), value_(initial), default_(std::move(initial)) {}
    const T& operator()() const { return value_; }
    const T& get() const { return value_; }
    const OriginRef& origin() const override { return origin_; }
    OriginText text() const
        requires std::same_as<T, QString>
    {
        return {value_, origin_};
    }
    // A write by the work running now. Notifies only when the value changes,
    // so a view that writes back what it was just shown does not start
    // another round, and leaves the origin as keepWrittenOrigin says.
    void set(const T& v) { set(v, workOrigin()); }
    // A write of a value that comes with the origin of its source (another
    // store's value, a box that shows a store's text).
    void set(const T& v, const OriginRef& by) {
        const bool changed = !(value_ == v);
        keepWrittenOrigin(origin_, by, changed);
        if (!changed) return;
        value_ = v;
        notify();
    }
    Setting& operator=(const T& v) {
        set(v);
        return *this;
    }
    const T& defaultValue() const { return default_; }
    // The program's own start value, with nothing of any earlier origin.
    void restoreDefault() override {
        origin_.reset();
        set(default_, nullptr);
    }

private:
    T value_;
    T default_;
    OriginRef origin_;
};

using BoolSetting = Setting<bool>;
using IntSetting = Setting<int>;
using TextSetting = Setting<QString>;
using ColorSetting = Setting<std::int64_t>;

class Settings : public QObject {
    Q_OBJECT
    // First, so that it exists while the fields below register themselves.
    std::vector<SettingBase*> all_;

public:
    static constexpr int kChannels = 10;
    Settings();
    ~Settings() override;

    // Starts every field afresh at its default (between tests, and when the
    // main window is unloaded); references to the fields stay valid.
    void restoreDefaults();
    // The weakest origin of all the fields: that of a text made from the
    // whole configuration.
    OriginRef weakestOrigin() const;

    // ---------------------------------------------------- link (configuration window)
    BoolSetting optSer{this, "optSer", true};   // serial transport chosen
    BoolSetting optTCP{this, "optTCP", false};  // TCP transport chosen
    TextSetting cboCom{this, "cboCom", QString()};
    IntSetting cboBaud{this, "cboBaud", -1};     // position in the rate list; -1 none
    IntSetting cboParity{this, "cboParity", -1};
    IntSetting cboBits{this, "cboBits", -1};
    IntSetting cboStopBits{this, "cboStopBits", -1};
    // Check values, as "!PORT" gives them: 0 unchecked, 1 checked, 2 greyed.
    // DTR counts a greyed box as on; RTS/CTS and "RTS Always on" take only a
    // checked box at connect, and a line end keeps RTS up unless unchecked.
    IntSetting chkDTR{this, "chkDTR", 0};
    IntSetting chkRts{this, "chkRts", 0};
    IntSetting chkRTS_ON{this, "chkRTS_ON", 0};
    BoolSetting chkMicroEcho{this, "chkMicroEcho", false};
    TextSetting txtIP{this, "txtIP", QString()};
    TextSetting txtPort{this, "txtPort", QString()};
    TextSetting txtPassword{this, "txtPassword", QString()};
    TextSetting txtBuffer{this, "txtBuffer", QStringLiteral("4096")}; // "Queue Size"

    // ---------------------------------------------------- start-up, points, log files
    TextSetting txtSUMacro{this, "txtSUMacro", QString()};
    TextSetting txtSUParams{this, "txtSUParams", QString()};
    // "Max Data Points:", the point limit the engine takes from it and the
    // store's size; the start-up and the new plot read it back with their
    // own defaults (loadMaxDataPoints).
    TextSetting txtMaxDataPoints{this, "txtMaxDataPoints", QStringLiteral("1500")};
    TextSetting txtDatFileName{this, "txtDatFileName", QStringLiteral("SDat.txt")};
    TextSetting txtMsgFileName{this, "txtMsgFileName", QStringLiteral("SMsg.txt")};

    // ---------------------------------------------------- colours and channels
    ColorSetting picColorGrid{this, "picColorGrid", kPalette[2]};
    ColorSetting picColorText{this, "picColorText", kPalette[0]};
    ColorSetting PicColorBack{this, "PicColorBack", kPalette[15]};
    ColorSetting PicColorDigital{this, "PicColorDigital", kPalette[9]};
    ColorSetting picColormGrid{this, "picColormGrid", kPalette[10]}; // the minor grid
    IntSetting cboAWidth{this, "cboAWidth", 1};       // entry i is the width i + 1
    IntSetting cboDWidth{this, "cboDWidth", 1};
    IntSetting cboGridWidth{this, "cboGridWidth", 0};
    TextSetting txtMult{this, "txtMult", QStringLiteral("1")};
    TextSetting txtPlotImage{this, "txtPlotImage", QString()};
    std::array<ColorSetting*, kChannels> PicColorAnalog{};   // the colour each new value of channel i takes
    std::array<BoolSetting*, kChannels> chkShowAnalog{};     // "Show Channel Plotting"
    std::array<TextSetting*, kChannels> txtAinSpan{};        // multipliers
    std::array<TextSetting*, kChannels> txtAinOffset{};      // offsets

    // ---------------------------------------------------- axes
    TextSetting txtTitle{this, "txtTitle", QString()};
    TextSetting txtmax{this, "txtmax", QStringLiteral("250")};
    TextSetting txtmin{this, "txtmin", QStringLiteral("0")};
    TextSetting txtTimeMax{this, "txtTimeMax", QStringLiteral("120")};
    TextSetting txtTimeMin{this, "txtTimeMin", QStringLiteral("0")};
    TextSetting txtALines{this, "txtALines", QStringLiteral("10")};
    TextSetting txtTLines{this, "txtTLines", QStringLiteral("10")};
    TextSetting txtXlabel{this, "txtXlabel", QStringLiteral("Seconds")};
    TextSetting txtYLabel{this, "txtYLabel", QString()};
    // The box's own state until "Set" applies it to "Logarithmic Y Scale" and "Real Time".
    BoolSetting chkLogY{this, "chkLogY", false};     // "Use Log Axis"
    BoolSetting chkRealTime{this, "chkRealTime", false};
    BoolSetting optSec{this, "optSec", true};
    BoolSetting optMin{this, "optMin", false};
    BoolSetting optHr{this, "optHr", false};

    // ---------------------------------------------------- data format
    BoolSetting optACSII{this, "optACSII", true};
    BoolSetting optBinary{this, "optBinary", false};
    BoolSetting optParse{this, "optParse", false};
    BoolSetting chkUseChecksum{this, "chkUseChecksum", false};
    TextSetting txtBinNum{this, "txtBinNum", QStringLiteral("1")};
    TextSetting txtParseChar{this, "txtParseChar", QStringLiteral(",")};

    // ---------------------------------------------------- at the plot's maximum
    TextSetting txtAutoSnap{this, "txtAutoSnap", QStringLiteral("ASave")};
    TextSetting txtAuotSaveTitle{this, "txtAuotSaveTitle", QStringLiteral("ASave")};
    BoolSetting chkAppendDT{this, "chkAppendDT", false}; // "Append Date and Time to file names"
    TextSetting txtJPEGQ{this, "txtJPEGQ", QStringLiteral("100")};
    // the FTP boxes (hidden; kept for macros that set them)
    TextSetting txtFTPServer{this, "txtFTPServer", QString()};
    TextSetting txtFTPPort{this, "txtFTPPort", QStringLiteral("21")};
    TextSetting txtFTPDir{this, "txtFTPDir", QString()};
    TextSetting txtFTPProxy{this, "txtFTPProxy", QString()};
    TextSetting txtFTPUserName{this, "txtFTPUserName", QString()};
    TextSetting txtFTPPassword{this, "txtFTPPassword", QString()};

    // ---------------------------------------------------- menu check marks
    // A check mark shown by two controls (a menu item and a tool bar button
    // or a box of the configuration window) is one field.
    BoolSetting mnuPlotData{this, "mnuPlotData", false};      // "Plot Data" (tool bar "Plot")
    BoolSetting mnuTimeStamp{this, "mnuTimeStamp", true};    // "Time Stamp data and messages" (tool bar "TimeStamp")
    BoolSetting mnuSavDat{this, "mnuSavDat", false};          // "Save Data to File"
    BoolSetting mnuSaveMsgs{this, "mnuSaveMsgs", false};      // "Save Messages to File"
    BoolSetting mnuReqApp{this, "mnuReqApp", true};          // "Security Request"
    BoolSetting mnuSpecialParse{this, "mnuSpecialParse", false};
    BoolSetting mnuUseBinary{this, "mnuUseBinary", false};
    BoolSetting mnuUseChecksum{this, "mnuUseChecksum", false};
    BoolSetting mnuErrT{this, "mnuErrT", false};              // "ASCII Error Trap"
    BoolSetting mnuUseStartup{this, "mnuUseStartup", false}; // (hidden box "Use Macro on Ombrix Load")
    BoolSetting mnuShowMenu{this, "mnuShowMenu", false};
    BoolSetting mnuGrid{this, "mnuGrid", true};
    BoolSetting mnuAnalog{this, "mnuAnalog", true};
    BoolSetting mnuValues{this, "mnuValues", true};
    BoolSetting mnuDigital{this, "mnuDigital", true};
    BoolSetting mnuDrawing{this, "mnuDrawing", true};
    BoolSetting mnuSquareDig{this, "mnuSquareDig", false};
    BoolSetting mnuMaxTimeReset{this, "mnuMaxTimeReset", true};
    BoolSetting mnuResetPntsMax{this, "mnuResetPntsMax", false};
    BoolSetting mnuResetStop{this, "mnuResetStop", false};       // "Stop at max" (tool bar "Stop")
    BoolSetting mnuShiftLeftMax{this, "mnuShiftLeftMax", false}; // "Shift Left at Max" (tool bar "Shift")
    BoolSetting mnuCircBuffer{this, "mnuCircBuffer", false};     // "Flush old Data Points" (box "Flush old Data")
    BoolSetting mnuArea1{this, "mnuArea1", true};
    BoolSetting mnuArea2{this, "mnuArea2", false};
    BoolSetting mnuRGAP{this, "mnuRGAP", false};
    BoolSetting mnuTGAP{this, "mnuTGAP", false};
    BoolSetting mnuShowRedrawing{this, "mnuShowRedrawing", false};
    BoolSetting mnuAutoSave{this, "mnuAutoSave", false};
    BoolSetting mnuAutoSnap{this, "mnuAutoSnap", false};
    BoolSetting mnuAutoPrint{this, "mnuAutoPrint", false};
    BoolSetting mnuAutoPoints{this, "mnuAutoPoints", false};
    BoolSetting mnuAutoTime{this, "mnuAutoTime", true};
    BoolSetting mnuLogY{this, "mnuLogY", false};                 // (box "Use Log Axis")
    BoolSetting mnuRealTime{this, "mnuRealTime", false};         // (box "Real Time")
    BoolSetting mnuForm{this, "mnuForm", false};                 // (box "Use entire form for snapshots/Print")
    BoolSetting mnuPlayWav{this, "mnuPlayWav", true};
    BoolSetting mnuView0{this, "mnuView0", true};
    BoolSetting mnuView1{this, "mnuView1", false};
    BoolSetting mnuDraw0{this, "mnuDraw0", true};
    BoolSetting mnuDraw1{this, "mnuDraw1", false};
    // The tool bar starts hidden, and its mark says so.
    BoolSetting mnuShowTool{this, "mnuShowTool", false};
    BoolSetting mnuShowStatus{this, "mnuShowStatus", true};
    BoolSetting mnuMultiPrint{this, "mnuMultiPrint", false};
    BoolSetting mnuSplitScreenV{this, "mnuSplitScreenV", false};
    BoolSetting mnuErrorStop{this, "mnuErrorStop", false};     // "Stop plot on errors" (hidden)
    BoolSetting mnuAutoConnect{this, "mnuAutoConnect", false}; // "Auto Connect and Plot on Startup" (hidden)
    // macro options; the configuration window's hidden boxes show four of them
    BoolSetting mnuNewPStartup{this, "mnuNewPStartup", false};
    BoolSetting mnuUseDefault{this, "mnuUseDefault", false};
    BoolSetting mnuUseA{this, "mnuUseA", false};
    BoolSetting mnuUseMsgs{this, "mnuUseMsgs", false};
    BoolSetting mnuMacTimed{this, "mnuMacTimed", false};
    BoolSetting mnuUsePlotMax{this, "mnuUsePlotMax", false};
    BoolSetting mnuMacReset{this, "mnuMacReset", false};
    BoolSetting mnuMacClick{this, "mnuMacClick", false};

    // ---------------------------------------------------- log window boxes
    BoolSetting chkRaw{this, "chkRaw", false};
    BoolSetting chkComments{this, "chkComments", false};
    BoolSetting ChkControl{this, "ChkControl", false};
    BoolSetting chkDraw{this, "chkDraw", false};
    BoolSetting chkAnalog{this, "chkAnalog", false};
    BoolSetting chkDigital{this, "chkDigital", false};
    BoolSetting optmicro{this, "optmicro", false}; // "Terminal Mode"; "Plot Mode" shows the other state
    BoolSetting chkScroll{this, "chkScroll", true}; // "Scroll": the list stays on its last entry
    // plot objects: every "!POBJ" line is listed after substitution
    BoolSetting chkPOBJ{this, "chkPOBJ", false};

    // ---------------------------------------------------- values window boxes
    BoolSetting chkRstMMClear{this, "chkRstMMClear", false}; // "Clear min/max on reset"

    // ---------------------------------------------------- instructions
    // The rate box's text: it takes any rate typed (or sent by "!PORT"), not
    // only the listed ones, and the link opens at what it shows.
    TextSetting cboBaudText{this, "cboBaudText", QString()};

    // ---------------------------------------------------- drawing and macros
    // The main window's plain-text status box; lines write it ("!USRS", "!STAT").
    TextSetting txtUserStatus{this, "txtUserStatus", QStringLiteral("User Status")};
    // The macro builder's timer interval box ("Timer Interval: 0-60 sec"), in
    // seconds as typed; "Set Timer Interval" shows its interval there too.
    TextSetting txtTmrInterval{this, "txtTmrInterval", QStringLiteral("10")};

    // ---------------------------------------------------- links and pump
    // The link's own state rather than a choice, never stored: "Connected"
    // (the link is wanted) and the tool bar's "Connect" (pressed once it is up).
    BoolSetting mnuConnect{this, "mnuConnect", false};
    BoolSetting tbConnect{this, "tbConnect", false};

    // ---------------------------------------------------- options window
    // The settings kept between runs, in the "Settings" section of the
    // program's store under the keys it has always used. Each load writes
    // the fields, so every window showing them follows.
    void loadOptions();      // the link and the queue size, as the configuration window loads
    void loadStartup();      // "Run Start-Up Macro on load" and the start-up macro, as the main window loads
    void loadFtp();          // the FTP boxes, as the configuration window loads; nothing writes them
    void savePort() const;   // the port, as the main window closes
    bool saveUseStartup() const; // as the user picks "Run Start-Up Macro on load"; false when not stored
    // The three "Set as default" buttons: what the next start and every new
    // plot read back. Each writes its keys in one pass and applies nothing;
    // false, nothing stored, when the settings file could not be written.
    bool saveSerialDefaults() const;
    bool saveTcpDefaults() const; // holds the password: the file is made owner-only first
    bool saveDataDefaults() const;
    // The entries of the link's lists, whose positions cboBaud, cboBits,
    // cboParity and cboStopBits hold.
    static const QStringList& baudRates();
    static const QStringList& dataBits();
    static const QStringList& parities();
    static const QStringList& stopBits();
    // What a new plot reads back, each key into the field of the box it fills.
    void loadDataFormat();    // "ASCII" ... "PCHAR", for the data tab's "Set for current" to apply
    void loadSerial();        // the serial lists, the queue size, "DTR" (absent: checked) and "RTS"
    // "DPNTS" into the box, as typed; absent: `absent` (the start-up's "500",
    // the new plot's "1500"). The engine takes the limit from the box.
    void loadMaxDataPoints(const QString& absent);

signals:
    // The one change notification: the field whose value has just changed.
    void changed(const SettingBase* field);

private:
    friend class SettingBase;
    void emitChanged(const SettingBase* field) { emit changed(field); }
    std::array<std::unique_ptr<ColorSetting>, kChannels> analogColors_;
    std::array<std::unique_ptr<BoolSetting>, kChannels> showAnalog_;
    std::array<std::unique_ptr<TextSetting>, kChannels> ainSpan_;
    std::array<std::unique_ptr<TextSetting>, kChannels> ainOffset_;
};

// The program's one set of settings, made at its first use. Read on every
// line and value, so the call is inline.
inline Settings& settings() {
    static Settings s;
    return s;
}
