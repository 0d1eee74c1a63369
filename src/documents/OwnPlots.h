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
#include "shared/Origin.h"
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
    // False where there is no key, or the key cannot be read.
    bool hasKey() const { return mac_ != nullptr; }
    // Both in hex.
    QByteArray keyed();
    QByteArray plain();

private:
    std::unique_ptr<QMessageAuthenticationCode> mac_;
    QCryptographicHash plain_{QCryptographicHash::Sha256};
};

// Whether digest is recorded as a plot saved for this person. A key or a
// record that is there but cannot be read whole (cut short, garbled,
// unreadable, a folder) is trusted for nothing and left as it is, for the
// person to look at; the log window says so once for each.
bool isOwnPlot(const QByteArray& digest);
// Records digest, the most recent last, or moves it there when it is
// recorded already (a plot of theirs opened again); the oldest beyond
// kMostOwnPlots are dropped. False, told in the log window, when it could
// not be recorded.
bool recordOwnPlot(const QByteArray& digest);
constexpr int kMostOwnPlots = 5000;
// Whether digest is recorded, as isOwnPlot, read once: when it is, it moves
// to the newest end, so that the plots the person opens are the last
// dropped. A renewal that cannot be written is told in the log window; the
// plot is theirs all the same. An empty digest (one made without a key)
// says here why the key names no plot: reading it for the digest, at the
// start of an opening, says nothing, as the opening's new plot would clear
// the status bar over it.
bool renewOwnPlot(const QByteArray& digest);
// Records plotFile as it is now, when its bytes are still those opened
// (opened is their plain digest); false, told in the log window, otherwise.
bool recordOpenedPlot(const QString& plotFile, const QByteArray& opened);

// Whether work of this origin is the person's own where a save asks whose
// its text is: nobody's, or a plot of their own opened unchanged. Any plot
// file's work besides, allowed or not, is not.
bool isPersonsOwn(const OriginRef& origin);

// The key and the record, in a folder of the settings folder.
QString ownPlotKeyPath();
QString ownPlotRecordPath();
