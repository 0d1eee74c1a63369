#include "interpreter/Instructions.h"
#include <QHash>

namespace {
QHash<QString, InstructionHandler>& table() {
    static QHash<QString, InstructionHandler> t;
    return t;
}
} // namespace

void registerInstruction(const QString& code, InstructionHandler handler) {
    table().insert(code.toUpper(), std::move(handler));
}

const InstructionHandler* findInstruction(const QString& code) {
    static const bool filled = (registerInstructionFamilies(), true);
    (void)filled;
    auto it = table().constFind(code);
    return it == table().constEnd() ? nullptr : &it.value();
}

QStringList instructionCodes() {
    findInstruction(QString());
    QStringList codes = table().keys();
    codes.sort();
    return codes;
}
