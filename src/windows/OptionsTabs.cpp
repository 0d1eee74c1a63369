// The configuration window's "Axis", "Files", "Port" and "Data" tabs.
#include "windows/OptionsBuild.h"
#include "windows/frmOptions.h"
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace options_build;

namespace {
// A titled frame with its boxes in rows of caption and box.
std::pair<QGroupBox*, QFormLayout*> frame(QWidget* parent, const char* name, const char* title) {
    // The form layout is made on the group box, so every row added through it lands inside the
    // frame.
    auto* g = named(new QGroupBox(QString::fromLatin1(title), parent), name);
    return {g, new QFormLayout(g)};
}

void row(QFormLayout* f, const char* caption, QWidget* box) {
    // The caption's parent is the layout's widget, which is the group box for a frame, so the
    // caption and its box share one parent.
    f->addRow(label(f->parentWidget(), caption), box);
}

// Returns a strip with no margins whose leading stretch pushes the given widgets, in their order,
// to the right edge, so it lines up with the rows around it.
QWidget* rightAligned(QWidget* parent, std::initializer_list<QWidget*> widgets) {
    auto* strip = new QWidget(parent);
    auto* h = new QHBoxLayout(strip);
    h->setContentsMargins(0, 0, 0, 0);
    h->addStretch();
    for (QWidget* w : widgets) h->addWidget(w);
    return strip;
}
} // namespace

// Lays the tab on a four-column grid of caption, box, caption, box; the title box spans columns 1
// to 3.
void frmOptions::buildAxisTab(QWidget* page) {
    auto* grid = new QGridLayout(page);
    txtTitle = textBox(page, "txtTitle");
    grid->addWidget(label(page, "Window Title:"), 0, 0);
    grid->addWidget(txtTitle, 0, 1, 1, 3);
    txtmax = textBox(page, "txtmax", true);
    txtmin = textBox(page, "txtmin", true);
    txtTimeMax = textBox(page, "txtTimeMax", true);
    txtTimeMin = textBox(page, "txtTimeMin", true);
    grid->addWidget(label(page, "Analog Max:"), 1, 0);
    grid->addWidget(txtmax, 1, 1);
    grid->addWidget(label(page, "Time Max:"), 1, 2);
    grid->addWidget(txtTimeMax, 1, 3);
    grid->addWidget(label(page, "Analog Min:"), 2, 0);
    grid->addWidget(txtmin, 2, 1);
    grid->addWidget(label(page, "Time Min:"), 2, 2);
    grid->addWidget(txtTimeMin, 2, 3);

    // The time units are one set of options, in a frame of their own.
    auto* units = named(new QGroupBox(page), "fraUnits");
    auto* u = new QHBoxLayout(units);
    optSec = optionButton(units, "optSec", "Sec");
    optMin = optionButton(units, "optMin", "Min");
    optHr = optionButton(units, "optHr", "Hrs");
    for (QRadioButton* o : {optSec, optMin, optHr}) u->addWidget(o);
    // The units frame takes the left half of row 3 and the two check boxes the right half.
    grid->addWidget(units, 3, 0, 1, 2);
    auto* checks = new QVBoxLayout;
    chkRealTime = checkBox(page, "chkRealTime", "Real Time");
    chkLogY = checkBox(page, "chkLogY", "Use Log Axis");
    checks->addWidget(chkRealTime);
    checks->addWidget(chkLogY);
    grid->addLayout(checks, 3, 2, 1, 2);

    // Each frame comes back with its form layout; Grid Lines takes the left half of row 4 and Axis
    // Labels the right half.
    auto [lines, lf] = frame(page, "fraGridLines", "Grid Lines");
    txtALines = textBox(lines, "txtALines", true);
    txtTLines = textBox(lines, "txtTLines", true);
    row(lf, "A(Y):", txtALines);
    row(lf, "T(X):", txtTLines);
    grid->addWidget(lines, 4, 0, 1, 2);
    auto [labels, lbf] = frame(page, "fraAxisLabels", "Axis Labels");
    txtYLabel = textBox(labels, "txtYLabel");
    txtXlabel = textBox(labels, "txtXlabel");
    row(lbf, "A(Y):", txtYLabel);
    row(lbf, "T(X):", txtXlabel);
    grid->addWidget(labels, 4, 2, 1, 2);

    // txtMult is made, named and given a tip, but it is hidden and never put in the grid.
    txtMult = textBox(page, "txtMult", true);
    txtMult->setToolTip("Value which incoming data is multiplied by");
    txtMult->hide();
    OK = button(page, "OK", "Set");
    // The Set button, named OK, sits at the right of row 5 across all four columns; the stretch on
    // row 6 takes spare height so the rows stay at the top.
    grid->addWidget(rightAligned(page, {OK}), 5, 0, 1, 4);
    grid->setRowStretch(6, 1);
}

