#pragma once
// The plot object editor: a tool window beside the main window in which the
// user picks a plot object, or one of the object area's own codes and
// timers, and edits it. It is a view: it changes an object through the
// object procedures that "!POBJ" lines reach as well (its place, its name,
// its properties), the pseudo-objects' action texts and the settings through
// lines put in front of the input queue, and the engine reaches it only as
// the ObjectEditorService it installs. Closing it only hides it, so its rows,
// page and boxes last until the program ends.
//
// Selector rows: seven pseudo-objects, a separator, then object k at row
// k + 7; a pick makes ObjIndex the row less 7. Below the selector the page of
// the picked row shows: one of the seven pseudo-object pages, the object page
// frmCode, or none.
#include "objects/ObjectEditorService.h"
#include "shared/Value.h"
#include "shared/Origin.h"
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <utility>

class POCXControl;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMimeData;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class frmObjSet : public QMainWindow, public ObjectEditorService {
    Q_OBJECT
public:
    explicit frmObjSet(QWidget* parent = nullptr);
    ~frmObjSet() override;

    // The text that stands for "nothing waits to be committed".
    static inline const QString kNoCommit = QStringLiteral("!@#");
    static constexpr int kFixedRows = 8; // seven pseudo-objects and the separator
    static constexpr int kRowOffset = 7; // object k stands in row k + 7

    // --- left column
    QTabWidget* SSTab1 = nullptr; // "Config", "Media/Color", "Controls 1", "Controls 2"
    QCheckBox* chkUnlock = nullptr; // "Unlock Plot Objects"
    // "Media/Color" tab: palette colour n with Tag n, and the custom colours
    // with Tag "&H" and six hexadecimal digits.
    std::array<QLabel*, 16> picColor{};
    std::array<QLabel*, 16> picCustomColor{};
    QLabel* lblCustomColors = nullptr;
    // the media browser
    QComboBox* Drive1 = nullptr;   // the mounted volumes' roots
    class QTreeView* Dir1 = nullptr;
    class QListView* File1 = nullptr;
    QLabel* PicImage = nullptr;    // the picture preview
    QPushButton* Command2 = nullptr; // "Drosvane Media"
    QPushButton* Command1 = nullptr; // "Docs"
    QString mediaBrowserFolder;      // the folder the file list shows
    // "Controls 1" and "Controls 2": the palettes, and the plug-in list that
    // "Show control list" puts in the place of the second one.
    QWidget* Picture1 = nullptr;
    QWidget* Picture7 = nullptr;
    QCheckBox* chkShowObjList = nullptr;
    QListWidget* lstControlFiles = nullptr;
    // "Config" tab
    QPushButton* cmdnewplotClearObj = nullptr; // "New Plot/Clear Objects"
    QPushButton* cmdDelPOBJ = nullptr;         // "Clear plot objects only"
    QLabel* lblPPER = nullptr;                 // "Plot Percent:"
    QLabel* lblPPERXY = nullptr;               // "X        Y"
    QLineEdit* txtPPERX = nullptr;
    QLineEdit* txtPPERY = nullptr;
    QPushButton* cmdPPER = nullptr;            // "Set"
    QPushButton* cmdSave = nullptr;            // "Build Macro"

    // --- right column
    QComboBox* drpObjects = nullptr; // the object selector; takes no typing
    QLabel* Label3 = nullptr;        // "Name:"
    QLineEdit* txtObjName = nullptr;
    std::array<QLabel*, 4> lblObj{};    // "Left:", "Top:", "Width:", "Height:"
    std::array<QLineEdit*, 4> txtObj{}; // left, height of the top edge above the bottom, width, height
    // "Properties/Functions/Values": the property list, its tip, and the value
    // editors that share one place in the frame.
    QGroupBox* FrmObjOCX = nullptr;
    QListWidget* drpProps = nullptr;
    QPlainTextEdit* txtobjectTip = nullptr;
    QCheckBox* chkObjCheck = nullptr;
    QLineEdit* txtObjText = nullptr;
    QComboBox* cboObjList = nullptr;     // takes typed text
    QComboBox* cboObjListOnly = nullptr; // does not
    QLineEdit* txtSpecialObj = nullptr;
    QPushButton* cmdCallSpecial = nullptr; // "..."
    QLabel* picObj = nullptr;  // colour swatch preview
    QLabel* imgObj = nullptr;  // picture preview
    QLabel* picControl = nullptr; // plug-in preview, hidden until used
    QLineEdit* txtFont = nullptr;   // never shown: its font is the font sample
    QCheckBox* chkAutoSet = nullptr; // "Auto Set", never shown

