#include "commands/HelpCommands.h"
#include "commands/MenuCommands.h"
#include "core/ErrorLog.h"
#include "platform/Launcher.h"
#include "platform/WebAddresses.h"
#include "state/Session.h"
#include <QFileInfo>

namespace {
// A document installed beside the program. One that is missing, or that the
// desktop cannot show, is said so where the person looks, naming the file
// looked for: a key press that shows nothing reads as one not taken.
void openBesideProgram(const QString& what, const char* file) {
    const QString path = session().AppPath + QLatin1Char('/') + QString::fromLatin1(file);
    if (!QFileInfo(path).isFile()) listReport(what + QStringLiteral(" not found: ") + path);
    else if (!launcher().openDocument(path)) listReport(what + QStringLiteral(" could not be opened: ") + path);
}

void openPage(WebPage page) { launcher().openDocument(webAddress(page)); }
} // namespace

void mnuHelpContents_Click() { openBesideProgram(QStringLiteral("Guide"), "ombrix.htm"); }

void mnuNotes_Click() { openBesideProgram(QStringLiteral("Release notes"), "xcp_dist_notes.htm"); }

void connectHelpCommands() {
    onMenuItem("mnuHelpContents", mnuHelpContents_Click);
    onMenuItem("mnuNotes", mnuNotes_Click);
    onMenuItem("mnuOnLineSamples", [] { openPage(WebPage::Home); });
    onMenuItem("mnuOnLine", [] { openPage(WebPage::OnlineHelp); });
    onMenuItem("mnuUpdate", [] { openPage(WebPage::Updates); });
}