// Stacks four file-name frames, the JPEG quality row, two check boxes and a wrapped note, with a
// final stretch holding them at the top.
void frmOptions::buildFilesTab(QWidget* page) {
    auto* v = new QVBoxLayout(page);
    // Builds one titled frame holding the File Name caption, a box that takes the spare width and,
    // when note is not null, a trailing note; it adds the frame to the page and returns the box.
    auto fileName = [&](const char* frameName, const char* title, const char* name, const char* note) {
        auto* g = named(new QGroupBox(QString::fromLatin1(title), page), frameName);
        auto* h = new QHBoxLayout(g);
        auto* box = textBox(g, name);
        h->addWidget(label(g, "File Name:"));
        h->addWidget(box, 1);
        if (note) h->addWidget(label(g, note));
        v->addWidget(g);
        return box;
    };
    txtDatFileName = fileName("fraDataFile", "File name for data saves", "txtDatFileName", nullptr);
    txtMsgFileName = fileName("fraMsgFile", "File name for Message saves", "txtMsgFileName", nullptr);
    // Only the auto-save and snapshot frames carry a note after the box.
    txtAuotSaveTitle = fileName("fraAutoSave", "File name for auto save of plots", "txtAuotSaveTitle", "_Date_Time.plt");
    txtAutoSnap = fileName("fraAutoSnap", "File name for snapshots plots", "txtAutoSnap", "_Date_Time.jpg");
    auto* quality = new QHBoxLayout;
    txtJPEGQ = textBox(page, "txtJPEGQ", true);
    quality->addWidget(label(page, "JPEG Quality: (1-100)"));
    quality->addWidget(txtJPEGQ);
    quality->addStretch();
    v->addLayout(quality);
    chkAppendDT = checkBox(page, "chkAppendDT", "Append Date and Time to file names");
    chkForm = checkBox(page, "chkForm", "Use entire form for snapshots/Print");
    chkForm->setToolTip("Use entire form for snapshots and printing. Form must be visible on desktop.");
    v->addWidget(chkAppendDT);
    v->addWidget(chkForm);
    // Wraps to the page's width rather than widening the tab.
    auto* note = label(page, "Files are saved to the Data folder in the program's documents folder unless a "
                             "full path is given.");
    note->setWordWrap(true);
    v->addWidget(note);
    v->addStretch();
}

