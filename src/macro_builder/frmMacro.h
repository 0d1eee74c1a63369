#pragma once
// The macro builder: a window in which the user edits one macro file section
// by section, opens and saves it, and runs it. It is a view: the current file
// is the session's cdlMacro, and the engine reaches the builder only as the
// MacroBuilderService it is. Closing it only hides it, so every box, the
// current file and the immediate line's history last until the program ends.
//
// The sections' frames stand on one another; the list brings one of the first
// five to the front. The boxes of the other five are still opened, saved and
// read by name.
#include "macro_builder/MacroDocument.h"
#include "macro_builder/MacroGeneration.h"
#include "shared/Origin.h"
#include "shared/Value.h"
#include "state/MacroBuilderService.h"
#include <QMainWindow>
#include <QStringList>
#include <QTimer>
#include <array>
#include <functional>
#include <optional>

class ImmediateLine;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
struct MacroBuildInput;
struct MacroSections;
struct BuiltOrigins;
class QToolBar;

class frmMacro : public QMainWindow, public MacroBuilderService {
    Q_OBJECT
public:
    static constexpr double kWidth = 5505, kHeight = 7455; // twips, as designed
    static constexpr double kNarrowest = 4400;
    // The frames' indexes: the five with a list entry, then the other five.
    static constexpr std::array<int, 10> kFrameIndexes{0, 1, 2, 3, 4, 20, 21, 22, 23, 30};
    // The section list's entries; entry i brings frame i to the front.
    static constexpr std::array<const char*, 5> kSectionEntries{"Initialize", "Objects", "User Defined",
                                                                "Constant Drawings", "Menu Buttons"};
    // "Macros (*.zmc)|*.zmc|*.txt|*.txt|All Files (*.*)|*.*" and the save dialog's filter.
    static const QString kOpenFilter, kSaveAsFilter;

    explicit frmMacro(QWidget* parent = nullptr);
    ~frmMacro() override;

    QToolBar* Toolbar1 = nullptr; // buttons by key: "New", "Open", "Save", "Run", "Build"; "SaveAs" under "Save"
    QLabel* Label4 = nullptr;     // "Code Section:"
    QListWidget* lstSections = nullptr;
    QLabel* Label1 = nullptr;     // "Code Header:"
    QPlainTextEdit* txtHeader = nullptr;
    QLabel* lblLastErr = nullptr; // the log window's last entry, written only by the log window
    ImmediateLine* txtImmediate = nullptr;
    QTimer Timer1; // the captions, every second, also while hidden

    // The section boxes.
    QPlainTextEdit* txtInit = nullptr;
    QPlainTextEdit* txtObjects = nullptr;
    QPlainTextEdit* txtUser = nullptr;
    QPlainTextEdit* txtConstDraw = nullptr;
    QPlainTextEdit* txtButtons = nullptr;
    QPlainTextEdit* txtTimer = nullptr;
    QPlainTextEdit* txtVariables = nullptr;
    QPlainTextEdit* txtReset = nullptr;
    QPlainTextEdit* txtdblClick = nullptr;
    QPlainTextEdit* txtDef = nullptr;

    // The option boxes on the pages.
    QCheckBox* chkComments = nullptr;        // INIT
    QCheckBox* chkNEWP = nullptr;
    QCheckBox* chkSaveDat = nullptr;
    QCheckBox* chkButtons = nullptr;         // "Save User Menu": the file holds the menu section
    QCheckBox* chkSaveCustomColor = nullptr;
    QCheckBox* chkConnect = nullptr;
    QCheckBox* chkPaging = nullptr;          // never shown
    QCheckBox* chkPort = nullptr;
    QCheckBox* chkAPER = nullptr;            // OBJECTS, never shown
    QCheckBox* chkCLRC = nullptr;            // DCONST
    QCheckBox* chkClearVar = nullptr;        // VARIABLES
    QCheckBox* chkUseA = nullptr;            // DEFAULT
    QCheckBox* chkUseM = nullptr;
    QCheckBox* chkTmrEnable = nullptr;       // TIMER
    QLineEdit* txtTmrInterval = nullptr;     // seconds
    QLabel* lblTmrInterval = nullptr;        // "Timer Interval: 0-60 sec"
    QPushButton* cmdTmrSet = nullptr;        // "Set"

    // "Update from current" (OBJECTS: "... settings"), one section each.
    QPushButton* cmdInitGet = nullptr;
    QPushButton* cmdPOBJGet = nullptr;
    QPushButton* cmdDCONSTUpdate = nullptr;
    QPushButton* cmdUpdateVar = nullptr;
    QPushButton* cmdbuttonUpdate = nullptr;
    // "Test Code": the section goes in front of the input queue.
    QPushButton* cmdTestInit = nullptr;
    QPushButton* cmdObjRun = nullptr;
    QPushButton* cmdCDrawRun = nullptr;
    QPushButton* cmdVarRun = nullptr;
    QPushButton* cmdResetRun = nullptr;
    QPushButton* cmdTestButton = nullptr;
    QPushButton* cmdTmrTest = nullptr;
    QPushButton* cmdTestClick = nullptr;

