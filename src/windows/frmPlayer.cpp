#include "windows/frmPlayer.h"
#include "windows/WindowToggle.h"
#include "core/ErrorLog.h"
#include "documents/PlayerReplay.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "plot/PlotEngine.h"
#include "platform/Prompts.h"
#include "shared/Units.h"
#include "shared/Value.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "windows/Forms.h"
#include "windows/Placement.h"
#include "windows/frmMain.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolBar>
#include <QVBoxLayout>
#include "commands/StatusBar.h"

namespace {
const QString kSection = QStringLiteral("Settings");
const PlacementKeys kKeys{"PlayerLeft", "PlayerTop", "PlayerWidth2", "PlayerHeight3"};
QPointer<frmPlayer> g_player;

// While the player has it, a step that fails is skipped and the next runs.
void trapped(const std::function<void()>& f) { runStep(f); }
} // namespace

frmPlayer::frmPlayer(QWidget* parent) : QDialog(parent) {
    setObjectName("frmPlayer");
    setWindowTitle("Player");
    // The rows of the window's design; the layout sizes each control from
    // its caption in the font in use, so that no caption is cut.
    auto* rows = new QVBoxLayout(this);
    Label1 = new QLabel("Data Position", this);
    rows->addWidget(Label1);
    hscdatapos = new QSlider(Qt::Horizontal, this);
    hscdatapos->setObjectName("hscdatapos");
    hscdatapos->setRange(0, 1);
    rows->addWidget(hscdatapos);
    auto* buttons = new QHBoxLayout;
    cmdPlay = new QPushButton("Play", this);
    cmdPlay->setObjectName("cmdPlay");
    cmdPlay->setAutoDefault(false);
    buttons->addWidget(cmdPlay);
    cmdReset = new QPushButton("&Reset", this);
    cmdReset->setObjectName("cmdReset");
    cmdReset->setAutoDefault(false);
    buttons->addWidget(cmdReset);
    chkLoop = new QCheckBox("Loop", this);
    chkLoop->setObjectName("chkLoop");
    buttons->addWidget(chkLoop);
    rows->addLayout(buttons);
    Label2 = new QLabel("Delay (mSec)", this);
    rows->addWidget(Label2);
    hscspeed = new QSlider(Qt::Horizontal, this);
    hscspeed->setObjectName("hscspeed");
    hscspeed->setRange(0, 2000);
    hscspeed->setSingleStep(1);
    hscspeed->setPageStep(200);
    rows->addWidget(hscspeed);
    // Never shown: the replay writes the record it replays here.
    txtPoint = new QLineEdit(this);
    txtPoint->hide();
    txtData = new QLineEdit(this);
    txtData->hide();

    stepper.setSingleShot(true);
    connect(&stepper, &QTimer::timeout, this, &frmPlayer::playStep);
    connect(cmdPlay, &QPushButton::clicked, this, &frmPlayer::cmdPlay_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmPlayer::cmdReset_Click);
    connect(hscdatapos, &QSlider::valueChanged, this, &frmPlayer::hscdatapos_Change);
    connect(hscspeed, &QSlider::valueChanged, this, [this](int delay) {
        if (stepper.isActive() && stepClock_.isValid())
            stepper.start(static_cast<int>(std::max<qint64>(0, delay - stepClock_.elapsed())));
    });
    // A far jump replays every record on its way; the boxes take the last
    // one whenever events run and at the end, instead of each in turn.
    setPlayerBoxes({[this](const QString& t) { dataText_ = t; }, [this](const QString& t) { pointText_ = t; },
                    [this] {
                        txtData->setText(dataText_);
                        txtPoint->setText(pointText_);
                    }});
    resize(twipsToPixels(3045), twipsToPixels(1935));
}

frmPlayer::~frmPlayer() {
    stepper.stop();
    setHourglass(false);
    setPlayerBoxes({});
}

bool frmPlayer::playing() const { return cmdPlay->text() == QLatin1String("Pause"); }

void frmPlayer::Form_Load() {
    session().PlayerOpen = kTrue;
    // The page shows the whole plot, not a replay to go on from: the first
    // step draws from the first record on a cleared page.
    session().playLastPos = Value();
    trapped([this] {
        const StoredPlacement p = readPlacement(kSection, {840, 1545, 3045, 1935}, kKeys);
        move(twipsToPixels(p.left), twipsToPixels(p.top));
        resize(storedSize(p));
        fitLayout(*this);
        // Saved on a screen that is gone, left of or above this one.
        move(reachablePlace(QRect(pos(), size())));
        placeFirstTime(*this, kSection, kKeys);
    });
    trapped([this] {
        // The slider's positions are the records the store holds, the last
        // one written the last position; an empty plot has position 0 alone.
        const int last = std::max(session().points.lastRecord(), 0);
        const int records = last + 1;
        const QSignalBlocker quiet(hscdatapos);
        hscdatapos->setRange(0, last);
        hscdatapos->setValue(0);
        hscdatapos->setPageStep(static_cast<int>(std::max<std::int64_t>(1, roundHalfEven(records / 10.0))));
        hscdatapos->setTickInterval(static_cast<int>(roundHalfEven(records * 0.1)));
    });
    hscspeed->setValue(0);
}

