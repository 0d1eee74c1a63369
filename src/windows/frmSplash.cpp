#include "windows/frmSplash.h"
#include <QVBoxLayout>

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen) {
    setObjectName("frmSplash");
    // The progress texts differ in length: the layout gives the label room for each.
    auto* rows = new QVBoxLayout(this);
    lblStat = new QLabel(this);
    lblStat->setObjectName("lblStat");
    lblStat->setTextFormat(Qt::PlainText);
    rows->addWidget(lblStat);
}
