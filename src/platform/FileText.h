#pragma once
// The text of a file the program reads back (plot files, macros, templates,
// list files): UTF-8, as the program writes them; a file that is no valid
// UTF-8 is an older one in the Windows code page and is read byte for byte.
#include <QByteArray>
#include <QString>

QString decodedFileText(const QByteArray& bytes);
