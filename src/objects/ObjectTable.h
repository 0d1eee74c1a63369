#pragma once
// The plot objects as the data paths see them: the name, action text, value
// and type of objects 1 to ObjCount, in index order. The full object table
// with its controls belongs to the object instructions; this is the view the
// arrival triggers and the saved settings need of it.
#include <QString>
#include <vector>

struct ObjectAction {
    QString name;
    QString code; // action text: "(ER)" for line breaks, "(ME)" for the object's name
    QString value = {}; // the object's value, as saved settings keep it
    QString type = {};  // "POBJ:O" and the type keyword, or "POCX:" and a plug-in's keyword
};

std::vector<ObjectAction> objectActions();
// Replaces the list objectActions gives (the object instructions keep it).
void setObjectActions(std::vector<ObjectAction> objects);
