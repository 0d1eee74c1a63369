#pragma once
// The plot's background picture and the picture holder it shares with the
// image codes.
//
// Picture names from lines, macros and plot files are files of the program's
// media folder and may not climb out of it; a full path is read only inside
// the program's or the documents folder, or when the person chose it.
#include "core/MediaFiles.h"
#include <QString>

class QImage;

// Loads the picture named (as written in a line) into the holder Image1 and
// remembers the name in bimgLoaded. With fallback, a name that cannot be
// read gives the media folder's "unknown.jpg" instead. When nothing could be
// loaded, the holder is marked missing (bimgMissing), so that no stale
// picture is painted for the name. Returns false in that case.
bool loadHeldPicture(const QString& name, bool fallback);

// Paints the picture named in BIMG, stretched over its rectangle of the
// drawing page, under the grid and every drawing. A picture that cannot be
// loaded is reported once (when its name is first met) and nothing is
// painted for it; other failures end the painting without a report.
void drawBIMG();
