// The configuration window's "Colors + Scale" tab: the plot's colours and
// widths, and the rows of channels 0 to 9 with their colour, "Show" box,
// multiplier and offset.
#include "windows/ColorBox.h"
#include "windows/OptionsBuild.h"
#include "windows/frmOptions.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <tuple>

using namespace options_build;

// Stacks the tab in one vertical layout: the colour and width grid, the two channel blocks, the
// plot image row and the right-aligned Set button, with a last stretch that keeps them at the top.
void frmOptions::buildColorsTab(QWidget* page) {
    auto* v = new QVBoxLayout(page);
    v->addWidget(label(page, "Click Colors to select."));

    auto* plot = new QGridLayout;
    plot->addWidget(label(page, "Width"), 0, 2);
    auto colourBox = [&](const char* name, ColorValue colour) { return named(new ColorBox(colour, page), name); };
    // Editable, listing widths 1 to 10; listBox turns off insertion, so a typed width is not added
    // as an item.
    auto widthList = [&](const char* name) {
        auto* c = listBox(page, name, true);
        for (int w = 1; w <= 10; ++w) c->addItem(QString::number(w));
        return c;
    };
    picColorGrid = colourBox("picColorGrid", kPalette[2]);
    picColormGrid = colourBox("picColormGrid", kPalette[10]);
    // Made and named but hidden, and never put in the grid.
    picColormGrid->hide();
    PicColorDigital = colourBox("PicColorDigital", kPalette[9]);
    PicColorBack = colourBox("PicColorBack", kPalette[15]);
    picColorText = colourBox("picColorText", kPalette[0]);
    cboGridWidth = widthList("cboGridWidth");
    cboAWidth = widthList("cboAWidth");
    cboDWidth = widthList("cboDWidth");
    // Each row puts its caption in column 0, its colour box in column 1 and its width list in
    // column 2, starting at row 1 under the Width header; a null entry leaves that cell empty, so
    // Analog has only a width and Back and Scale have only a colour.
    const std::tuple<const char*, ColorBox*, QComboBox*> rows[] = {
        {"Major Grid:", picColorGrid, cboGridWidth}, {"Digital:", PicColorDigital, cboDWidth},
        {"Analog:", nullptr, cboAWidth},             {"Back:", PicColorBack, nullptr},
        {"Scale:", picColorText, nullptr},
    };
    int r = 1;
    for (const auto& [caption, box, width] : rows) {
        plot->addWidget(label(page, caption), r, 0);
        if (box) plot->addWidget(box, r, 1);
        if (width) plot->addWidget(width, r, 2);
        ++r;
    }
    // The empty fourth column takes any spare width, so the three used columns keep their natural
    // size.
    plot->setColumnStretch(3, 1);
    v->addLayout(plot);

    // Two columns of five channels, each under its own header.
    auto* channels = new QGridLayout;
    for (int column = 0; column < 2; ++column)
        channels->addWidget(label(page, "Show  Value    x            +"), 0, column * 5, 1, 5);
    for (int i = 0; i < 10; ++i) {
        const auto n = size_t(i);
        // Channels 0 to 4 fill the left block and 5 to 9 the right one: channel 7 goes to row 1 +
        // 7 % 5 = 3, in columns 5 to 9.
        const int row = 1 + i % 5, column = (i / 5) * 5;
        chkShowAnalog[n] = new QCheckBox(page);
        chkShowAnalog[n]->setObjectName(QString("chkShowAnalog_%1").arg(i));
        chkShowAnalog[n]->setToolTip("Show Channel Plotting");
        lblspandata[n] = new QLabel(QString("CH%1").arg(i), page);
        lblspandata[n]->setObjectName(QString("lblspandata_%1").arg(i));
        // Channel n starts with palette entry n, and each control's object name ends in its
        // channel number, as chkShowAnalog_7.
        PicColorAnalog[n] = new ColorBox(kPalette[n], page);
        PicColorAnalog[n]->setObjectName(QString("PicColorAnalog_%1").arg(i));
        txtAinSpan[n] = new QLineEdit(page);
        txtAinSpan[n]->setObjectName(QString("txtAinSpan_%1").arg(i));
        txtAinOffset[n] = new QLineEdit(page);
        txtAinOffset[n]->setObjectName(QString("txtAinOffset_%1").arg(i));
        for (QLineEdit* e : {txtAinSpan[n], txtAinOffset[n]}) e->setMaximumWidth(60);
        channels->addWidget(chkShowAnalog[n], row, column);
        channels->addWidget(lblspandata[n], row, column + 1);
        channels->addWidget(PicColorAnalog[n], row, column + 2);
        channels->addWidget(txtAinSpan[n], row, column + 3);
        channels->addWidget(txtAinOffset[n], row, column + 4);
    }
    v->addLayout(channels);

    auto* image = new QHBoxLayout;
    txtPlotImage = textBox(page, "txtPlotImage");
    cmdPlotImage = button(page, "cmdPlotImage", "...");
    // Kept narrow so the three dots do not widen the row.
    cmdPlotImage->setMaximumWidth(40);
    image->addWidget(label(page, "Plot Image:"));
    image->addWidget(txtPlotImage, 1);
    image->addWidget(cmdPlotImage);
    v->addLayout(image);
    cmdColorSet = button(page, "cmdColorSet", "Set");
    auto* set = new QHBoxLayout;
    set->addStretch();
    set->addWidget(cmdColorSet);
    v->addLayout(set);
    v->addStretch();
}
