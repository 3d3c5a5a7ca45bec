// A command meets an error other than an expected failure: it still ends, with one line on
// stderr and status 2, instead of waiting forever.
#include "DeviceListing.h"
#include "ScriptedBridge.h"
#include "TaskRunner.h"

#include "CliRunner.h"

#include "l10n/AppLocalizationsLookup.h"

#include <QTest>

using namespace cordaway;
using namespace cordaway::testing;

// Runs CliRunner in the test process on a ScriptedBridge, which holds its answers back until the
// test gives or breaks them. The command is started first, the test waits until it is suspended in
// the intended call, and then the scripted fault is thrown there. Both rows must end with status
// 2.
class CliRunnerTest : public QObject {
    Q_OBJECT
private slots:
    void unexpectedErrorsEndTheCommand_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("duringEnable");
        QTest::newRow("listing") << QStringList{"list"} << false;
        QTest::newRow("enabling") << QStringList{"enable", "--all"} << true;
    }

    void unexpectedErrorsEndTheCommand() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, duringEnable);
        ScriptedBridge bridge;
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        // The runner works on the bridge and the two streams created above, so they are declared
        // first and outlive it.
        cli::CliRunner runner(bridge, outStream, errStream,
                              [] { return lookupAppLocalizations(QStringLiteral("en")); });
        auto status = runner.run(*cli::parseArguments(arguments).arguments);
        QTRY_COMPARE(bridge.inventoryCalls(), 1);
        if (duringEnable) {
            // Enabling begins only after a listing with a ready device, so this row has to answer
            // the inventory before it can break the enable call.
            bridge.answerInventory(Inventory{{usbDevice(QStringLiteral("AAA"))}, false});
            QTRY_COMPARE(bridge.enableCalls().size(), 1);
            bridge.breakEnable(QStringLiteral("AAA"));
        } else {
            bridge.breakInventory();
        }
        // The task is move-only, hence the std::move. If the error were swallowed without ending
        // the command, this would not return a status.
        QCOMPARE(runTask(std::move(status)), 2);
        QCOMPARE(out, QString());
        QCOMPARE(err, QStringLiteral("cordaway-cli: scripted fault\n"));
    }
};

QTEST_GUILESS_MAIN(CliRunnerTest)
#include "tst_cli_runner.moc"
