#pragma once
// Binds a control to the setting it shows, both ways: the control shows the
// field at once, each edit or click writes the field, and each change of the
// field (an instruction, a loaded setting, another control) shows here.
#include "state/Settings.h"

class QAction;
class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QComboBox;
class ColorBox;

void bindSetting(QAction* item, BoolSetting& field);        // check mark
void bindSetting(QAbstractButton* box, BoolSetting& field); // check box, option button
// The other option button of a pair that one field holds: checked while the field is false.
void bindSettingInverted(QAbstractButton* box, BoolSetting& field);
void bindSetting(QCheckBox* box, IntSetting& field);        // check value 0, 1 or 2 (greyed)
void bindSetting(QLineEdit* box, TextSetting& field);
// A box that shows the field as a read-out: from its beginning (formparts::showText).
void bindReadOut(QLineEdit* box, TextSetting& field);
void bindSetting(QComboBox* box, IntSetting& field);        // the selected entry
void bindSetting(QComboBox* box, TextSetting& field);       // an editable list's text
// An editable list that shows the field's text as `shown` puts it, once it
// is not being typed into; what is typed or picked goes into the field as
// it stands.
void bindSetting(QComboBox* box, TextSetting& field, QString (*shown)(const QString&));
void bindSetting(ColorBox* box, ColorSetting& field);
