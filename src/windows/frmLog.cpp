#include "windows/frmLog.h"
#include <QHBoxLayout>
#include <QVBoxLayout>

frmLog::frmLog(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("frmLog");
    setWindowTitle("Log");
    auto* layout = new QVBoxLayout(this);
    lstLog = new QListWidget(this);
    lstLog->setObjectName("lstLog");
    layout->addWidget(lstLog);
    auto* boxes = new QHBoxLayout;
    auto box = [&](const char* name, const char* caption) {
        auto* b = new QCheckBox(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        boxes->addWidget(b);
        return b;
    };
    chkRaw = box("chkRaw", "Raw");
    chkComments = box("chkComments", "Cmnts");
    ChkControl = box("ChkControl", "Cntl");
    chkDraw = box("chkDraw", "Draw");
    chkAnalog = box("chkAnalog", "Anlg");
    chkDigital = box("chkDigital", "Dig");
    chkPOBJ = box("chkPOBJ", "POBJ");
    optmicro = new QRadioButton("Terminal Mode", this);
    optmicro->setObjectName("optmicro");
    boxes->addWidget(optmicro);
    layout->addLayout(boxes);
}

void frmLog::addEntry(const QString& text) {
    // QListWidgetItem shows its text as plain text, never as markup.
    lstLog->addItem(text);
}

void frmLog::trimToLimit() {
    while (lstLog->count() > kMaxEntries) delete lstLog->takeItem(0);
}

QStringList frmLog::entries() const {
    QStringList out;
    for (int i = 0; i < lstLog->count(); ++i) out << lstLog->item(i)->text();
    return out;
}
