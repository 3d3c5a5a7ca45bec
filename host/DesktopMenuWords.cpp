#include "DesktopMenuWords.h"

#include <QCoreApplication>

namespace cordaway {

MenuStrings withDesktopWords(MenuStrings strings) {
#ifndef Q_OS_MACOS
    const auto minimize = strings.find(QStringLiteral("macMenuMinimize"));
    const QString qtWord = QCoreApplication::translate("QMdiSubWindow", "Minimize");
    // Qt answers its English source text when no translation has the word.
    if (minimize != strings.end() && qtWord != u"Minimize") {
        *minimize = qtWord;
    }
#endif
    return strings;
}

} // namespace cordaway
