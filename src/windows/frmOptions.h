#pragma once
// The configuration window "Configuration": a view of the settings. Its boxes
// are bound to the settings fields of the same names (Bindings.cpp); its
// "Set" buttons run the engine's apply steps, its "Set as default" buttons
// store the settings the next start reads, and its rules between boxes
// follow the fields, so they run for a click and an instruction alike.
//
// Six tabs: "Axis", "Colors + Scale" (OptionsChannels.cpp), "Files",
// "Port", "Data" (OptionsTabs.cpp) and "User/Pop-Up Menu", whose user
// buttons the macro builder places. Closing it hides it; it is unloaded with
// the main window.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <array>

class ColorBox;

class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);
    ~frmOptions() override;

    QTabWidget* SSTab1 = nullptr; // "Port" in front at the first showing

    // --- "Axis"; "Set" is OK
    QLineEdit* txtTitle = nullptr;    // "Window Title:"
    QLineEdit* txtmax = nullptr;      // "Analog Max:"
    QLineEdit* txtmin = nullptr;      // "Analog Min:"
    QLineEdit* txtTimeMin = nullptr;  // in the selected time unit
    QLineEdit* txtTimeMax = nullptr;
    QRadioButton* optSec = nullptr;
    QRadioButton* optMin = nullptr;
    QRadioButton* optHr = nullptr;
    QCheckBox* chkRealTime = nullptr; // "Real Time"
    QCheckBox* chkLogY = nullptr;     // "Use Log Axis"
    QLineEdit* txtALines = nullptr;   // "Grid Lines" A(Y)
    QLineEdit* txtTLines = nullptr;   //              T(X)
    QLineEdit* txtYLabel = nullptr;   // "Axis Labels" A(Y)
    QLineEdit* txtXlabel = nullptr;   //               T(X)
    QLineEdit* txtMult = nullptr;     // hidden: the axis multiplier to apply
    QPushButton* OK = nullptr;
    // The analog limits of the scale not in use: [0] maximum, [1] minimum.
    std::array<QString, 2> savedAxisLimits;

    // --- "Colors + Scale"; "Set" is cmdColorSet
    ColorBox* picColorGrid = nullptr;   // "Major Grid:"
    ColorBox* picColormGrid = nullptr;  // hidden: the minor grid
    ColorBox* PicColorDigital = nullptr;
    ColorBox* PicColorBack = nullptr;
    ColorBox* picColorText = nullptr;   // "Scale:"
    QComboBox* cboGridWidth = nullptr;  // entry i shows the width i + 1
    QComboBox* cboAWidth = nullptr;
    QComboBox* cboDWidth = nullptr;
    std::array<QLabel*, 10> lblspandata{};      // "CH0" to "CH9"
    std::array<ColorBox*, 10> PicColorAnalog{}; // the colour each new value of channel i takes
    std::array<QCheckBox*, 10> chkShowAnalog{}; // "Show Channel Plotting"
    std::array<QLineEdit*, 10> txtAinSpan{};    // multipliers
    std::array<QLineEdit*, 10> txtAinOffset{};  // offsets
    QLineEdit* txtPlotImage = nullptr;          // "Plot Image:"
    QPushButton* cmdPlotImage = nullptr;        // "..."
    QPushButton* cmdColorSet = nullptr;

    // --- "Files"
    QLineEdit* txtDatFileName = nullptr; // "File name for data saves"
    QLineEdit* txtMsgFileName = nullptr; // "File name for Message saves"
    QLineEdit* txtAuotSaveTitle = nullptr;
    QLineEdit* txtAutoSnap = nullptr;
    QLineEdit* txtJPEGQ = nullptr;       // kept as typed
    QCheckBox* chkAppendDT = nullptr;    // "Append Date and Time to file names"
    QCheckBox* chkForm = nullptr;        // shows "Save/Print/snap entire form"

    // --- "Port"
    QRadioButton* optSer = nullptr;
    QRadioButton* optTCP = nullptr;
    QGroupBox* frmSerial = nullptr;
    QComboBox* cboCom = nullptr;        // "COM Port:"
    QPushButton* cmdCommLoad = nullptr; // "?": lists the ports
    QComboBox* cboBaud = nullptr;
    QComboBox* cboBits = nullptr;
    QComboBox* cboParity = nullptr;
    QComboBox* cboStopBits = nullptr;
    QLineEdit* txtBuffer = nullptr;     // "Queue Size:"
    QCheckBox* chkDTR = nullptr;
    QCheckBox* chkRts = nullptr;
    QCheckBox* chkRTS_ON = nullptr;
    QPushButton* cmdDefault = nullptr;  // serial "Set as default"
    QGroupBox* frmTCP = nullptr;
    QLineEdit* txtIP = nullptr;
    QLineEdit* txtPort = nullptr;
    QLineEdit* txtPassword = nullptr;   // "PSWD:", masked
    QLabel* lblStatus = nullptr;        // the TCP link's status text
    QPushButton* cmdTCPDef = nullptr;   // TCP "Set as default"
    QCheckBox* chkMicroEcho = nullptr;  // "Micro echoes data", for either transport

    // --- "Data"; "Set for current" is cmdSetData
    QGroupBox* Frame2 = nullptr;
    QRadioButton* optACSII = nullptr;  // "Use Default Data (comma separated ASCII)"
    QRadioButton* optBinary = nullptr; // "Use Binary Data"
    QRadioButton* optParse = nullptr;  // "Use Special Parse Delimter"
    QCheckBox* chkFlush = nullptr;     // "Flush old Data": shows "Flush old Data Points"
    QGroupBox* frmBinary = nullptr;    // "Binary Data"
    QLineEdit* txtBinNum = nullptr;
    QCheckBox* chkUseChecksum = nullptr;
    QGroupBox* frmParse = nullptr;     // "Special Delimter"
    QLineEdit* txtParseChar = nullptr;
    QLineEdit* txtMaxDataPoints = nullptr;
    QPushButton* cmdSetData = nullptr;
    QPushButton* cmdDataSet = nullptr; // data "Set as Default"

    // --- "User/Pop-Up Menu": the user macro buttons, placed by the macro builder
    QWidget* tabUser = nullptr;
    std::array<QPushButton*, 13> cmdMacButton{}; // one column, button 0 on top
    QLabel* lblConfigure = nullptr;              // "Right-Click to Configure Buttons"
    QPushButton* cmdDefSet = nullptr;            // "Set as Default"
    QPushButton* cmdDefLoad = nullptr;           // "Load Default"

    // --- never shown, yet holding live settings
    QLineEdit* txtSUMacro = nullptr;
    QLineEdit* txtSUParams = nullptr;
    QCheckBox* chkUseStartup = nullptr; // shows "Run Start-Up Macro on load"
    QCheckBox* chkUseDefault = nullptr; // shows "Use '.Default' macro routine"
    QCheckBox* optMacTimer = nullptr;   // shows "Use .Timer Routine "
    QCheckBox* chkMacClick = nullptr;   // shows "Use .DblClick Routine"
    QCheckBox* chkPlotMax = nullptr;    // shows "Use .PlotMax Routine"
    QLineEdit* txtFTPServer = nullptr;
    QLineEdit* txtFTPPort = nullptr;
    QLineEdit* txtFTPDir = nullptr;
    QLineEdit* txtFTPProxy = nullptr;
    QLineEdit* txtFTPUserName = nullptr;
    QLineEdit* txtFTPPassword = nullptr; // masked

    // The buttons: the engine's apply steps and the stored defaults.
    void OK_Click();
    void cmdColorSet_Click();
    void cmdSetData_Click();
    void cmdPlotImage_Click(); // a picture for "Plot Image:"; Cancel leaves the box
    void cmdDefault_Click();
    void cmdTCPDef_Click();
    void cmdDataSet_Click();   // applies the tab first

    // Rules between the boxes, run as their fields change.
    void chkLogY_Click();
    void chkRealTime_Click();
    void timeUnit_Click(const QString& unitLabel);
    void transport_Click();
    // A colour box clicked: the colour dialog at its colour.
    void pickColor(ColorBox* box);
    // The button Enter presses: OK, cmdColorSet, cmdSetData, or none (nullptr).
    void makeDefault(QPushButton* button);
    QPushButton* defaultButton() const;

    void Form_Load();
    void Form_Activate(); // the plot title into txtTitle
    void Form_Unload();
    // Sets up the window's rules between its settings; once, after the bindings.
    void followSettings();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildAxisTab(QWidget* page);
    void buildColorsTab(QWidget* page);
    void buildFilesTab(QWidget* page);
    void buildPortTab(QWidget* page);
    void buildDataTab(QWidget* page);
    void buildHiddenControls();
    void showFrames();
};
