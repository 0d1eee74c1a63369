#pragma once
// The palette: one sample of every kind of plot object on the editor's
// "Controls 1" and "Controls 2" tabs. A sample dragged onto the object area
// makes an object of its kind there; its key is the one the drop table
// knows, its Tag the picture stem the drop completes. The build's picture
// tool draws every picture named here, so the table is the one list of them.
#include <QString>
#include <QStringList>
#include <vector>

enum class SampleLook {
    Label,      // bordered label showing the caption
    Text,       // one-line text box
    ScrollText, // multi-line text box with a vertical scroll bar
    Banner,     // bordered label, yellow on blue
    Drop,       // drop-down list holding and showing the caption
    List,       // list holding the caption
    Button,
    Check,
    Plot,       // bordered label, light green
    HBar,       // progress bars at 75
    VBar,
    HSlider,
    VSlider,
    Blank,      // bordered empty picture
    Picture,    // the sample's picture
};

struct PaletteSample {
    int tab;             // 1 "Controls 1", 2 "Controls 2"
    int group;           // thin bars separate the groups of a tab
    const char* key;     // the sample, or its control array
    int index;           // its index in the array, -1 for none
    SampleLook look;
    const char* caption; // what the sample reads
    const char* tip;     // nullptr for none
    const char* tag;     // picture stem below the media folder's "dev" folder, nullptr for none
    // The pictures below the media folder: the one shown (nullptr: "dev",
    // the Tag and "0.gif"), and one more the tool draws with it.
    const char* picture;
    const char* picture2;
};

const std::vector<PaletteSample>& paletteSamples();

// The pictures a sample names, below the media folder with "/": the one it
// shows first. A tagged sample names "dev/" & Tag & "0.gif" and "...1.gif".
QStringList samplePictures(const PaletteSample& sample);
