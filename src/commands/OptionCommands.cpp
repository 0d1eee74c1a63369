#include "commands/OptionCommands.h"
#include "commands/CommandPrompts.h"
#include "core/Caption.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "core/PlotState.h"
#include "links/BinaryFrames.h"
#include "links/LinkIntake.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "plot/PlotEngine.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"

namespace {

Settings& S() { return settings(); }

void invert(BoolSetting& mark) { mark.set(!mark()); }

// One of the configuration's three data formats is chosen at a time.
void chooseFormat(BoolSetting& chosen) {
    for (BoolSetting* format : {&S().optACSII, &S().optBinary, &S().optParse})
        if (format != &chosen) format->set(false);
    chosen.set(true);
}

// The ASCII format first, so that switching one format off leaves it chosen.
void switchFormat(BoolSetting& mark, BoolSetting& option) {
    chooseFormat(S().optACSII);
    invert(mark);
    if (mark()) chooseFormat(option);
}

} // namespace

void mnuPlotData_Click() {
    BoolSetting& plotting = S().mnuPlotData;
    invert(plotting);
    if (plotting()) plottingSwitchedOn();
}

void mnuTitle_Click() {
    const std::optional<QString> answer =
        askText(QStringLiteral("Enter a title/caption for the Interface Window"), QString());
    if (!answer) return;
    Plot().plotTitle = *answer;
    S().txtTitle.set(*answer);
    setMainCaption(*answer + QStringLiteral("  "));
}

// Every line not yet interpreted goes, and so does the rest of a line the
// link is in the middle of, which alone would read as a line of its own.
void mnuClearQue_Click() {
    session().discardQueue(QStringLiteral("Clear Queue"));
    dropRestOfLinkLine();
}

// The serial link follows the mark: binary keeps zero bytes, text drops them.
void mnuUseBinary_Click() { switchFormat(S().mnuUseBinary, S().optBinary); }

void mnuSpecialParse_Click() { switchFormat(S().mnuSpecialParse, S().optParse); }

void mnuUseChecksum_Click() {
    invert(S().mnuUseChecksum);
    S().chkUseChecksum.set(S().mnuUseChecksum());
}

// The receivers read whole bytes only, as "!NUMB" and the configuration
// take them; a count they cannot use is reported and the old one kept.
void mnuSetBytes_Click() {
    Session& state = session();
    const std::optional<QString> answer = askText(
        QStringLiteral("Enter the number of bytes in the data (excluding checksum):"), numberText(state.lenBinary));
    if (!answer || answer->isEmpty()) return;
    const double bytes = textValue(*answer);
    if (!isNumericText(*answer) || !validFrameBytes(bytes)) {
        state.ErrText = "Number of Bytes must be a whole number from 1 to 32767: " + *answer;
        ErrLog();
        return;
    }
    state.lenBinary = static_cast<int>(bytes);
    engineView().binaryFrameSizeShown(*answer);
    S().txtBinNum.set(*answer);
}

// The delimiter as typed, empty included; no redraw.
void mnuParseChar_Click() {
    const std::optional<QString> answer =
        askText(QStringLiteral("Special Parse Delimiter"), G().ParseChar, QStringLiteral("Parse Character"));
    if (!answer) return;
    G().ParseChar = *answer;
    engineView().parseCharCaption(QStringLiteral("Special Parse Delimiter (") + *answer + u')');
    S().txtParseChar.set(*answer);
}

void mnuCLear0_Click() {
    if (Page* page = pages().PicData) page->setPicture(QImage());
}

// The redraw rebuilds the page drawn on, whichever it is.
void mnuClear1_Click() {
    if (Page* page = pages().PicData2) page->setPicture(QImage());
    redraw();
}

void mnuForm_Click() {
    invert(S().mnuForm);
    if (S().mnuForm())
        prompts().msgBox(QStringLiteral("To use the entire form, it must\r\nremain visible on the desktop."),
                         Prompts::OkOnly, QString());
}
