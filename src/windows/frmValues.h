#pragma once
// The values window. Its "Chan" tab shows, for the channel chosen in
// drpDataCh, the time and value of its last data, its maximum and minimum
// with their times and its average; "Clear Min/Max/Ave" clears them.
//
// The analog path writes the read-out after every value of the chosen
// channel. While the window is hidden nobody can see the boxes, so the
// read-out only notes that it is due and the boxes are written when the
// window is shown; a heavy data stream then costs nothing here.
//
// Its "Data" tab edits the user data values 0 to 9 and their labels: a box
// commits what was typed when it loses the focus (Enter moves the focus to
// Command1), never while the user types. "Pntr" shows the pointer and lays
// a grid over the object area.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>
#include <array>

class frmValues : public QWidget {
    Q_OBJECT
public:
    explicit frmValues(QWidget* parent = nullptr);

    QTabWidget* SSTab1 = nullptr;
    QComboBox* drpDataCh = nullptr;   // the channel shown, as text ("0" to "9" listed, any typed)
    QLineEdit* txttime = nullptr;     // last analog data: time
    QLineEdit* txtDataVal = nullptr;  //   and value
    QLineEdit* txtPlotTime = nullptr; // plot pointer: time
    QLineEdit* txtPlotVal = nullptr;  //   and value
    QLineEdit* txtMaxTime = nullptr;
    QLineEdit* txtMaxVal = nullptr;
    QLineEdit* txtMinTime = nullptr;
    QLineEdit* txtMinVal = nullptr;
    QLineEdit* txtAverage = nullptr;
    // The pointer over a plot page in the coordinate forms of the drawing
    // lines (plot/ReadOuts): plain, absolute, offset from the first reference
    // point, and percent of the way between the reference points.
    QLineEdit* txtXR = nullptr;
    QLineEdit* txtYR = nullptr;
    QLineEdit* txtXA = nullptr;
    QLineEdit* txtYA = nullptr;
    QLineEdit* txtXO = nullptr;
    QLineEdit* txtYO = nullptr;
    QLineEdit* txtXP = nullptr;
    QLineEdit* txtYP = nullptr;
    QPushButton* cmdClearMM = nullptr;   // "Clear Min/Max/Ave"
    QCheckBox* chkRstMMClear = nullptr;  // "Clear min/max on reset"
    // The pointer over the object area, percent ("Object Background").
    QLineEdit* txtBackX = nullptr;
    QLineEdit* txtBackY = nullptr;
    QCheckBox* chkBakcGrid = nullptr;    // "Show Grid" on the object area

    std::array<QLineEdit*, 10> lblData{}; // labels of data values 0 to 9
    std::array<QLineEdit*, 10> txtGetD{}; // data values 0 to 9
    QPushButton* Command1 = nullptr;      // where Enter in a data box sends the focus

    // Restores the placement and fills the channel list; the window stays hidden.
    void Form_Load();
    // Saves the placement unless minimised (program end).
    void Form_Unload();

    // Channel-choice refresh: the seven read-out boxes from the channel
    // tables of the channel the box's text names; a box whose value cannot
    // be shown stays empty.
    void drpDataCh_Change();
    // Empties the extremes and the average and clears the statistics (CMM).
    void cmdClearMM_Click();
    // The statistics read-outs brought up to date, then emptied.
    void showStatisticsCleared();
    // What the data boxes show once every value and label is cleared:
    // "0" and "Data 0" to "Data 9".
    void showClearedData();
    // Shows or clears the grid over the object area as the box says.
    void chkBakcGrid_Click();

    // The read-out after a value of channel ch arrived: only while drpDataCh
    // shows ch; the time shown is the current line time. Every value of every
    // line asks, nearly always for another channel, so that answer costs no call.
    void showArrival(int ch) {
        if (showsChannel(ch)) showShownArrival(ch);
    }
    // The same for channels 0 to 9 whose bits are set in drawn (bit 0: channel 0).
    void showArrivals(unsigned drawn) {
        if (!(shownNumber_ >= 0 && shownNumber_ <= 9)) return;
        const int ch = static_cast<int>(shownNumber_);
        if (ch == shownNumber_ && (drawn >> ch & 1u)) showShownArrival(ch);
    }
    // True when the number in drpDataCh's text is ch.
    bool showsChannel(int ch) const { return shownNumber_ == ch; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showShownArrival(int ch);
    void writeReadOut(int ch, double lineTime);
    void writeStatistics(size_t ch); // the six boxes besides the time of the last value
    void catchUp();
    void buildDataTab();
    void buildPointerTab();
    void commitDataBox(QLineEdit* box);
    void paintGrid(QWidget* area);
    // The size asked for, enlarged to what the captions need in the font in use.
    QSize fittingSize(int width, int height) const;

    bool gridWatching_ = false;

    bool areaPainting_ = false; // the area is painting its page under the grid

    double shownNumber_ = 0;
    bool readOutDue_ = false;
    int dueChannel_ = 0;
    double dueTime_ = 0;
};

// Clears the statistics of channels 0 to 10: value, extremes, their clock
// times and the average become "?", the count and the sum 0. The plot times
// of the extremes and of the last value stay.

