#include "Fonts.h"

#include <QFontDatabase>

namespace cordaway {

QString Fonts::icons() {
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral(":/cordaway/fonts/MaterialIcons-Regular.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("Material Icons") : families.first();
    }();
    return family;
}

QString Fonts::monospace() {
    // Every address on the page reads it, and listing the installed families is slow.
    static const QString family = [] {
        const QString menlo = QStringLiteral("Menlo");
        return QFontDatabase::families().contains(menlo)
                   ? menlo
                   : QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    }();
    return family;
}

} // namespace cordaway
