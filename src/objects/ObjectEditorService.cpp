#include "objects/ObjectEditorService.h"
#include "core/ObjectTable.h"

namespace {
ObjectEditorService g_default;
ObjectEditorService* g_current = &g_default;
} // namespace

QFont ObjectEditorService::fontSample() const {
    QFont sample(QStringLiteral("Arial"));
    sample.setPointSizeF(8.25);
    return sample;
}

int ObjectEditorService::selectedObject() const { return objectTable().ObjIndex; }

void ObjectEditorService::selectObject(int entry) { objectTable().ObjIndex = entry; }

ObjectEditorService& objectEditor() { return *g_current; }

void setObjectEditor(ObjectEditorService* service) {
    g_current = service ? service : &g_default;
    setEditorCalls(g_current);
}
