// The "Media/Color" tab's media browser: drives, folders, files and a
// picture preview; a file's click shows it and copies its path, a double
// click plays a wave file.
#include "core/Globals.h"
#include "core/MediaFiles.h"
#include "object_editor/EditorText.h"
#include "object_editor/frmObjSet.h"
#include "platform/Prompts.h"
#include "platform/Sound.h"
#include "state/Session.h"
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>

// Lets the person browse the file system for media, preview pictures, copy file names and play
// wave files. The drive list offers each mounted volume that is valid and ready, above a picture
// preview, a folder tree and a file list, each list backed by its own QFileSystemModel. A drive
// change, a folder click and both buttons all go through showFolder, which moves the tree and the
// file list together and records mediaBrowserFolder. A file click or double click runs File1_Click
// or File1_DblClick inside editorStep. The browser opens on the media folder.
void frmObjSet::buildMediaBrowser(QWidget* tab) {
    Drive1 = new QComboBox(tab);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    // The root path listed here is the text currentTextChanged later hands to showFolder.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady()) Drive1->addItem(volume.rootPath());
    Drive1->setGeometry(8, 8, 110, 22);
    PicImage = new QLabel(tab);
    PicImage->setObjectName(QStringLiteral("PicImage"));
    PicImage->setScaledContents(true);
    PicImage->setFrameShape(QFrame::Box);
    PicImage->setGeometry(124, 8, 80, 60);

    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // An empty root path lets the folder model cover the whole file system, so showFolder's index
    // lookup can find any folder.
    folders_->setRootPath(QString());
    Dir1 = new QTreeView(tab);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setModel(folders_);
    // Column 0 holds the names; hiding the rest leaves the tree showing names only.
    for (int column = 1; column < folders_->columnCount(); ++column) Dir1->hideColumn(column);
    Dir1->setHeaderHidden(true);
    Dir1->setGeometry(8, 74, 196, 90);
    files_ = new QFileSystemModel(this);
    files_->setFilter(QDir::Files);
    File1 = new QListView(tab);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setModel(files_);
    File1->setGeometry(8, 170, 196, 90);
    // Mouse events of a list view arrive at its viewport, so the filter goes there; presses on the
    // list and on the preview reach the form's eventFilter, where a drag can start.
    File1->viewport()->installEventFilter(this);
    PicImage->installEventFilter(this);

    Command2 = new QPushButton(QStringLiteral("Drosvane Media"), tab);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setToolTip(QStringLiteral("change to media directory"));
    Command2->setGeometry(8, 264, 110, 24);
    Command1 = new QPushButton(QStringLiteral("Docs"), tab);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("change to current macro directory"));
    Command1->setGeometry(124, 264, 80, 24);

    connect(Drive1, &QComboBox::currentTextChanged, this, [this](const QString& root) { showFolder(root); });
    connect(Dir1, &QTreeView::clicked, this, [this](const QModelIndex& i) { showFolder(folders_->filePath(i)); });
    connect(File1, &QListView::clicked, this,
            [this](const QModelIndex& i) { editorStep([&] { File1_Click(files_->filePath(i)); }); });
    connect(File1, &QListView::doubleClicked, this,
            [this](const QModelIndex& i) { editorStep([&] { File1_DblClick(files_->filePath(i)); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { showFolder(mediaFolder()); });
    connect(Command1, &QPushButton::clicked, this, [this] {
        const QString macros = G().MacroPath;
        // With no macro path, or one that does not exist, this falls back to the program's Macro
        // folder; if that is missing too, showFolder changes nothing.
        showFolder(!macros.isEmpty() && QDir(macros).exists() ? macros : session().AppPath + QStringLiteral("/Macro/"));
    });
    showFolder(mediaFolder());
}

void frmObjSet::showFolder(const QString& folder) {
    if (!QDir(folder).exists()) return; // a folder that is not there leaves the lists where they were
    Dir1->setCurrentIndex(folders_->index(folder));
    // setRootPath returns the folder's index in the file model, and using it as the list's root
    // shows only that folder's files.
    File1->setRootIndex(files_->setRootPath(folder));
    mediaBrowserFolder = folder;
}

void frmObjSet::File1_Click(const QString& path) {
    const QString upper = path.toUpper();
    const bool picture = upper.endsWith(QLatin1String("BMP")) || upper.endsWith(QLatin1String("GIF")) ||
                         upper.endsWith(QLatin1String("JPG")) || upper.endsWith(QLatin1String("WMF"));
    if (picture) {
        QImage image;
        // A picture that does not load leaves the clipboard as it was.
        if (!readPicture(path, image)) {
            prompts().msgBox(QStringLiteral("An error occurred loading the file"), Prompts::OkOnly,
                             QCoreApplication::applicationName());
            return;
        }
        PicImage->setPixmap(QPixmap::fromImage(image));
    }
    QString shown = path;
    // Every case-sensitive occurrence of the media folder is removed, so a file inside it copies
    // as its name below that folder: with a media folder "/app/Media/", the path
    // "/app/Media/sky.bmp" copies as "sky.bmp".
    shown.remove(mediaFolder(), Qt::CaseSensitive);
    // Files that are not pictures reach here too, so a click copies any file's name.
    QApplication::clipboard()->setText(shown);
}

void frmObjSet::File1_DblClick(const QString& path) {
    // Only names ending in ".wav", in any case, are played; a double click on any other file does
    // nothing.
    if (!path.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive)) return;
    if (!sound().play(path, true))
        prompts().msgBox(QStringLiteral("An unspecified error occurred loading the file"), Prompts::OkOnly,
                         QCoreApplication::applicationName());
}