    // --- the pages, all at one place below the property frame
    QGroupBox* frmoBack = nullptr; // "oTimer"
    QLineEdit* txtTimer0T = nullptr; // interval in seconds
    QPlainTextEdit* txtTimer0 = nullptr;
    QLineEdit* txtTimer1T = nullptr;
    QPlainTextEdit* txtTimer1 = nullptr;
    QGroupBox* frmBack = nullptr; // "oBack"
    QPlainTextEdit* txtBackCode = nullptr;
    QLineEdit* txtBackColor = nullptr; // colour text or picture file
    QGroupBox* frmOAnalog = nullptr; // "oAnalog"
    QPlainTextEdit* txtoAnalogCode = nullptr;
    QCheckBox* chkUSEA = nullptr; // "Use Analog data for macro only"
    QGroupBox* frmoDigital = nullptr; // "oDigital"
    QPlainTextEdit* txtDigitalCode = nullptr;
    QCheckBox* chkShowDig = nullptr; // "View digital plot"
    QGroupBox* frmoMessage = nullptr; // "oMessage"
    QPlainTextEdit* txtoMessageCode = nullptr;
    QCheckBox* chkUseMsg = nullptr; // "Use Message for Macro Only"
    QGroupBox* frmReset = nullptr; // "oReset"
    QPlainTextEdit* txtReset = nullptr;
    QGroupBox* frmoDblClick = nullptr; // "oDblClick"
    QPlainTextEdit* txtoDblClickCode = nullptr;
    QGroupBox* frmCode = nullptr; // the object page
    QPushButton* cmdDup = nullptr; // "Duplicate"
    QPushButton* cmdDel = nullptr; // "Delete"
    QCheckBox* chkVisible = nullptr; // "Visible"
    QLabel* lblTT = nullptr;         // "Text Tip:"
    QLineEdit* txtTT = nullptr;
    QLabel* lblUpdate = nullptr;     // "Update Value:"
    QLineEdit* txtObjUpdate = nullptr;
    QLabel* Label1 = nullptr;        // "Event Code:"
    QPlainTextEdit* txtObjCode = nullptr;

    // --- "&Macro"
    QMenu* mnuMacro = nullptr;
    QAction* mnuSave = nullptr;        // "&Save Macro"
    QAction* mnuSaveAs = nullptr;      // "Save Macro &As"
    QAction* mnuOpenBuilder = nullptr; // "&Open Macro Builder for more options"

    // --- edit state (-1 true, 0 false)
    Flag editorLoading = kFalse; // the editor fills its own controls: picks load nothing
    Flag editPending = kFalse;   // an edit of the object's own boxes waits to be applied
    Flag valueEdited = kFalse;   // a property value was edited since the last commit
    QString commitValue;         // the property value waiting to be committed
    OriginRef commitOrigin;      // whose text it is: the value shown, or the person's typed anew
    QString pickedProperty;      // the property list's text at the last pick
    QString initialValue;        // what Esc puts back into a value editor

    // --- what the engine and the object events call
    void load_names() override;
    void Load_object(int indexnum) override;
    void Show() override;
    void showNormal() override;
    void focusNameBox() override;
    void clearAutoSet() override;
    int selectedObject() const override;
    void selectObject(int entry) override;
    QFont fontSample() const override;

    // --- window events
    void Form_Load();
    void Form_Activate();
    void Form_Resize();

    // --- the selector and the property list
    void drpObjects_Click();
    // Selects a selector row and runs the pick, also when the row is already
    // the selected one; a row that does not exist changes nothing.
    void selectRow(int row);
    // A pick in the property list shows the property's value editor and tip.
    void drpProps_Click();
    // Applies an edit of the object's own boxes, and a property value waiting.
    void OK_Click();
    void load_tips();

    // --- the value editors
    void txtObjText_GotFocus();
    void txtSpecialObj_GotFocus();
    void chkObjCheck_MouseDown();
    void cmdCallSpecial_Click();
    // A right click on custom swatch n: the colour dialog, and the pick stored.
    void picCustomColor_Click(int n);
    void showCustomColors();
    // A click on a file of the media browser: a picture is previewed and the
    // path, relative to the media folder when inside it, copied.
    void File1_Click(const QString& path);
    // A double click plays a wave file.
    void File1_DblClick(const QString& path);
    void showFolder(const QString& folder);
    // A click in the plug-in list previews a control of its keyword in
    // picControl; losing the focus removes it.
    void lstControlFiles_Click();
    void removePlugInPreview();
    QWidget* plugInPreview() const { return previewControl_; }
    // A palette item or media file dropped on a value editor or its previews.
    void valueEditor_DragDrop(QWidget* target, const QString& key, const QString& tag);
    void cmdDel_Click();

