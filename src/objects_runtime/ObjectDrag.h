#pragma once
// Drag data of the object area. Only the program's own windows drag onto
// it, and only with these private formats: a palette item (its row key and
// its Tag text) or a plot object (the identity of its control's widget).
// Text from other programs never carries one of them.
#include <QString>
#include <functional>
#include <memory>

class QMimeData;
class QObject;
class QWidget;

inline constexpr char kPaletteItemFormat[] = "application/x-vivizaze-palette-item";
inline constexpr char kObjectFormat[] = "application/x-vivizaze-object";

// The data a palette sample (or the plug-in file list) drags.
std::unique_ptr<QMimeData> paletteDragData(const QString& key, const QString& tag);
// The data an object's control drags.
std::unique_ptr<QMimeData> objectDragData(QObject* ctl);

// What a drag carries, read back; false when it carries no such item.
bool readPaletteItem(const QMimeData& data, QString& key, QString& tag);
// The identity only: the widget is never reached through it, only compared.
bool readObjectIdentity(const QMimeData& data, quintptr& identity);
quintptr controlIdentity(QObject* ctl);

// Objects in automatic drag mode start a drag on a left press and move.
// Installed once on the application; it consumes the move that starts the
// drag and the release that ends it, so a dragged control raises no click.
void installObjectDragStart();
// Runs a drag of data from control: the platform's QDrag, unless a test put
// its own runner.
void runDrag(QWidget* control, std::unique_ptr<QMimeData> data);
using DragRunner = std::function<void(QWidget* control, std::unique_ptr<QMimeData> data)>;
void setDragRunner(DragRunner runner);
