#pragma once
// The log and immediate window: reports, traces and the variable dump are
// listed in lstLog; the immediate line below runs a typed line through the
// interpreter ("Plot Mode") or sends it to the controller ("Terminal Mode").
// The trace boxes, "Scroll" and the mode are views of their settings. The
// window keeps its placement and only hides when the user closes it, so the
// list, the history and the mode survive.
#include "commands/ImmediateLine.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>
#include <functional>



class frmLog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxEntries = 1000;
    explicit frmLog(QWidget* parent = nullptr);
    ~frmLog() override;

    QListWidget* lstLog = nullptr;
    QGroupBox* fraLogs = nullptr;        // "Log Control"
    QPushButton* cmdClearMsgs = nullptr; // "Clear Log"
    QCheckBox* chkAnalog = nullptr;      // "Anlg"
    QCheckBox* chkDigital = nullptr;     // "Dig"
    QCheckBox* ChkControl = nullptr;     // "Cntl"
    QCheckBox* chkPOBJ = nullptr;        // "POBJ": "!POBJ" lines are listed
    QCheckBox* chkDraw = nullptr;        // "Draw"
    QCheckBox* chkComments = nullptr;    // "Cmnts"
    QCheckBox* chkRaw = nullptr;         // "Raw"
    QCheckBox* chkScroll = nullptr;      // "Scroll"
    QPushButton* cmdVarDump = nullptr;   // "Dump Data/Obj"
    QLabel* lblImmediate = nullptr;      // "Immediate (CLI):"
    QRadioButton* optPlot = nullptr;     // "Plot Mode"
    QRadioButton* optmicro = nullptr;    // "Terminal Mode"
    ImmediateLine* txtImmediate = nullptr;
    QTimer Timer1; // keeps the list on its last entry

    // The macro builder's "Last Log Entry" label: while "Scroll" is ticked,
    // each tick of Timer1 hands it the last entry (empty for an empty list).
    std::function<void(const QString&)> showLastEntry;

    // Restores the placement and starts Timer1; the window stays hidden.
    void Form_Load();
    // Saves the placement unless minimised (program end).
    void Form_Unload();

    // Adds one entry, dropping the oldest beyond kMaxEntries. Entries reach
    // the list a batch at a time, as soon as window events run: the list
    // lays out its rows anew on each change, which would cost a fast trace
    // more than the interpreter's own work.
    void addEntry(const QString& text);
    // Brings the list up to date with the entries added so far.
    void showPendingEntries();
    QStringList entries();

    void cmdClearMsgs_Click();
    void cmdVarDump_Click();
    void lstLog_DblClick();
    void Timer1_Timer();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutControls();
    void modeChosen(bool terminal);

    QStringList pending_;
    QTimer pendingShown_;
};
