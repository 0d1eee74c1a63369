// The plot file, snapshot, template and print instructions: saving the plot,
// taking a snapshot, naming the automatic ones, their quality and date
// suffix, whole-window capture, printing with its size, page sharing and job
// cancelling, filling a template, and the FTP boxes.
#include "core/Caption.h"
#include "core/ErrorLog.h"
#include "core/FieldSplit.h"
#include "core/FileGuard.h"
#include "core/Globals.h"
#include "macro/MacroFiles.h"
#include "macro/Substitution.h"
#include "platform/Clock.h"
#include "platform/WholeWrite.h"
#include "state/Session.h"
#include "state/DocumentsService.h"
#include "documents/Printing.h"
#include "interpreter/Instructions.h"
#include "core/PlotState.h"
#include "shared/Value.h"
#include "state/Settings.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {
void step(const std::function<void()>& f) { runStep(f, true); }

void SNAP(const Instruction& ins) {
    OriginText name{ins.P.trimmed(), workOrigin()};
    if (name.text.isEmpty()) name = titleFileName();
    if (name.text.isEmpty()) name = OriginText::programMade(QStringLiteral("Untitled"));
    documents().snapshot(name.text, joinedOrigin(name.origin));
    QCoreApplication::processEvents();
}

// The plot file a "!SAVP" names: the title (or "Untitled") and "_" without a
// name, else the name; the date and time when asked (numbered within one
// second), then ".plt" (once).
// Relative names stay in the Plots folder; a full path only where lines may
// write (the program's or documents folder, or a file the person chose).
QString savpFile(const QString& param) {
    QString suffix;
    if (settings().chkAppendDT()) {
        const QDateTime now = appClock().now();
        suffix = formatDateTime(now, QStringLiteral("mm-dd-yy")) + "_at_" + formatDateTime(now, QStringLiteral("hh-nn-ss"));
    }
    QString name = param.trimmed();
    if (name.isEmpty()) {
        name = titleFileName().text;
        if (name.isEmpty()) name = QStringLiteral("Untitled");
        name += '_';
    } else if (name.endsWith(QLatin1String(".plt"), Qt::CaseInsensitive)) {
        name.chop(4);
    }
    // The date and time are there to keep every plot: a second save within
    // the same second takes a number rather than the place of the first.
    if (!suffix.isEmpty()) return datedPathFromLine(G().PlotPath, name + suffix, QStringLiteral(".plt"));
    return pathFromLine(G().PlotPath, name + suffix + QStringLiteral(".plt"));
}

void SAVP(const Instruction& ins) {
    const QString file = savpFile(ins.P);
    if (file.isEmpty()) {
        session().ErrText = "Plot file name not allowed: " + ins.P.trimmed();
        ErrLog();
        return;
    }
    QDir().mkpath(QFileInfo(file).absolutePath());
    session().CommonDialog1.FileName = file;
    documents().SavePlot(file);
}

// "!TMPL template[,target]": copies a template from the program's macro
// folder to the Templates folder and fills in the current values.
void TMPL(const Instruction& ins) {
    parseData(ins.P);
    const QStringList& f = G().ParsedFields;
    const QString f0 = f.value(0).trimmed();
    QString f1 = f.value(1).trimmed();
    if (f1.isEmpty()) f1 = f0;
    const QString macroFolder = session().AppPath + QStringLiteral("/Macro/");
    const QString source = pathFromLine(macroFolder, f0);
    const QString target =
        isFullPath(f1) ? pathFromLine(G().TemplatePath, f1) : pathInFolder(G().TemplatePath, f1.toLower());
    session().ErrText = "File not found: " + (source.isEmpty() ? f0 : source);
    if (!source.isEmpty() && target.isEmpty()) session().ErrText = "Template file name not allowed: " + f1;
    if (source.isEmpty() || target.isEmpty()) {
        ErrLog();
        return;
    }
    if (!isFullPath(f1)) QDir().mkpath(G().TemplatePath);
    if (!CheckKill(target, G().TemplatePath)) return;
    // Templates sit beside the macros and are read like them: any letter
    // case of the name, and older ones in the Windows code page.
    std::optional<QString> read = readTextFile(existingFile(source));
    if (!read) {
        ErrLog();
        return;
    }
    QString text = std::move(*read);
    // A marker that cannot be filled is reported and the text is written as
    // it stands, so the target never keeps the values of an earlier fill.
    // The look-ups leave their own error text behind; a failed write is
    // reported as the template's.
    const QString notFound = session().ErrText;
    runStep([&] { fillPage(text); }, true);
    session().ErrText = notFound;
    const bool html = QFileInfo(target).fileName().contains(QLatin1String("htm"), Qt::CaseInsensitive);
    text.replace(QStringLiteral("\\n"), html ? QStringLiteral("<BR>") : QStringLiteral("\r\n"));
    // Written beside the page filled before and put in its place when
    // whole, so a kill or a full disk never leaves it cut short or empty. A
    // target whose folder takes no new file is written in place, as before.
    QSaveFile out(target);
    out.setDirectWriteFallback(true);
    const bool written = out.open(QIODevice::WriteOnly) && writeWhole(out, (text + "\r\n").toUtf8()) && commitWhole(out);
    if (!written) ErrLog();
}

// "!FTPC server,port,folder,proxy,user,password": each field given fills its box.
void FTPC(const Instruction& ins) {
    parseData(ins.P);
    Settings& s = settings();
    TextSetting* boxes[] = {&s.txtFTPServer, &s.txtFTPPort,     &s.txtFTPDir,
                            &s.txtFTPProxy,  &s.txtFTPUserName, &s.txtFTPPassword};
    for (int i = 0; i < 6; ++i) {
        const QString field = G().ParsedFields.value(i).trimmed();
        if (!field.isEmpty()) boxes[i]->set(field);
    }
}
} // namespace

void registerOutputInstructions() {
    registerInstruction("SAVP", [](const Instruction& ins) { step([&] { SAVP(ins); }); }, Reach::Outside);
    registerInstruction("NAMA", [](const Instruction& ins) {
        step([&] { settings().txtAuotSaveTitle.set(ins.P.trimmed()); });
    }, Reach::Outside);
    registerInstruction("TMPL", [](const Instruction& ins) { step([&] { TMPL(ins); }); }, Reach::Outside);
    registerInstruction("FTPC", [](const Instruction& ins) { step([&] { FTPC(ins); }); });
    registerInstruction("SNAP", SNAP, Reach::Outside);
    registerInstruction("NAMS", [](const Instruction& ins) {
        step([&] { settings().txtAutoSnap.set(ins.P.trimmed()); });
    }, Reach::Outside);
    registerInstruction("JPGQ", [](const Instruction& ins) {
        step([&] { settings().txtJPEGQ.set(ins.P.trimmed()); });
    });
    registerInstruction("APDT", [](const Instruction& ins) {
        step([&] { settings().chkAppendDT.set(switchOn(ins.P)); });
    });
    registerInstruction("FORM", [](const Instruction& ins) {
        step([&] { settings().mnuForm.set(switchOn(ins.P)); });
    });
    registerInstruction("PRNT", [](const Instruction&) { documents().PrintPlot(); }, Reach::Outside);
    registerInstruction("PSIZ", [](const Instruction& ins) { step([&] { setPrintSize(textValue(ins.P)); }); });
    registerInstruction("MPRN", [](const Instruction& ins) {
        step([&] { settings().mnuMultiPrint.set(switchOn(ins.P)); });
    });
    registerInstruction("DPRN", [](const Instruction&) { step([] { cancelPrintJob(); }); });
}
