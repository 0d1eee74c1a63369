#pragma once
// The data player's replay step: the point store drawn on the drawing page up
// to a record position, going on from where the last step stopped.
#include <QString>
#include <functional>

// Where the step shows each record it replays: the record's text, and its
// position ("stamp (time)- n of count"). The player window installs them;
// without them the texts go nowhere. Both hear of every record; `shown` is
// told before the step lets window events run and when it ends, so boxes
// that keep the texts until then show the last ones whenever anyone can look.
struct PlayerBoxes {
    std::function<void(const QString&)> txtData;
    std::function<void(const QString&)> txtPoint;
    std::function<void()> shown;
};
void setPlayerBoxes(PlayerBoxes boxes);

// Replays records up to Datapos, both ends included, and none past the last
// record written (PointStore::lastRecord): from the last position
// when Datapos is not below it, otherwise (and on the first call) from record
// 0 on a cleared page with its grid. Records are drawn by their text: "^" a
// stored drawing line, "%" a digital line, a bare number an analog point in
// AnalogColor. Window events run at every hundredth record, and after each
// record while "Show redrawing" is checked and the serial port is closed;
// the main window shows meanwhile how far the step has come ("Playing Data"),
// as it does for a plot file being read.
// PlayBusy is set while it runs; PlayBusy and SeekBusy are clear when it
// returns, whatever failed. A step that fails is skipped and nothing is
// reported. A step for the player ends when the player closes meanwhile, and
// a step ends where it is when another one begins while it lets events run:
// the newer one goes on from there, or starts again when it asks for less,
// and the page then shows the newer position.
void PlayData(int Datapos);
