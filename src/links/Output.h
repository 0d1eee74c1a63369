#pragma once
// Text for the controller: one reply line (sendata) or text as it stands
// (sendataR), over the serial port or the TCP gateway. Nothing goes out
// unless "Connected" is checked. A binary-mode text that cannot become one
// byte throws RuntimeError and sends nothing.
#include <QString>

void sendata(QString strout);
void sendataR(QString strout);
