#pragma once
// Passwords that arrive in instruction lines are never listed: wherever the
// log window lists what came in, an instruction that carries one shows its
// password field, and everything after it on that line, as asterisks.
#include <QString>

// The text (one line or many, ended by carriage returns) with the password of
// every instruction in it masked. Text without such an instruction comes
// back unchanged. An instruction that takes a password adds its code and
// field to the table in Secrets.cpp.
QString maskedSecrets(const QString& text);
