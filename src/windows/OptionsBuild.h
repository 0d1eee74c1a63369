#pragma once
// Small makers of the configuration window's named controls, shared by the
// files that build its tabs.
#include "commands/FormParts.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace options_build {

using formparts::named;

inline QLineEdit* textBox(QWidget* parent, const char* name, bool centred = false) {
    auto* e = named(new QLineEdit(parent), name);
    if (centred) e->setAlignment(Qt::AlignCenter);
    return e;
}

inline QCheckBox* checkBox(QWidget* parent, const char* name, const char* caption) {
    return named(new QCheckBox(QString::fromLatin1(caption), parent), name);
}

inline QRadioButton* optionButton(QWidget* parent, const char* name, const char* caption) {
    return named(new QRadioButton(QString::fromLatin1(caption), parent), name);
}

// No button becomes the default by taking the focus: only the edits of a
// tab choose the button that Enter presses.
inline QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = named(new QPushButton(QString::fromLatin1(caption), parent), name);
    b->setAutoDefault(false);
    return b;
}

inline QComboBox* listBox(QWidget* parent, const char* name, bool editable) {
    auto* c = named(new QComboBox(parent), name);
    c->setEditable(editable);
    if (editable) c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

inline QLabel* label(QWidget* parent, const char* caption) {
    auto* l = new QLabel(QString::fromLatin1(caption), parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace options_build
