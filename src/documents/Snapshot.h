#pragma once
// JPEG snapshots of the viewed plot page or of the whole main window.
#include "shared/Origin.h"
#include <QImage>
#include <QString>

// Writes the snapshot named after snapname (trimmed, with the date and time
// when "Append Date and Time to file names" is checked) into the Snapshots
// folder, sets snapName and snapFile and reports in the message panel. True
// when the file was written.
bool snapshot(const QString& snapname, const OriginRef& namedBy);

// Writes a snapshot picture at path in the JPEG quality set; the program's
// own Snapshots folder comes back first if it was removed meanwhile, as the
// plot saves do with theirs. True when the file was written.
bool writeSnapshotJpeg(const QImage& picture, const QString& path);

// The picture a snapshot or a print takes: the whole window when "Save/Print/
// snap entire form" is checked, otherwise the given page's retained image.
QImage capturePicture(bool pageZero);
