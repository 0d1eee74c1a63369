#include "interpreter/Instructions.h"
#include <QHash>

namespace {
struct Entry {
    InstructionHandler handler;
    Reach reach = Reach::Inside;
};

QHash<QString, Entry>& table() {
    static QHash<QString, Entry> t;
    return t;
}

const Entry* findEntry(const QString& code) {
    static const bool filled = (registerInstructionFamilies(), true);
    (void)filled;
    auto it = table().constFind(code);
    return it == table().constEnd() ? nullptr : &it.value();
}
} // namespace

void registerInstruction(const QString& code, InstructionHandler handler, Reach reach) {
    table().insert(code.toUpper(), Entry{std::move(handler), reach});
}

void unregisterInstruction(const QString& code) { table().remove(code.toUpper()); }

const InstructionHandler* findInstruction(const QString& code, Reach* reach) {
    const Entry* entry = findEntry(code);
    if (entry && reach) *reach = entry->reach;
    return entry ? &entry->handler : nullptr;
}

bool reachesOutside(const QString& code) {
    const Entry* entry = findEntry(code);
    return entry && entry->reach == Reach::Outside;
}

QStringList instructionCodes() {
    findInstruction(QString());
    QStringList codes = table().keys();
    codes.sort();
    return codes;
}
