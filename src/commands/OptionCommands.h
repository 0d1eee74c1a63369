#pragma once
// The commands of the Plot menu and its "Advanced" items, the View menu's
// page clearing and the File menu's "Save/Print/snap entire form" that need
// more than their check mark. A command that inverts its own mark is called
// with the mark as it was before the click.

void mnuPlotData_Click();     // "Plot Data" (tool bar "Plot")
void mnuTitle_Click();        // "Title/Caption Window"
void mnuClearQue_Click();     // "Clear Queue"
void mnuUseBinary_Click();    // "Use Binary Data"
void mnuUseChecksum_Click();  // "Use Binary Checksum"
void mnuSpecialParse_Click(); // "Use Special Parse Delimiter"
void mnuSetBytes_Click();     // "Number of Binary Bytes"
void mnuParseChar_Click();    // "Special Parse Delimiter"
void mnuCLear0_Click();       // "Clear Page 0"
void mnuClear1_Click();       // "Clear Page 1"
void mnuForm_Click();         // "Save/Print/snap entire form"
