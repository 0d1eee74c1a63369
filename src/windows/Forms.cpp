#include "windows/Forms.h"
#include "core/Globals.h"
#include "windows/frmMain.h"
#include "core/PlotState.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "windows/Bindings.h"
#include "windows/PromptWindows.h"
#include "windows/frmLog.h"
#include "windows/frmMsgs.h"
#include "windows/frmOptions.h"
#include "windows/frmSplash.h"
#include "windows/frmValues.h"
#include "windows/WindowToggle.h"
#include "object_editor/frmObjSet.h"
#include "macro_builder/frmMacro.h"
#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <memory>

namespace {
std::unique_ptr<frmMain> g_main;
std::unique_ptr<frmOptions> g_options;
std::unique_ptr<frmLog> g_log;
std::unique_ptr<frmSplash> g_splash;
std::unique_ptr<frmMsgs> g_msgs;
std::unique_ptr<frmValues> g_values;
std::unique_ptr<frmObjSet> g_objset;
std::unique_ptr<frmMacro> g_macro;
QString g_commandLine;
std::function<void()> g_endHook;

// Creates a window on first reference and runs its load; the pointer is set
// before the load runs, so a load that refers back to its own window (as the
// nested loads do) finds it.
template <typename Form, typename Load>
Form& loadOnce(std::unique_ptr<Form>& slot, Load load) {
    if (!slot) {
        slot = std::make_unique<Form>();
        bindToSettings(*slot);
        load(*slot);
    }
    return *slot;
}
// Stands for the object editor until the engine first calls it: the call
// loads the editor, which then takes the calls itself.
class EditorOnFirstCall : public ObjectEditorService {
public:
    void load_names() override { ObjSetForm().load_names(); }
    QFont fontSample() const override { return ObjSetForm().fontSample(); }
    void Load_object(int indexnum) override { ObjSetForm().Load_object(indexnum); }
    void focusNameBox() override { ObjSetForm().focusNameBox(); }
    void clearAutoSet() override { ObjSetForm().clearAutoSet(); }
    int selectedObject() const override { return ObjSetForm().selectedObject(); }
    void selectObject(int entry) override { ObjSetForm().selectObject(entry); }
    void Show() override { ObjSetForm().Show(); }
    void showNormal() override { ObjSetForm().showNormal(); }
};
EditorOnFirstCall g_editorOnFirstCall;

// The same for the macro builder.
class BuilderOnFirstCall : public MacroBuilderService {
public:
    void NewMac() override { MacroForm().NewMac(); }
    void OpenMac(Flag skipOpening, const QString& filetoopen, const QString& filetoopentitle) override {
        MacroForm().OpenMac(skipOpening, filetoopen, filetoopentitle);
    }
};
BuilderOnFirstCall g_builderOnFirstCall;
} // namespace

frmMain& MainForm() {
    return loadOnce(g_main, [](frmMain& f) {
        if (!g_objset) setObjectEditor(&g_editorOnFirstCall);
        setEditorWindow(Editor::ObjectEditor, [] { return &ObjSetForm(); });
        if (!g_macro) setMacroBuilder(&g_builderOnFirstCall);
        setEditorWindow(Editor::MacroBuilder, [] { return &MacroForm(); });
        f.Form_Load();
    });
}
frmOptions& OptionsForm() { return loadOnce(g_options, [](frmOptions& f) { f.Form_Load(); }); }
frmLog& LogForm() {
    return loadOnce(g_log, [](frmLog& f) {
        // The builder's label follows the log while the builder exists.
        f.showLastEntry = [](const QString& entry) {
            if (g_macro) g_macro->lblLastErr->setText(entry);
        };
        f.Form_Load();
    });
}
bool isLogFormLoaded() { return g_log != nullptr; }
frmSplash& SplashForm() { return loadOnce(g_splash, [](frmSplash&) {}); }
frmMsgs& MsgsForm() { return loadOnce(g_msgs, [](frmMsgs& f) { f.Form_Load(); }); }
bool isMsgsFormLoaded() { return g_msgs != nullptr; }
frmValues& ValuesForm() { return loadOnce(g_values, [](frmValues& f) { f.Form_Load(); }); }
bool isValuesFormLoaded() { return g_values != nullptr; }
bool isMainFormLoaded() { return g_main != nullptr; }
frmObjSet& ObjSetForm() {
    return loadOnce(g_objset, [](frmObjSet& f) {
        setObjectEditor(&f);
        QObject::connect(f.mnuOpenBuilder, &QAction::triggered, [] { bringUp(MacroForm()); });
        QObject::connect(f.mnuSave, &QAction::triggered, [] {
            frmMacro& builder = MacroForm();
            builder.BuildMac();
            builder.SaveMac();
            // Only a macro that now has a file of its own becomes the main
            // window's; a cancelled name leaves the main window's file alone.
            Session& s = session();
            if (s.MacUntitled == kFalse) s.CommonDialog2.FileName = s.cdlMacro.FileName;
        });
        QObject::connect(f.mnuSaveAs, &QAction::triggered, [] {
            frmMacro& builder = MacroForm();
            builder.BuildMac();
            builder.SaveAsMac();
        });
        QObject::connect(f.cmdSave, &QPushButton::clicked, [] {
            frmMacro& builder = MacroForm();
            bringUp(builder);
            QCoreApplication::processEvents();
            builder.mnuNew_Click();
            builder.mnuUpdateAll_Click();
        });
        f.Form_Load();
    });
}
bool isObjSetFormLoaded() { return g_objset != nullptr; }
frmMacro& MacroForm() {
    return loadOnce(g_macro, [](frmMacro& f) {
        setMacroBuilder(&f);
        f.showEditorCaption = [](const QString& caption) {
            if (g_objset) g_objset->setWindowTitle(caption);
        };
        f.Form_Load();
    });
}
bool isMacroFormLoaded() { return g_macro != nullptr; }

bool isOptionsFormLoaded() { return g_options != nullptr; }
bool isSplashLoaded() { return g_splash != nullptr; }
void unloadSplash() { g_splash.reset(); }

void unloadAllForms() {
    g_macro.reset();
    setMacroBuilder(nullptr);
    g_objset.reset();
    setObjectEditor(nullptr);
    g_splash.reset();
    g_options.reset();
    g_values.reset();
    g_log.reset();
    g_msgs.reset();
    unloadPromptWindows();
    g_main.reset();
    // A main window loaded after this one starts from the program's start
    // state, as it would after a restart.
    resetSession();
    settings().restoreDefaults();
}

QString& CommandLine() { return g_commandLine; }

StartFile startFileKind(const QString& fileName) {
    const QString name = fileName.mid(fileName.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0) return StartFile::None;
    const QStringView extension = QStringView(name).mid(dot);
    if (extension.compare(QLatin1String(".plt"), Qt::CaseInsensitive) == 0) return StartFile::Plot;
    if (extension.compare(QLatin1String(".zmc"), Qt::CaseInsensitive) == 0 ||
        extension.compare(QLatin1String(".txt"), Qt::CaseInsensitive) == 0)
        return StartFile::Macro;
    return StartFile::None;
}

void setEndProgramHook(std::function<void()> hook) { g_endHook = std::move(hook); }

void EndProgram() {
    if (g_endHook) g_endHook();
    else QCoreApplication::exit(0);
}

void Main() {
    Globals& g = G();
    g.UILock = kFalse;
    g.TraceOn = kFalse;
    SplashForm(); // loaded for its progress texts, never shown
    Plot().TDiv = 1;
    Plot().Tunits.restore(QStringLiteral("Seconds"), nullptr);
    OptionsForm();
}
