#include "commands/HelpCommands.h"
#include "commands/MenuCommands.h"
#include "platform/Launcher.h"
#include "platform/WebAddresses.h"
#include "state/Session.h"

namespace {
// Whether it opened is not told: a missing document simply shows nothing.
void openBesideProgram(const char* file) {
    launcher().openDocument(session().AppPath + QLatin1Char('/') + QString::fromLatin1(file));
}

void openPage(WebPage page) { launcher().openDocument(webAddress(page)); }
} // namespace

void mnuHelpContents_Click() { openBesideProgram("ombrix.htm"); }

void mnuNotes_Click() { openBesideProgram("xcp_dist_notes.htm"); }

void connectHelpCommands() {
    onMenuItem("mnuHelpContents", mnuHelpContents_Click);
    onMenuItem("mnuNotes", mnuNotes_Click);
    onMenuItem("mnuOnLineSamples", [] { openPage(WebPage::Home); });
    onMenuItem("mnuOnLine", [] { openPage(WebPage::OnlineHelp); });
    onMenuItem("mnuUpdate", [] { openPage(WebPage::Updates); });
}