    // -1: saving must ask for a name first.
    Flag macNeedsName = kTrue;

    // The frame of an index of kFrameIndexes; nullptr for any other.
    QGroupBox* frmMac(int index) const;
    QPlainTextEdit* sectionBox(MacroDocument::Section section) const;
    // A box's text as it was put in, lines (those Shift+Enter starts too)
    // joined by line feeds: a no-break space stays one, where the box's plain
    // text would give a blank.
    static QString boxText(const QPlainTextEdit* box);
    // An option box's state by its object name ("chkComments"); false for a
    // name that is no option box.
    bool optionTicked(const QString& name) const;
    // Whose the text in a section box is: that of what it was generated from
    // or tested as while the box still shows that text, else the person's.
    OriginRef sectionOrigin(MacroDocument::Section section) const;
    // What on the plot still holds a plot file's text the section would be
    // made from (filesTextHolders), and the button that makes it anew;
    // nothing for a section that is only ever typed.
    std::optional<QList<FilesTextHolder>> stillHeldBy(MacroDocument::Section section) const;
    // The plot files whose text the section box holds while it holds a plot
    // file's text (sectionOrigin) as it was made: its own origin first, then
    // those of what held a file's text the section wrote when it was made;
    // nothing for the person's own section.
    QList<OriginRef> madeFrom(MacroDocument::Section section) const;
    QPushButton* updateButton(MacroDocument::Section section) const;

    // The boxes as a document, and a document shown in the boxes.
    MacroDocument document() const;
    void showDocument(const MacroDocument& doc);
    // Something was typed since the last new macro, open or save.
    bool edited() const;

    // --- the file operations
    void NewMac() override;
    void OpenMac(Flag skipOpening, const QString& filetoopen, const QString& filetoopentitle) override;
    void SaveMac();
    void SaveAsMac();
    // Regenerates the sections from the current plot.
    void BuildMac();
    // Called by the editors after showing the builder; they rely on nothing.
    void mnuNew_Click() {}
    void mnuUpdateAll_Click() {}

    // --- window events
    void Form_Load();
    void Form_Resize();
    void lstSections_Click();
    void Timer1_Timer();
    void Toolbar1_ButtonClick(const QString& key);
    void Toolbar1_ButtonMenuClick();

    // The object editor's caption, which the caption timer keeps in step
    // ("Object Editor - " and the same name); the windows install it.
    std::function<void(const QString&)> showEditorCaption;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildToolBar();
    void buildFrames(QWidget* surface);
    QPlainTextEdit* frame(QWidget* surface, int slot, const QString& caption, const char* boxName,
                          const QString& tip, double boxHeight);
    QCheckBox* option(QGroupBox* page, const char* name, const QString& caption, bool ticked, double top);
    void showFrame(int index);
    // Makes the section list large enough to show every entry whole without
    // scrolling; returns the pixels the window grows by for it.
    int showAllSections(QWidget* surface);
    // The update and test buttons, under each page's box.
    void buildPageButtons();
    QPushButton* pageButton(int slot, const char* name, const QString& caption, int column);
    // What generation reads: the option boxes, the current file, the sections.
    MacroBuildInput buildInput() const;
    void showSections(const MacroBuildInput& in, const BuiltOrigins& made);
    // Shows a section made afresh from the plot as in gives it, and notes
    // what held a plot file's text the section writes (madeFrom).
    void showMade(MacroDocument::Section section, const OriginText& made, const MacroBuildInput& in);

    // Reads the file into the boxes: the whole file or nothing. False (and
    // the reason in *why) when it could not be read.
    bool loadFile(const QString& path, QString* why);
    // Writes the boxes to the current file; throws on failure.
    void WriteMacFile();
    // The dialog's name as the open steps tidy it.
    static QString tidied(QString name);
    // The builder's own roads report failures in a message box, those of
    // instructions and commands in the log.
    void failed(const QString& description, bool fromLine);

    std::array<QGroupBox*, kFrameIndexes.size()> frames_{};
    MacroDocument saved_; // the boxes as last opened, saved or started
    std::array<bool, MacroDocument::kSections> held_{}; // the file's empty sections
    std::array<QString, MacroDocument::kSections> labelRest_{}, endRest_{}; // the rest of their label and end lines
    // The origins of what held a plot file's text each section wrote when
    // it was last made: once what held them is gone, the box still holds
    // the texts of all those files.
    std::array<QList<OriginRef>, MacroDocument::kSections> madeFrom_{};
};
