#pragma once
// The TCP client link to the controller's network gateway. The socket is the
// links' (links/Links.h); its settings are txtIP, txtPort and txtPassword, and
// its status text shows in the configuration window.
#include <QAbstractSocket>
#include <QString>

// The socket keeps at most this much that the program has not taken; the
// rest stays with the system, whose receive window then holds the gateway back.
constexpr qint64 kSocketReadBufferBytes = 64 * 1024;

// Opens the link: sends the gateway password first and waits up to 10 s
// for any reply. Called by the connect toggle.
void TCPConnect();
// Closes the link. Called by the connect toggle.
void tcpClosed();
// Sends the text unchanged, connecting first when the socket is not
// connected (no password is sent on such a connection). Nothing goes out
// while "Connected" is unchecked.
void TCPSend(const QString& strSend);
// Waits the given number of seconds while window events go on running.
void SecPause(double secondsToPause);
// Shows the link's status text.
void Stat(const QString& strtext);

// The password TCPConnect sends: the password box, or the stored default
// ("DefaultPSWD", the gateway's factory password) when the box is empty.
QString gatewayPassword();

// Takes what the socket holds, as far as the input queue has room for it.
void readLinkSocket();

// Socket events.
void sckclient_DataArrival();
void sckclient_Close();

// Shows the "TCP Connection Closed" box for a gateway's hang-up: never from
// within the interpreter's call (it waits for the call to end) and never a
// second one while one is open.
void reportLinkClosed();
void sckclient_Error(QAbstractSocket::SocketError error);
