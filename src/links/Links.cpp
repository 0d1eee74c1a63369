#include "links/Links.h"
#include "links/LinkIntake.h"
#include "links/SerialLink.h"
#include "links/SerialReceive.h"
#include "links/TcpLink.h"
#include "platform/SerialControl.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QTcpSocket>
#include <chrono>

namespace {
constexpr std::chrono::milliseconds kLampTime{200};

// When the link last brought bytes. A stream brings them many times within
// the lamp's time: rather than restarting the lamp's timer for each read
// (which costs more than taking a short read), the timer runs from the first
// and, when it fires, waits on for what is left since the last.
std::chrono::steady_clock::time_point g_lastReceived;
} // namespace

Links::Links() {
    for (QTimer* t : {&tmrRX, &tmrTX}) {
        t->setSingleShot(true);
        t->setInterval(kLampTime);
    }
    connect(&tmrRX, &QTimer::timeout, this, [this] {
        using namespace std::chrono;
        const auto left = kLampTime - duration_cast<milliseconds>(steady_clock::now() - g_lastReceived);
        if (left > milliseconds(0)) {
            tmrRX.start(left);
            return;
        }
        engineView().linkLamp(EngineView::LinkLamp::Receive, EngineView::LampColour::Green);
    });
    connect(&tmrTX, &QTimer::timeout, this,
            [] { engineView().linkLamp(EngineView::LinkLamp::Send, EngineView::LampColour::Green); });
    tmrClosed.setSingleShot(true);
    connect(&tmrClosed, &QTimer::timeout, this, [] { reportLinkClosed(); });
    // The port's input mode follows "Use Binary Data", whoever sets it. A
    // frame cut short by the switch goes: kept, it would shift every frame
    // after binary data is back on. So does a text line cut short by it,
    // which would run into the first frame's line.
    // Framed-line mode lasts only while "ASCII Error Trap" checks the frames:
    // with the trap off nothing takes the braces off again, and each line
    // the program queues in braces (a typed line, a macro's) would come to
    // nothing. The next framed line that arrives with the trap on starts it again.
    connect(&settings(), &Settings::changed, this, [](const SettingBase* f) {
        if (f == &settings().mnuErrT && !settings().mnuErrT()) session().bracecheck = kFalse;
    });
    connect(&settings(), &Settings::changed, this, [](const SettingBase* f) {
        if (f != &settings().mnuUseBinary) return;
        applyInputMode();
        if (!settings().mnuUseBinary()) dropHeldFrame("when binary data was switched off");
        else dropCutTextLine("when binary data was switched on");
    });
    build();
}

Links::~Links() { dismantle(); }

void Links::build() {
    SerialComm = new SerialControl(this);
    connect(SerialComm, &SerialControl::OnComm, this, [] { SerialComm_OnComm(); });
    connect(SerialComm, &SerialControl::Buffered, this, [] { serialBuffered(); });
    sckclient = new QTcpSocket(this);
    sckclient->setObjectName("sckclient");
    sckclient->setReadBufferSize(kSocketReadBufferBytes);
    connect(sckclient, &QTcpSocket::readyRead, this, [] { sckclient_DataArrival(); });
    connect(sckclient, &QTcpSocket::disconnected, this, [] { sckclient_Close(); });
    connect(sckclient, &QTcpSocket::errorOccurred, this, [](QAbstractSocket::SocketError e) { sckclient_Error(e); });
    applyInputMode(*SerialComm);
}

void Links::dismantle() {
    tmrRX.stop();
    tmrTX.stop();
    tmrClosed.stop();
    // A socket still open is aborted as the links go; its events must not
    // reach the link procedures, which would find the socket half gone.
    if (sckclient) {
        sckclient->disconnect();
        sckclient->abort();
        delete sckclient;
        sckclient = nullptr;
    }
    if (SerialComm) {
        SerialComm->disconnect();
        if (SerialComm->PortOpen()) SerialComm->setPortOpen(false);
        delete SerialComm;
        SerialComm = nullptr;
    }
}

void Links::reset() {
    dismantle();
    build();
}

// While its timer runs a lamp is still red from the last flash (only the
// timer turns it green): a stream's deliveries only push the timer on, and
// the lamp is not painted again for each of them.
void Links::flashReceive() {
    g_lastReceived = std::chrono::steady_clock::now();
    if (tmrRX.isActive()) return;
    engineView().linkLamp(EngineView::LinkLamp::Receive, EngineView::LampColour::Red);
    tmrRX.start(kLampTime);
}

void Links::flashSend() {
    if (!tmrTX.isActive()) engineView().linkLamp(EngineView::LinkLamp::Send, EngineView::LampColour::Red);
    tmrTX.start();
}

Links& links() {
    // Made on first use, once the application runs, and kept to the end:
    // the port and socket need the event loop that goes before statics do.
    static Links* l = new Links;
    return *l;
}

void resetLinks() { links().reset(); }
