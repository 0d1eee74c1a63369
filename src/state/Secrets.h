#pragma once
// Passwords that arrive in instruction lines are never listed: wherever a
// line is shown, logged or saved, an instruction that carries one shows its
// password field, and everything after it on that line, as asterisks.
#include <QString>
#include <QStringView>

// The text (one line or many, ended by carriage returns) with the password of
// every instruction in it masked. Text without such an instruction comes
// back unchanged. An instruction that takes a password adds its code and
// field to the table in Secrets.cpp.
QString maskedSecrets(const QString& text);

// The same for a text written into a plot or macro file, where action texts
// stand in instruction lines: there an instruction also ends where its
// action text's line ends, at the stored line break "(ER)" or at "(;)". The
// mask stops there, so the action's further lines are written as they are.
QString maskedSecretsInFile(const QString& text);

// The asterisks a password is shown as.
QString secretMask();

// Where the password of the instruction whose "!" stands at bang begins in
// text; its field runs to the next carriage return. -1 when the instruction
// takes no password or none is given. Field 0 is compared without the white
// space around it.
qsizetype secretFieldStart(QStringView text, qsizetype bang);
