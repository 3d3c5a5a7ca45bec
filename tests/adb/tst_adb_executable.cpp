#include "FakeAdbRun.h"

#include "adb/AdbExecutable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace cordaway;

// The adb found among a folder beside the app, one on PATH and two SDK folders, each given
// (or not) a copy of the fake adb executable.
class AdbExecutableTest : public QObject {
    Q_OBJECT

private slots:
    void lookUpOrder_data() {
        QTest::addColumn<QStringList>("holdingAdb");
        QTest::addColumn<QString>("found");
        const QStringList all{"app", "path", "home", "sdkRoot"};
        QTest::newRow("beside the app first") << all << "app";
        QTest::newRow("then on PATH") << QStringList{"path", "home", "sdkRoot"} << "path";
        QTest::newRow("then in ANDROID_HOME") << QStringList{"home", "sdkRoot"} << "home";
        QTest::newRow("then in ANDROID_SDK_ROOT") << QStringList{"sdkRoot"} << "sdkRoot";
        // Not found: the place beside the app, whose absence the bridge reports.
        QTest::newRow("none") << QStringList{} << "app";
    }

    void lookUpOrder() {
        QFETCH(QStringList, holdingAdb);
        QFETCH(QString, found);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QDir folders(root.path());
        const QHash<QString, QString> adbFolder{{"app", "app"},
                                                {"path", "bin"},
                                                {"home", "home/platform-tools"},
                                                {"sdkRoot", "sdk-root/platform-tools"}};
        for (const QString& folder : adbFolder) {
            QVERIFY(folders.mkpath(folder));
        }
        for (const QString& place : holdingAdb) {
            QVERIFY(QFile::copy(testing::FakeAdbRun::executable(),
                                folders.filePath(adbFolder.value(place) + "/adb")));
        }
        // A file named adb that cannot run is no adb.
        QFile notExecutable(folders.filePath("bin/not-adb"));
        QVERIFY(notExecutable.open(QIODevice::WriteOnly));
        qputenv("PATH", QFile::encodeName(folders.filePath("bin")));
        qputenv("ANDROID_HOME", QFile::encodeName(folders.filePath("home")));
        qputenv("ANDROID_SDK_ROOT", QFile::encodeName(folders.filePath("sdk-root")));

        QCOMPARE(findAdbExecutable(folders.filePath("app")),
                 folders.filePath(adbFolder.value(found) + "/adb"));
    }

    void unsetVariablesAreSkipped() {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        qputenv("PATH", QFile::encodeName(root.path()));
        qunsetenv("ANDROID_HOME");
        qunsetenv("ANDROID_SDK_ROOT");
        // With ANDROID_HOME unset, "platform-tools/adb" must not be looked for in the working
        // folder.
        QVERIFY(QDir(root.path()).mkpath("platform-tools"));
        QVERIFY(
            QFile::copy(testing::FakeAdbRun::executable(), root.filePath("platform-tools/adb")));
        QVERIFY(QDir::setCurrent(root.path()));
        QCOMPARE(findAdbExecutable(root.filePath("app")), root.filePath("app/adb"));
    }
};

QTEST_GUILESS_MAIN(AdbExecutableTest)
#include "tst_adb_executable.moc"
