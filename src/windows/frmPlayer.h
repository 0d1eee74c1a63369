#pragma once
// The data player ("Player"): replays the plot held in memory on the main
// window's plot, one record per step at a chosen delay, or jumps to a
// position. It draws nothing itself; each position goes to PlayData
// (documents/PlayerReplay.h). Playing is a timer that takes one step per
// tick, so the window stays responsive and closing it stops the steps.
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class frmPlayer : public QDialog {
    Q_OBJECT
public:
    explicit frmPlayer(QWidget* parent = nullptr);
    ~frmPlayer() override;

    QLabel* Label1 = nullptr;         // "Data Position"
    QSlider* hscdatapos = nullptr;    // position in the point store
    QPushButton* cmdPlay = nullptr;   // "Play", "Pause" while playing
    QPushButton* cmdReset = nullptr;  // "&Reset"
    QCheckBox* chkLoop = nullptr;     // "Loop"
    QLabel* Label2 = nullptr;         // "Delay (mSec)"
    QSlider* hscspeed = nullptr;      // delay after each step, 0 to 2000 ms
    QLineEdit* txtPoint = nullptr;    // never shown: the position text of the record replayed
    QLineEdit* txtData = nullptr;     // never shown: the record replayed

    // Sets PlayerOpen, takes the stored placement (pulled back onto the
    // screen) and sizes the position slider to the stored records.
    void Form_Load();
    // Stops playing, saves the placement unless minimised, shows the plot
    // page and the object area, clears PlayerOpen and redraws the plot.
    void Form_Unload();
    void cmdPlay_Click();
    void cmdReset_Click();
    // Replays up to the slider's position.
    void hscdatapos_Change();

    bool playing() const;
    // The play loop's steps; stopped while not playing.
    QTimer stepper;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape and the close box end here as well.
    void done(int result) override;

private:
    void playStep();
    void stopPlaying();
    void setHourglass(bool on);

    // When the last step was taken: the wait after it lasts the delay as it
    // is now, so a delay changed during the wait applies to it.
    QElapsedTimer stepClock_;
    // The texts the replay gave the hidden boxes since they last took them.
    QString dataText_, pointText_;
    bool hourglass_ = false;
    bool unloaded_ = false;
    // "Playing Data" as the status line showed it: the end of playing takes
    // it away, not a message that came after it.
    QString playingNote_;
};

// "&Data Player" and the tool bar's "Player": refused while connected;
// otherwise any open player is closed and a new one shown, modal.
void showDataPlayer();
// The player now open, or nullptr.
frmPlayer* dataPlayer();
