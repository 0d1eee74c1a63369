#pragma once
// The plot fixture with a program folder of its own (media, sounds and
// macro folders under the test's HOME) and small pictures made on the spot.
//
// The quadrant picture is 2 x 2 pixels: red top left, green top right, blue
// bottom left and (F0, 0F, AA) bottom right. Painted into the rectangle of
// times 10..30 and values 20..60 it covers the page pixels x 44..83 and
// y 110..149, one quadrant per 20 x 20 block.
#include "TestSupport.h"
#include "drawing/BackgroundImage.h"
#include "plot/PlotFixture.h"
#include "plot/SmallPlotGrid.h"
#include <QDir>
#include <QImage>
#include <array>
#include <memory>
#include <vector>

inline const QColor kGreen(0, 255, 0), kBlue(0, 0, 255), kOdd(0xF0, 0x0F, 0xAA);

class ImagesFixture : public PlotFixture {
protected:
    void SetUp() override {
        PlotFixture::SetUp();
        app_ = testsupport::homeDir() + "/app";
        for (const char* folder : {"/Media/sounds", "/Macro"}) QDir().mkpath(app_ + folder);
        session().AppPath = app_;
    }
    void TearDown() override {
        setPlotObjectAccess({});
        PlotFixture::TearDown();
    }

    QString media(const QString& name) const { return app_ + "/Media/" + name; }

    static QImage quadrants() {
        QImage img(2, 2, QImage::Format_RGB32);
        img.setPixelColor(0, 0, kRed);
        img.setPixelColor(1, 0, kGreen);
        img.setPixelColor(0, 1, kBlue);
        img.setPixelColor(1, 1, kOdd);
        return img;
    }
    static QImage solid(const QColor& c, int size = 4) {
        QImage img(size, size, QImage::Format_RGB32);
        img.fill(c);
        return img;
    }
    void save(const QImage& img, const QString& file) { ASSERT_TRUE(img.save(file)) << file.toStdString(); }

    QString draw(const QString& line, int datp = 0) { return DrawData(line.left(1), line + '\r', datp); }
    // Gives point record i a kind, as the interpreter does before it draws a "^" line.
    void kind(int i, const QString& k) { session().points.setKind(i, k); }

    // The pixels at the centres of the four quadrant blocks of the rectangle
    // x 44..83, y 110..149: top left, top right, bottom left, bottom right.
    std::array<QColor, 4> blocks() { return {pixel(54, 120), pixel(74, 120), pixel(54, 140), pixel(74, 140)}; }

    QString app_;
};

inline PlotObjectView object(const QString& name, const QString& type, QObject* ctl) {
    PlotObjectView o;
    o.Name = name;
    o.OType = type;
    o.Ctl = ctl;
    return o;
}

// Installs an object table: entries 1 on in the order given.
inline void installObjects(std::vector<PlotObjectView> table) {
    table.insert(table.begin(), PlotObjectView{});
    auto shared = std::make_shared<std::vector<PlotObjectView>>(std::move(table));
    PlotObjectAccess a;
    a.count = [shared] { return int(shared->size()) - 1; };
    a.object = [shared](int i) { return shared->at(size_t(i)); };
    setPlotObjectAccess(std::move(a));
}
