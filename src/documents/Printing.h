#pragma once
// Printing the plot: a heading, the user status line and the picture of the
// shown page (or the whole window), one plot per page or several collected on
// an open page.

// "&Print..." (also "!PRNT", the tool bar and the automatic print at the
// maximum). True when the plot went onto the page; a failure shows "An error
// occurred printing the plot" and cancels the job.
bool mnuFilePrint_Click();
// "Print now": sends the open page as it is.
void endPrintPage();
// "Delete print job" and "!DPRN": throws the open page away.
void cancelPrintJob();
// "!PSIZ": the size of printed plots in percent, shown in "Plot Size (n%)".
void setPrintSize(double pct);

