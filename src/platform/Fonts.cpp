#include "platform/Fonts.h"
#include <QFontDatabase>

namespace {
const QString kFamily = QStringLiteral("DejaVu Sans");
}

QString drawingFamily() {
    return QFontDatabase::hasFamily(kFamily) ? kFamily : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QFont drawingFont() {
    QFont f(drawingFamily());
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}
