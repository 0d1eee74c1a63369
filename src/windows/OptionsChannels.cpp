#include "core/PlotState.h"
#include "windows/ColorBox.h"
#include "windows/frmOptions.h"
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>

// The colour tab's boxes and the channel rows. The boxes start from the
// plot's colours and channel i from palette colour i.
void frmOptions::buildChannelControls() {
    auto* group = new QGroupBox("Colors", this);
    group->setObjectName("fraColors");
    auto* grid = new QGridLayout(group);
    auto box = [&](const char* name, ColorValue colour, const char* caption, int row) {
        auto* b = new ColorBox(colour, group);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromLatin1(caption));
        grid->addWidget(new QLabel(QString::fromLatin1(caption), group), row, 0);
        grid->addWidget(b, row, 1);
        return b;
    };
    const PlotState& plot = Plot();
    picColorGrid = box("picColorGrid", plot.GridColor, "Grid", 0);
    picColorText = box("picColorText", plot.PlotTextColor, "Text", 1);
    PicColorBack = box("PicColorBack", plot.PlotBackColor, "Background", 2);
    PicColorDigital = box("PicColorDigital", plot.DigitalColor, "Digital", 3);

    cboAWidth = new QComboBox(group);
    cboAWidth->setObjectName("cboAWidth");
    for (int w = 1; w <= 10; ++w) cboAWidth->addItem(QString::number(w));
    cboAWidth->setCurrentIndex(1);
    grid->addWidget(new QLabel("Analog Width", group), 4, 0);
    grid->addWidget(cboAWidth, 4, 1);

    for (int i = 0; i < 10; ++i) {
        const int row = 5 + i;
        const auto n = size_t(i);
        PicColorAnalog[n] = new ColorBox(kPalette[n], group);
        PicColorAnalog[n]->setObjectName(QString("PicColorAnalog_%1").arg(i));
        chkShowAnalog[n] = new QCheckBox("Show Channel Plotting", group);
        chkShowAnalog[n]->setObjectName(QString("chkShowAnalog_%1").arg(i));
        chkShowAnalog[n]->setChecked(true);
        txtAinSpan[n] = new QLineEdit("1.0", group);
        txtAinSpan[n]->setObjectName(QString("txtAinSpan_%1").arg(i));
        txtAinOffset[n] = new QLineEdit("0", group);
        txtAinOffset[n]->setObjectName(QString("txtAinOffset_%1").arg(i));
        grid->addWidget(new QLabel(QString("Ch %1").arg(i), group), row, 0);
        grid->addWidget(PicColorAnalog[n], row, 1);
        grid->addWidget(chkShowAnalog[n], row, 2);
        grid->addWidget(txtAinSpan[n], row, 3);
        grid->addWidget(txtAinOffset[n], row, 4);
    }
    txtMult = new QLineEdit("1", group);
    txtMult->setObjectName("txtMult");
    txtMult->hide();

    if (auto* form = qobject_cast<QFormLayout*>(layout())) form->addRow(group);
}