// Stacks the transport choice, the serial frame, the TCP frame and the echo check box.
void frmOptions::buildPortTab(QWidget* page) {
    auto* v = new QVBoxLayout(page);
    // The two transports are one set of options, apart from the frames' own.
    auto* transports = new QWidget(page);
    // Zero margins line the two buttons up with the frames below.
    auto* t = new QHBoxLayout(transports);
    t->setContentsMargins(0, 0, 0, 0);
    optSer = optionButton(transports, "optSer", "Serial");
    optTCP = optionButton(transports, "optTCP", "TCP");
    t->addWidget(optSer);
    t->addWidget(optTCP);
    t->addStretch();
    v->addWidget(transports);

    frmSerial = named(new QGroupBox(page), "frmSerial");
    auto* s = new QGridLayout(frmSerial);
    // The COM port and baud lists are editable, so a value that is not listed can be typed; the
    // bits, parity and stop-bit lists are fixed. All of them start empty here.
    cboCom = listBox(frmSerial, "cboCom", true);
    cboCom->setToolTip("Selects the COM port on which the controller is connect");
    cmdCommLoad = button(frmSerial, "cmdCommLoad", "?");
    cboBaud = listBox(frmSerial, "cboBaud", true);
    cboBits = listBox(frmSerial, "cboBits", false);
    cboParity = listBox(frmSerial, "cboParity", false);
    cboStopBits = listBox(frmSerial, "cboStopBits", false);
    txtBuffer = textBox(frmSerial, "txtBuffer");
    // r is the next free row, and each row's last widget post-increments it: COM is row 0, the
    // five caption rows are 1 to 5, the check boxes are 6 to 8, and the note with Set as default
    // is row 9.
    int r = 0;
    s->addWidget(label(frmSerial, "COM Port:"), r, 0);
    s->addWidget(cboCom, r, 1);
    s->addWidget(cmdCommLoad, r++, 2);
    const std::pair<const char*, QWidget*> rows[] = {{"Baud:", cboBaud},         {"Bits:", cboBits},
                                                     {"Parity:", cboParity},     {"Stop Bits:", cboStopBits},
                                                     {"Queue Size:", txtBuffer}};
    for (const auto& [caption, box] : rows) {
        s->addWidget(label(frmSerial, caption), r, 0);
        s->addWidget(box, r++, 1);
    }
    chkDTR = checkBox(frmSerial, "chkDTR", "DTR Enabled ");
    chkRts = checkBox(frmSerial, "chkRts", "Use RTS/CTS to control flow");
    chkRTS_ON = checkBox(frmSerial, "chkRTS_ON", "RTS Always on");
    // Each check box spans all three columns.
    for (QCheckBox* c : {chkDTR, chkRts, chkRTS_ON}) s->addWidget(c, r++, 0, 1, 3);
    cmdDefault = button(frmSerial, "cmdDefault", "Set as default");
    s->addWidget(label(frmSerial, "Changes take effect next Connect."), r, 0, 1, 2);
    s->addWidget(cmdDefault, r, 2);
    v->addWidget(frmSerial);

    frmTCP = named(new QGroupBox(page), "frmTCP");
    auto* f = new QFormLayout(frmTCP);
    txtIP = textBox(frmTCP, "txtIP");
    txtPort = textBox(frmTCP, "txtPort");
    txtPassword = textBox(frmTCP, "txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    row(f, "IP:", txtIP);
    row(f, "Port:", txtPort);
    row(f, "PSWD:", txtPassword);
    // Named lblStatus; its text is drawn dark green through the palette's WindowText colour.
    lblStatus = named(label(frmTCP, "Status"), "lblStatus");
    QPalette green = lblStatus->palette();
    green.setColor(QPalette::WindowText, Qt::darkGreen);
    lblStatus->setPalette(green);
    cmdTCPDef = button(frmTCP, "cmdTCPDef", "Set as default");
    // A row with one widget spans both columns of the form.
    f->addRow(lblStatus);
    f->addRow(rightAligned(frmTCP, {cmdTCPDef}));
    v->addWidget(frmTCP);

    chkMicroEcho = checkBox(page, "chkMicroEcho", "Micro echoes data");
    v->addWidget(chkMicroEcho);
    v->addStretch();
}

// Stacks the data-format frame, the binary and delimiter frames, the max points row and the two
// Set buttons.
void frmOptions::buildDataTab(QWidget* page) {
    auto* v = new QVBoxLayout(page);
    // Frame2's three option buttons exclude each other as siblings, and Flush old Data sits with
    // them as an independent check box.
    Frame2 = named(new QGroupBox(page), "Frame2");
    auto* formats = new QVBoxLayout(Frame2);
    optACSII = optionButton(Frame2, "optACSII", "Use Default Data (comma separated ASCII)");
    optBinary = optionButton(Frame2, "optBinary", "Use Binary Data");
    optParse = optionButton(Frame2, "optParse", "Use Special Parse Delimter");
    chkFlush = checkBox(Frame2, "chkFlush", "Flush old Data");
    // The list type is spelled out because a braced list of QRadioButton and QCheckBox pointers
    // has no single element type to deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{optACSII, optBinary, optParse, chkFlush}) formats->addWidget(w);
    v->addWidget(Frame2);

    // The frame is kept in frmBinary; its form layout only receives rows here.
    auto [binary, bf] = frame(page, "frmBinary", "Binary Data");
    frmBinary = binary;
    txtBinNum = textBox(binary, "txtBinNum");
    row(bf, "Number of Bytes per data set:", txtBinNum);
    chkUseChecksum = checkBox(binary, "chkUseChecksum", "Use Checksum Byte");
    bf->addRow(chkUseChecksum);
    v->addWidget(binary);
    auto [parse, pf] = frame(page, "frmParse", "Special Delimter");
    frmParse = parse;
    txtParseChar = textBox(parse, "txtParseChar");
    row(pf, "Delimiter Character(s):", txtParseChar);
    v->addWidget(parse);

    auto* points = new QHBoxLayout;
    txtMaxDataPoints = textBox(page, "txtMaxDataPoints", true);
    txtMaxDataPoints->setMinimumWidth(80);
    points->addWidget(label(page, "Max Data Points:"));
    points->addWidget(txtMaxDataPoints);
    points->addWidget(label(page, "Data points change will reset plot."));
    v->addLayout(points);
    cmdSetData = button(page, "cmdSetData", "Set for current");
    cmdDataSet = button(page, "cmdDataSet", "Set as Default");
    // Both data buttons sit at the right edge, with Set for current first.
    v->addWidget(rightAligned(page, {cmdSetData, cmdDataSet}));
    v->addStretch();
}
