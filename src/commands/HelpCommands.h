#pragma once
// The "&Help" menu's documents and pages: the guide and the release notes
// beside the program, and the program's own web pages. Each opens through
// the desktop; a missing file shows nothing.

// "&Drosvane Guide": the program folder's "ombrix.htm".
void mnuHelpContents_Click();
// "&View Release Notes": the program folder's "xcp_dist_notes.htm".
void mnuNotes_Click();

// Connects the guide, the notes and the three web pages on the tree built last.
void connectHelpCommands();
