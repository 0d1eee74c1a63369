#include "macro_builder/frmMacButton.h"
#include "core/Globals.h"
#include "objects_runtime/ShownText.h"
#include "platform/LineEnds.h"
#include "state/EngineView.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

namespace {
// Both boxes hold one line: a "!BUTC" line gives the button back only while
// its caption and code have no line break, nor a TAB, which ends a line as
// well. A pasted break in the code stands as the "(CR)" that separates
// instructions; in the caption as a blank.
void keepOneLine(QLineEdit* box, const QString& lineBreak) {
    QObject::connect(box, &QLineEdit::textChanged, box, [box, lineBreak](const QString& typed) {
        const QString text = lineEndsAs(typed, lineBreak).replace(u'\t', lineBreak);
        if (text == typed) return;
        const int fromEnd = int(typed.size()) - box->cursorPosition();
        box->setText(text);
        box->setCursorPosition(int(text.size()) - fromEnd);
    });
}
} // namespace

frmMacButton::frmMacButton(std::size_t index, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      MacButtonIndex(index) {
    setObjectName(QStringLiteral("frmMacButton"));
    setWindowTitle(QStringLiteral("Macro Button Configuration"));
    setModal(true);

    auto* grid = new QGridLayout(this);
    txtCaption = new QLineEdit(this);
    txtCaption->setObjectName(QStringLiteral("txtCaption"));
    txtCode = new QLineEdit(this);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtCode->setMinimumWidth(320);
    // A "!BUTC" line sets texts of any length: a one-line box cuts what it
    // is given at its default limit, which OK would store in the button.
    for (QLineEdit* box : {txtCaption, txtCode}) box->setMaxLength(std::numeric_limits<int>::max());
    keepOneLine(txtCaption, QStringLiteral(" "));
    keepOneLine(txtCode, QStringLiteral("(CR)"));
    grid->addWidget(new QLabel(QStringLiteral("Caption:"), this), 0, 0);
    grid->addWidget(txtCaption, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Macro:"), this), 1, 0);
    grid->addWidget(txtCode, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Use (CR) to separate instructions"), this), 2, 1);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    connect(cmdOK, &QPushButton::clicked, this, &frmMacButton::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMacButton::cmdCancel_Click);

    Form_Load();
    setFixedSize(sizeHint());
}

void frmMacButton::Form_Load() {
    if (MacButtonIndex >= G().MacButtonCode.size()) return;
    // As one line, the caption and the code are still the texts of the work
    // that gave them.
    const KeptText& caption = G().MacButtonCaption[MacButtonIndex];
    txtCaption->setText(caption.text);
    noteShown(txtCaption, txtCaption->text(), caption.origin);
    const KeptText& code = G().MacButtonCode[MacButtonIndex];
    txtCode->setText(code.text);
    noteShown(txtCode, txtCode->text(), code.origin);
}

void frmMacButton::cmdOK_Click() {
    if (MacButtonIndex < G().MacButtonCode.size()) {
        Globals& g = G();
        // A caption or a code the person typed is their own; one left as it
        // was shown keeps the origin of the work that gave it.
        writeBack(g.MacButtonCaption[MacButtonIndex], shownText(txtCaption, txtCaption->text()));
        writeBack(g.MacButtonCode[MacButtonIndex], shownText(txtCode, txtCode->text()));
        engineView().macroButtonCaption(MacButtonIndex, g.MacButtonCaption[MacButtonIndex].text);
    }
    accept();
}

void frmMacButton::cmdCancel_Click() { reject(); }
