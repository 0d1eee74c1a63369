// Text for the controller: one reply line (sendata) or text as it stands
// (sendataR), over the serial port or the TCP gateway.
#include "links/Output.h"
#include "core/ErrorLog.h"
#include "links/LinkIntake.h"
#include "links/Links.h"
#include "links/SerialLink.h"
#include "links/TcpLink.h"
#include "platform/SerialControl.h"
#include "shared/Value.h"
#include "state/Settings.h"

namespace {

// In binary mode a number goes out as the one byte of its value and any
// other text as the decimal code of its first character.
QString binaryForm(const QString& text) {
    if (isNumericText(text)) {
        const std::int64_t code = roundHalfEven(textValue(text));
        if (code < 0 || code > 255) throw RuntimeError("Invalid procedure call or argument");
        return QString(QChar(static_cast<char16_t>(code)));
    }
    if (text.isEmpty()) throw RuntimeError("Invalid procedure call or argument");
    return QString::number(text.at(0).unicode());
}

void writeSerial(const QString& text) {
    // The binary form's byte values pass unchanged.
    if (links().SerialComm->Output(encodeLinkText(text)) == 0) links().flashSend();
    else serialSendFailed();
}

} // namespace

void sendata(QString strout) {
    const Settings& s = settings();
    if (!s.mnuConnect()) return;
    const bool binary = s.mnuUseBinary();
    if (binary) strout = binaryForm(strout);
    if (s.chkMicroEcho()) strout += "|Q|";
    if (s.optSer()) writeSerial(binary ? strout : strout + '\r');
    else TCPSend(strout + '\r');
}

void sendataR(QString strout) {
    const Settings& s = settings();
    if (!s.mnuConnect()) return;
    if (s.chkMicroEcho()) strout += "|Q|";
    if (s.optSer()) writeSerial(strout);
    else TCPSend(strout);
}

void sendTypedLine(const QString& text) {
    const Settings& s = settings();
    if (!s.mnuConnect()) return;
    if (s.optSer()) writeSerial(text + '\r');
    else TCPSend(text + '\r');
}
