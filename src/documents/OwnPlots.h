#pragma once
// The plots the program saved for this person. Each save of a plot that holds
// none of a plot file's work records a keyed digest of the bytes written, in
// the person's own settings folder, readable by them alone; a plot file whose
// bytes give a recorded digest is theirs and runs without the question
// (state/WorkOrigin.h). The key is made once, at random, and kept beside the
// record: another person's record, made under another key, names none of
// this person's files. The digest is of the bytes alone, so a copy the
// person makes, or the same bytes sent back to them, is the plot they saved;
// a byte changed is another file.
#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>
#include <QString>
#include <memory>

class QMessageAuthenticationCode;

// The keyed digest of a plot file's bytes, fed piece by piece as they are
// written or read, and their plain SHA-256. Opening a plot makes no key
// where there is none yet: no plot can be recorded under it then. Without
// a key the keyed digest is empty and names no plot.
class PlotDigest {
public:
    enum class Key { MadeIfNone, OnlyIfKept };
    explicit PlotDigest(Key key);
    ~PlotDigest();
    PlotDigest(const PlotDigest&) = delete;
    PlotDigest& operator=(const PlotDigest&) = delete;
    void add(QByteArrayView bytes);
    // Both in hex.
    QByteArray keyed();
    QByteArray plain();

private:
    std::unique_ptr<QMessageAuthenticationCode> mac_;
    QCryptographicHash plain_{QCryptographicHash::Sha256};
};

// Whether digest is recorded as a plot saved for this person.
bool isOwnPlot(const QByteArray& digest);
// Records digest, the most recent last; the oldest beyond kMostOwnPlots are
// dropped. False, told in the log window, when it could not be recorded.
bool recordOwnPlot(const QByteArray& digest);
constexpr int kMostOwnPlots = 5000;
// Records plotFile as it is now, when its bytes are still those opened
// (opened is their plain digest); false, told in the log window, otherwise.
bool recordOpenedPlot(const QString& plotFile, const QByteArray& opened);

// Whether anything a plot save writes is a plot file's work, allowed or not
// (the plot of the person's own excepted): an object's action, update text,
// value or list items, the object area's, the arrivals', the reset's and the
// timers' texts, a named data value or label, or the plot's kept drawings
// and records; or whether the save itself is such work.
bool plotHoldsFileWork();

// The key and the record, in a folder of the settings folder.
QString ownPlotKeyPath();
QString ownPlotRecordPath();
