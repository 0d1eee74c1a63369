#pragma once
// The Plot, Axis and View menus' commands on the plot: each runs the plot
// engine's verb (plot/PlotEngine.h), which lines and the tool bar run as
// well; the four prompts ask here and hand the answer to the engine's
// setters. A command that inverts its own check mark is called with the mark
// as it was before the click.

void mnuReset_Click();         // "Reset Plot"
void mnuClrDraw_Click();       // "Clear Constant Drawings"
void mnuRealTime_Click();
void mnuAutoScale_Click();     // "Auto Scale"
void mnuAutoScaleChan_Click(); // asks for the channel choice of "Auto Scale"
void mnuShiftAamount_Click();  // asks for the automatic shift percentage
void mnuShiftvar_Click();      // asks for the manual shift percentage
void mnuFlushAmount_Click();   // asks for the flush percentage
void mnuLogY_Click();          // "Logarithmic Y Scale", its mark already followed
void mnuDoubleA_Click();
void mnuHalfA_Click();
void mnuDoubleT_Click();
void mnuHalveT_Click();
void mnuShiftUp_Click();
void mnuShiftDown_Click();
void mnuShiftLeft_Click();
void mnuShiftRight_Click();
void mnuRGAP_Click();          // "Right Graphics Gap"
void mnuTGAP_Click();          // "Top Graphics Gap"
void mnuShowTool_Click();      // "&Show toolbar"
void mnuShowStatus_Click();    // "Show Status and Scale Select"
void mnuDraw0_Click();         // "Draw Page 0"
void mnuDraw1_Click();         // "Draw Page 1"
void mnuView0_Click();         // "View Page 0"
void mnuView1_Click();         // "View Page 1"
