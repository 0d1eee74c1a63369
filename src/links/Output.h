#pragma once
// Text for the controller: one reply line (sendata) or text as it stands
// (sendataR), over the serial port or the TCP gateway. Nothing goes out
// unless "Connected" is checked. A binary-mode text that cannot become one
// byte throws RuntimeError and sends nothing.
#include <QString>

void sendata(QString strout);
void sendataR(QString strout);
// A line the user typed for the controller: the text and a CR exactly as
// typed, with no echo marker and no binary form.
void sendTypedLine(const QString& text);
