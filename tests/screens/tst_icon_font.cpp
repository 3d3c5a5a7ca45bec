// The icon font the screens name comes from the app's own resources, so the icons show on a
// system that has no copy of the font installed.
#include "qml/Fonts.h"

#include <QFontDatabase>
#include <QTest>

using namespace cordaway;

class IconFontTest : public QObject {
    Q_OBJECT
private slots:
    void comesFromTheAppsResources() {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral(":/cordaway/fonts/MaterialIcons-Regular.ttf"));
        QVERIFY(id >= 0);
        QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{Fonts::icons()});
    }
};

QTEST_MAIN(IconFontTest)
#include "tst_icon_font.moc"