    // --- the object area's pages and the "Config" tab
    void applyTimers();
    void txtBackColor_LostFocus();
    // A drag of the media file list (key "File1") carries the file's path,
    // any other source its Tag.
    void txtBackColor_DragDrop(const QString& key, const QString& tag);
    void cmdPPER_Click();
    void chkUnlock_Click();
    void cmdDelPOBJ_Click();
    void cmdnewplotClearObj_Click();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRightColumn(QWidget* surface);
    void buildConfigTab(QWidget* tab);
    void buildPages(QWidget* surface);
    void buildObjectPage(QWidget* surface);
    void widenForTabs(QWidget* surface);
    void connectControls();

    QList<QGroupBox*> editorPages() const;
    QList<QWidget*> objectFields() const;
    void hideObjectFields();
    // The pseudo-object pages from the live state, and the page the row's
    // text names (none for the separator and an empty selection).
    void refillPages(const QString& row);
    // The timers' codes and intervals (seconds) as they are now.
    void showTimers();
    // Timer i's interval, in seconds, as it is now.
    void showInterval(int i);
    // The object area's code boxes, each with the code it shows.
    std::array<std::pair<QPlainTextEdit*, KeptText*>, 6> areaCodes() const;
    // The timers' codes and intervals and the object area's codes as they
    // are now, in the boxes the person left as they were shown.
    void showUntouchedBoxes();
    void showPageOf(const QString& row);
    void fillBackColor();
    void codeBoxLeft(QPlainTextEdit* box);
    void clearAll(const QString& question, const QString& text);
    void setListColour(const QColor& colour);
    void loadObjectFields(int index);
    void loadPropertyList(int index);
    void loadPlugInNames(QObject* ctl);

    // The property list and the value editors
    QString selectorTypePart() const;
    bool plugInRow() const;
    static void paintBox(QWidget* box, const QColor& colour);
    void setTip(const QString& tip);
    // A value editor shows the property's value; origin is that of the
    // store it comes from (a text, a caption), none for what the program
    // reads off the control (numbers, colours, fonts, pictures).
    void showTextBox(const QString& value, const QString& tip, const OriginRef& origin = {});
    void showSpecialBox(const QString& value, const QString& tip, const OriginRef& origin = {});
    void showCheckBox(const QString& caption, bool ticked, const QString& tip, bool focus = true);
    void showBuiltInProperty();
    void showPlugInProperty();
    void connectValueEditors();
    bool valueEditorEvent(QObject* watched, QEvent* event);
    // A drag over or onto a drop target of the editor: true when the event
    // was one; dropped runs with the drag's key and Tag when it lands.
    static bool ownDrop(QEvent* event, const std::function<void(const QString& key, const QString& tag)>& dropped);
    POCXControl* editedPlugIn() const;
    void listPicked(const QString& value, const QString& property);
    void commitEditorValue(const OriginText& value);
    QString focusKey() const;
    void showPreview(const QString& text);
    void playNamedSound(const QString& text);
    // Applying edits
    void connectCommonFields();
    bool commonFieldEvent(QObject* watched, QEvent* event);
    void applyEdits();
    // "Visible" as the load or the last apply left it, noted as the boxes'
    // texts are: only a change of it since is applied.
    void showVisible(bool visible);
    bool visibleLeftAsShown() const;
    void stepGeometry(int box, int key, Qt::KeyboardModifiers modifiers);

    void buildSwatches(QWidget* tab, int top);
    void buildMediaBrowser(QWidget* tab);
    class QFileSystemModel* folders_ = nullptr;
    QFileSystemModel* files_ = nullptr;
    bool swatchEvent(QObject* watched, QEvent* event);
    void buildPalette(QWidget* tab, int number);
    // Drags: every sample, swatch, the file list, its preview and the plug-in list.
    QList<QWidget*> dragSources() const;
    std::unique_ptr<QMimeData> dragData(QWidget* source) const;
    bool dragSourceEvent(QObject* watched, QEvent* event);
    QPointer<QWidget> dragFrom_, dragEnded_;
    QPoint dragPressAt_;
    QPointer<QWidget> previewControl_;

    // Pixels the left column was widened by, for its tabs' captions; the
    // controls right of it moved over by as much.
    int tabRoom_ = 0;
    int rowBeforeChoice_ = -1; // the selected row when the user opened the list
    QString lastFocusKeyText_, lastFocusKeySpecial_;
    // The control of the object the boxes were last filled from; null once
    // that control is gone.
    QPointer<QObject> shownControl_;
    bool boxesShowControl_ = false;
};
