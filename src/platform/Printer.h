#pragma once
// The printer as the program drives it: an orientation, a drawing scale that
// covers the printable area, lines of text at a current position, pictures
// stretched into rectangles, and a document that is sent or thrown away. A
// document begins with its first output. Tests install a RecordingPrinter.
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

class QPaintDevice;
class QPrinter;

class Printer {
public:
    enum { Portrait = 1, Landscape = 2 };
    virtual ~Printer() = default;
    virtual int Orientation() const = 0;
    // Takes effect from the next page.
    virtual void setOrientation(int orientation) = 0;
    // Size of the printable area in printer units.
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;
    double CurrentX = 0;
    double CurrentY = 0;
    // One line with its top left at the current position; the position then
    // moves to the start of the next line (CurrentY down, CurrentX kept).
    virtual void Print(const QString& line) = 0;
    virtual void PaintPicture(const QImage& picture, double x, double y, double width, double height) = 0;
    // Sends the open document; nothing when none is open. Throws when the
    // printer does not take it.
    virtual void EndDoc() = 0;
    // Throws the open document away.
    virtual void KillDoc() = 0;
    // The printer set-up dialog, in which the person picks and sets up the
    // printer that printing then uses; false, nothing changed, on Cancel.
    virtual bool ShowPrinter() = 0;
};

// A QPrinter drawn on in twips of its printable area. The open document's
// lines and pictures are kept until EndDoc draws them onto the printer, so a
// page can collect plots over several calls and KillDoc can still throw it
// away: the printer itself cannot take back what was drawn on it.
class QtPrinter : public Printer {
public:
    // With an output file the document is written there as PDF.
    explicit QtPrinter(const QString& pdfFile = QString());
    ~QtPrinter() override;
    int Orientation() const override;
    void setOrientation(int orientation) override;
    double ScaleWidth() const override;
    double ScaleHeight() const override;
    void Print(const QString& line) override;
    void PaintPicture(const QImage& picture, double x, double y, double width, double height) override;
    void EndDoc() override;
    void KillDoc() override;
    bool ShowPrinter() override;
    // Draws the open page onto a device as EndDoc draws it onto the printer:
    // the printable area fills the device, text keeps its size on the paper.
    void paintPage(QPaintDevice& device) const;

private:
    struct Item {
        QRectF rect;
        QString text; // a line when picture is null
        QFont font;   // in points on the paper
        QImage picture;
    };
    // The first output opens the document; true from then to EndDoc or KillDoc.
    void openDoc();
    void paintItems(QPaintDevice& device, const QList<Item>& items) const;
    std::unique_ptr<QPrinter> printer_;
    QList<Item> page_;
    bool open_ = false;
};

class RecordingPrinter : public Printer {
public:
    struct Op {
        enum Kind { Text, Picture, EndDoc, KillDoc, SetUp } kind;
        QString text;
        double x = 0, y = 0, width = 0, height = 0;
        int orientation = 0; // the orientation in force at the time
    };
    static constexpr double kLineHeight = 200;
    // Portrait; turning the page swaps width and height.
    RecordingPrinter(double portraitWidth = 8000, double portraitHeight = 10000)
        : w_(portraitWidth), h_(portraitHeight) {}
    int Orientation() const override { return orientation_; }
    void setOrientation(int orientation) override {
        if (orientation != Portrait && orientation != Landscape) throw std::invalid_argument("orientation");
        orientation_ = orientation;
    }
    double ScaleWidth() const override { return orientation_ == Portrait ? w_ : h_; }
    double ScaleHeight() const override { return orientation_ == Portrait ? h_ : w_; }
    void Print(const QString& line) override {
        ops.append({Op::Text, line, CurrentX, CurrentY, 0, 0, orientation_});
        CurrentY += kLineHeight;
    }
    void PaintPicture(const QImage& picture, double x, double y, double width, double height) override {
        ops.append({Op::Picture, {}, x, y, width, height, orientation_});
        pictures.append(picture);
    }
    void EndDoc() override { ops.append({Op::EndDoc, {}, 0, 0, 0, 0, orientation_}); }
    void KillDoc() override { ops.append({Op::KillDoc, {}, 0, 0, 0, 0, orientation_}); }
    // The set-up is answered in advance: with setUpOrientation given the
    // person chose that orientation and OK; without one, Cancel.
    bool ShowPrinter() override {
        ops.append({Op::SetUp, {}, 0, 0, 0, 0, orientation_});
        if (!setUpOrientation) return false;
        setOrientation(*setUpOrientation);
        return true;
    }

    QList<Op> ops;
    std::optional<int> setUpOrientation;
    QList<QImage> pictures;

private:
    double w_, h_;
    int orientation_ = Portrait;
};

// The printer in use; setPrinter(nullptr) restores the real one. The caller
// keeps ownership of what it installs.
Printer& printer();
void setPrinter(Printer* p);