void frmPlayer::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    // The steps must not outlive the window they move.
    stepper.stop();
    if (playing()) stopPlaying();
    trapped([this] {
        if (!isMinimized()) savePlacement(*this, kSection, kKeys);
    });
    trapped([] {
        PlotPages& pg = pages();
        if (Page* shown = settings().mnuView0() ? pg.PicData : pg.PicData2) shown->show();
        if (pg.PicBack) pg.PicBack->show();
    });
    session().PlayerOpen = 0;
    trapped([] { redraw(); });
}

void frmPlayer::cmdPlay_Click() {
    trapped([] {
        PlotPages& pg = pages();
        if (Page* shown = settings().mnuView0() ? pg.PicData : pg.PicData2) shown->show();
    });
    if (playing()) {
        stopPlaying();
        return;
    }
    cmdPlay->setText("Pause");
    if (isMainFormLoaded()) {
        MainForm().StatusMessage("Playing Data");
        playingNote_ = MainForm().sbStatusBar->panelText(2);
    }
    setHourglass(true);
    cmdReset->setEnabled(false);
    hscdatapos->setEnabled(false);
    playStep();
}

void frmPlayer::stopPlaying() {
    stepper.stop();
    cmdPlay->setText("Play");
    if (isMainFormLoaded() && MainForm().sbStatusBar->panelText(2) == playingNote_)
        MainForm().sbStatusBar->setPanelText(2, QString());
    setHourglass(false);
    cmdReset->setEnabled(true);
    hscdatapos->setEnabled(true);
}

// One pass of the play loop: the next position, then the delay before the
// next pass. At the end it starts again from 0 with "Loop", else it stops.
void frmPlayer::playStep() {
    if (!playing()) return;
    // A step still draws (it lets window events run): this one waits for it.
    if (session().PlayBusy) {
        stepper.start(1);
        return;
    }
    // A step lets window events run; closing the window among them deletes it.
    const QPointer<frmPlayer> self(this);
    if (hscdatapos->value() >= hscdatapos->maximum()) {
        if (!chkLoop->isChecked()) {
            stopPlaying();
            return;
        }
        hscdatapos->setValue(0);
        if (!self || !playing()) return;
    }
    hscdatapos->setValue(hscdatapos->value() + 1);
    if (!self || !playing()) return;
    stepClock_.start();
    stepper.start(hscspeed->value());
}

void frmPlayer::cmdReset_Click() { hscdatapos->setValue(0); }

void frmPlayer::hscdatapos_Change() {
    setHourglass(true);
    session().SeekBusy = kTrue;
    // The replay lets window events run; closing the window among them
    // deletes it before the replay comes back here.
    const QPointer<frmPlayer> self(this);
    trapped([this] { PlayData(hscdatapos->value()); });
    session().SeekBusy = kFalse;
    if (!self) return;
    hscdatapos->setEnabled(true);
    if (!playing()) setHourglass(false);
}

void frmPlayer::setHourglass(bool on) {
    if (on == hourglass_) return;
    hourglass_ = on;
    if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

void frmPlayer::closeEvent(QCloseEvent* event) {
    Form_Unload();
    QDialog::closeEvent(event);
}

void frmPlayer::done(int result) {
    Form_Unload();
    QDialog::done(result);
}

void showDataPlayer() {
    if (settings().mnuConnect()) {
        prompts().msgBox("Cannot play data while connected for new data\r\nPlease un-uncheck 'Connect'", Prompts::OkOnly,
                         QApplication::applicationName());
        return;
    }
    if (g_player) {
        g_player->close();
        delete g_player;
    }
    QWidget* owner = isMainFormLoaded() ? &MainForm() : nullptr;
    g_player = new frmPlayer(owner);
    g_player->setAttribute(Qt::WA_DeleteOnClose);
    // While it is open the main window takes no input; its plot is still drawn.
    g_player->setWindowModality(Qt::ApplicationModal);
    g_player->Form_Load();
    bringUp(*g_player);
}

frmPlayer* dataPlayer() { return g_player; }
