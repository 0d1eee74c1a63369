#pragma once
// What the object instructions need of the object editor: its object
// selector rebuilt after the table changes, and its font sample, which a
// palette drop gives the new object. Until the editor installs its own, the
// selector is nothing to rebuild and the sample is the editor's design font.
#include "objects_runtime/ObjectEvents.h"
#include <QFont>

// The object events open the editor through the EditorCalls it is as well.
class ObjectEditorService : public EditorCalls {
public:
    virtual ~ObjectEditorService() = default;
    // Rebuilds the editor's object selector from the table.
    virtual void load_names() {}
    // The font sample: family, size in points, bold, italic.
    virtual QFont fontSample() const;

    // --- What drops and copies need of the editor (drag and drop, Duplicate).
    // Loads the current object (ObjIndex) into the editor's fields.
    virtual void Load_object(int mode) { (void)mode; }
    // The name box takes the focus (nothing when the editor is not shown).
    virtual void focusNameBox() {}
    // Clears the box that applies the editor's fields as they change.
    virtual void clearAutoSet() {}
    // The entry the selector shows, and selecting one (which loads it).
    virtual int selectedObject() const;
    virtual void selectObject(int entry);
};

ObjectEditorService& objectEditor();
// nullptr restores the service that does nothing.
void setObjectEditor(ObjectEditorService* service);
