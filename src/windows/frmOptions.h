#pragma once
// The configuration window: a view of the settings. Its boxes are bound to
// the settings fields of the same names; its apply steps and its rules
// between boxes work on those fields.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QRadioButton>
#include <QTcpSocket>
#include <QTimer>
#include <QWidget>
#include <array>

class ColorBox;

class frmOptions : public QWidget {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);
    ~frmOptions() override;

    // link
    QRadioButton* optSer = nullptr;
    QRadioButton* optTCP = nullptr;
    QComboBox* cboCom = nullptr;
    QComboBox* cboBaud = nullptr;
    QComboBox* cboParity = nullptr;
    QComboBox* cboBits = nullptr;
    QComboBox* cboStopBits = nullptr;
    QCheckBox* chkDTR = nullptr;
    QCheckBox* chkRts = nullptr;
    QCheckBox* chkRTS_ON = nullptr;
    QCheckBox* chkMicroEcho = nullptr;
    QLineEdit* txtIP = nullptr;
    QLineEdit* txtPort = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLineEdit* txtBuffer = nullptr;
    QPushButton* cmdCommLoad = nullptr; // "?" beside the port box: lists the ports
    QLabel* lblStatus = nullptr;        // the TCP link's status text
    // The transport options; each runs the connect toggle while connected.
    void optSer_Click();
    void optTCP_Click();
    // start-up macro and data
    QLineEdit* txtSUMacro = nullptr;
    QLineEdit* txtSUParams = nullptr;
    QCheckBox* chkUseStartup = nullptr;
    QLineEdit* txtMaxDataPoints = nullptr;
    // log files
    QLineEdit* txtDatFileName = nullptr; // "File name for data saves"
    QLineEdit* txtMsgFileName = nullptr; // "File name for Message saves"
    std::array<QPushButton*, 13> cmdMacButton{};
    // plot colours, analog width and the channels 0 to 9 (OptionsChannels.cpp)
    ColorBox* picColorGrid = nullptr;
    ColorBox* picColorText = nullptr;
    ColorBox* PicColorBack = nullptr;
    ColorBox* PicColorDigital = nullptr;
    std::array<ColorBox*, 10> PicColorAnalog{}; // the colour each new value of channel i takes
    QComboBox* cboAWidth = nullptr;             // entry i shows the width i + 1
    std::array<QCheckBox*, 10> chkShowAnalog{}; // "Show Channel Plotting"
    std::array<QLineEdit*, 10> txtAinSpan{};    // multipliers
    std::array<QLineEdit*, 10> txtAinOffset{};  // offsets
    QLineEdit* txtMult = nullptr;               // hidden: the axis multiplier to apply
    ColorBox* picColormGrid = nullptr;          // hidden: the minor grid colour
    QComboBox* cboDWidth = nullptr;             // digital width, entry i shows i + 1
    QComboBox* cboGridWidth = nullptr;          // grid width, entry i shows i + 1
    QLineEdit* txtPlotImage = nullptr;          // background image parameters

    // axis tab (OptionsAxes in frmOptions.cpp); "Set" is OK_Click
    QLineEdit* txtTitle = nullptr;
    QLineEdit* txtmin = nullptr;
    QLineEdit* txtmax = nullptr;
    QLineEdit* txtTimeMin = nullptr;  // in the selected time unit
    QLineEdit* txtTimeMax = nullptr;
    QLineEdit* txtALines = nullptr;
    QLineEdit* txtTLines = nullptr;
    QLineEdit* txtXlabel = nullptr;
    QLineEdit* txtYLabel = nullptr;
    QCheckBox* chkLogY = nullptr;      // "Use Log Axis"
    QCheckBox* chkRealTime = nullptr;  // "Real Time"
    QRadioButton* optSec = nullptr;
    QRadioButton* optMin = nullptr;
    QRadioButton* optHr = nullptr;
    // The analog limits of the scale not in use: [0] maximum, [1] minimum.
    std::array<QString, 2> savedAxisLimits;

    // data tab; "Set for current" is cmdSetData_Click
    QRadioButton* optACSII = nullptr;  // "Use Default Data (comma separated ASCII)"
    QRadioButton* optBinary = nullptr; // "Use Binary Data"
    QRadioButton* optParse = nullptr;  // "Use Special Parse Delimter"
    QCheckBox* chkUseChecksum = nullptr;
    QLineEdit* txtBinNum = nullptr;
    QCheckBox* chkFlush = nullptr;     // "Flush old Data": shows "Flush old Data Points"
    QLineEdit* txtParseChar = nullptr;

    // names of the automatic snapshot and save at the plot's maximum
    QLineEdit* txtAutoSnap = nullptr;
    QLineEdit* txtAuotSaveTitle = nullptr;
    QCheckBox* chkAppendDT = nullptr;  // "Append Date and Time to file names"
    QLineEdit* txtJPEGQ = nullptr;     // snapshot quality, kept as typed

    // The three apply steps: axes, colours, data format.
    void OK_Click();
    void cmdColorSet_Click();
    void cmdSetData_Click();
    // Control handlers that keep related boxes in step.
    void chkLogY_Click();
    void chkRealTime_Click();
    void timeUnit_Click(const QString& unitLabel);

    void Form_Load();
    void Form_Unload();
    // Sets up the window's rules between its settings; once, after the bindings.
    void followSettings();

private:
    void buildChannelControls();
    void buildAxisControls();
    void applyAxes();

protected:
    void closeEvent(QCloseEvent* event) override;
};
