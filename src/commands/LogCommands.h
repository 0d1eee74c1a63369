#pragma once
// The "&Logging" menu's commands on the log files: showing, deleting and
// switching the data and message logs, and replaying a data log.

// "Open Data File" and "Open Message File": the log, closed first (what waits
// written), goes to the desktop's viewer when its name is that of a text
// file; otherwise, or when it is missing, the log window says why.
void mnuOpenDat_Click();
void mnuOpenMsg_Click();
// "Delete Data File" and "Delete Message File": asked first; only Yes deletes.
void mnuDelDat_Click();
void mnuDelMsgs_Click();
// "Save Messages to File" after its mark has flipped: switched off, the
// message log is closed; a failure there beeps and says "A file error
// occurred". The "logging" panel follows.
void mnuSaveMsgs_Click();
// "Plot from Data Log" and "Plot from Data Log Using Time": the data log is
// closed, the log to replay chosen (starting at the configured data log),
// then replayed. Cancel ends them without a word.
void mnuPlotLogRaw_Click();
void mnuLogPlot_Click();

// Connects the items above, except "Save Messages to File", on the tree built last.
void connectLogCommands();
