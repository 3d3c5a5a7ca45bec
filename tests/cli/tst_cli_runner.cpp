// The commands against a bridge whose every answer the test gives: switches and connects in
// queues of their own, and errors other than expected failures, which still end the command
// with one line on stderr and status 2 instead of waiting forever.
#include "DeviceListing.h"
#include "EventLoopDrain.h"
#include "ScriptedBridge.h"
#include "TaskRunner.h"

#include "CliRunner.h"
#include "TerminalText.h"

#include "l10n/AppLocalizationsLookup.h"

#include <QTest>

using namespace cordaway;
using namespace cordaway::testing;

namespace {

// How the connects after the switches end: at once, after every switch, or refused for the
// whole window the bridge retries a refusal in (it then reports the device as unreachable).
enum class Connects { instant, slow, refused };

std::unique_ptr<AppLocalizations> englishTexts() {
    return lookupAppLocalizations(QStringLiteral("en"));
}

// One command on a scripted bridge, with what it prints.
struct Command {
    explicit Command(const QStringList& arguments)
        : runner(bridge, outStream, errStream, texts)
        , status(runner.run(*cli::parseArguments(arguments, texts).arguments)) {}

    QStringList lines() const { return out.split(u'\n', Qt::SkipEmptyParts); }

    ScriptedBridge bridge;
    cli::LazyTexts texts{englishTexts};
    QString out;
    QString err;
    QTextStream outStream{&out};
    QTextStream errStream{&err};
    cli::CliRunner runner;
    QCoro::Task<int> status;
};

} // namespace

Q_DECLARE_METATYPE(Connects)

class CliRunnerTest : public QObject {
    Q_OBJECT
private slots:
    // The targets as parsed, or the error: "--" ends the options, and every address is checked
    // whole.
    void targets_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("targets");
        QTest::addColumn<QString>("error");
        QTest::newRow("an address after --")
            << QStringList{"connect", "--", "1.2.3.4"} << QStringList{"1.2.3.4:5555"} << "";
        QTest::newRow("options before --") << QStringList{"connect", "--json", "--", "1.2.3.4"}
                                           << QStringList{"1.2.3.4:5555"} << "";
        QTest::newRow("after --, an option's name is an address, and not one")
            << QStringList{"connect", "--", "--json"} << QStringList{}
            << "not an address: '--json'";
        QTest::newRow("a serial starting with a hyphen")
            << QStringList{"enable", "--", "-serial"} << QStringList{"-serial"} << "";
        QTest::newRow("IPv6 in brackets")
            << QStringList{"connect", "[::1]:5555"} << QStringList{"[::1]:5555"} << "";
        QTest::newRow("IPv6 with a zone id") << QStringList{"disconnect", "fe80::1%wlan0"}
                                             << QStringList{"[fe80::1%wlan0]:5555"} << "";
        QTest::newRow("an address with a line break after it")
            << QStringList{"connect", "1.2.3.4\n"} << QStringList{} << "not an address";
        QTest::newRow("an option without --")
            << QStringList{"connect", "-x"} << QStringList{} << "unknown option '-x'";
    }

    void targets() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, targets);
        QFETCH(QString, error);
        cli::LazyTexts texts(englishTexts);
        const cli::ParsedArguments parsed = cli::parseArguments(arguments, texts);
        QCOMPARE(parsed.arguments ? parsed.arguments->targets : QStringList(), targets);
        QCOMPARE(parsed.arguments.has_value(), error.isEmpty());
        QVERIFY2(error.isEmpty() ? parsed.error.isEmpty() : parsed.error.startsWith(error),
                 qPrintable(parsed.error));
    }

    // Cells as a terminal draws them, so the listing's columns line up.
    void terminalCells_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cells");
        QTest::newRow("ASCII") << QStringLiteral("Pixel 7") << 7;
        QTest::newRow("CJK, two cells each") << QStringLiteral("小米 13") << 7;
        QTest::newRow("fullwidth Latin") << QStringLiteral("ＡＢ") << 4;
        QTest::newRow("a combining accent") << QStringLiteral("Cafe\u0301") << 4;
        QTest::newRow("a zero-width space") << QStringLiteral("a\u200Bb") << 2;
        QTest::newRow("an emoji beyond the BMP") << QStringLiteral("\U0001F600!") << 3;
        QTest::newRow("a Hangul syllable in jamo") << QStringLiteral("\u1100\u1161\u11A8") << 2;
        QTest::newRow("a replaced control character") << cli::terminalSafe("a\x1b") << 2;
    }

    void terminalCells() {
        QFETCH(QString, text);
        QFETCH(int, cells);
        QCOMPARE(cli::terminalCells(text), cells);
        QCOMPARE(cli::terminalCells(cli::paddedToCells(text, 10)), std::max(cells, 10));
    }

    // The switches run four at a time whatever the connects do; the command ends once both
    // queues are done, with the exit status of every device's outcome.
    void switchesAndConnectsRunInQueuesOfTheirOwn_data() {
        QTest::addColumn<int>("deviceCount");
        QTest::addColumn<Connects>("connects");
        for (const int count : {1, 6}) {
            for (const auto& [name, connects] :
                 {std::pair{"instant", Connects::instant}, std::pair{"slow", Connects::slow},
                  std::pair{"refused for the whole window", Connects::refused}}) {
                QTest::addRow("%d, %s", count, name) << count << connects;
            }
        }
    }

    void switchesAndConnectsRunInQueuesOfTheirOwn() {
        QFETCH(int, deviceCount);
        QFETCH(Connects, connects);
        const QStringList serials = QStringList{"A", "B", "C", "D", "E", "F"}.mid(0, deviceCount);
        Command command({"enable", "--all"});
        command.bridge.holdConnects = connects != Connects::instant;
        command.bridge.answerInventory({devicesFrom(serials.join(u' ')), false});
        drainEventLoop();
        QCOMPARE(command.bridge.enabledSerials(), serials.mid(0, 4));

        command.bridge.answerEnable("A", "10.0.0.A:5555");
        drainEventLoop();
        // The fifth switch starts when the first one answers, whatever its connect does.
        QCOMPARE(command.bridge.enabledSerials(), serials.mid(0, 5));
        for (const QString& serial : serials.mid(1)) {
            command.bridge.answerEnable(serial, "10.0.0." + serial + ":5555");
            drainEventLoop();
        }
        QCOMPARE(command.bridge.enabledSerials(), serials);
        if (connects != Connects::instant) {
            // At most four connects at a time; the command waits for them.
            QCOMPARE(command.bridge.connectCalls().size(), std::min(deviceCount, 4));
            QVERIFY(!command.status.isReady());
            const std::optional<ConnectIssue> issue = connects == Connects::refused
                                                          ? std::optional(ConnectIssue::unreachable)
                                                          : std::nullopt;
            for (qsizetype answered = 0; answered < command.bridge.connectCalls().size();) {
                const QStringList calls = command.bridge.connectCalls();
                for (const QString& address : calls.mid(answered)) {
                    command.bridge.answerConnect(address, issue);
                }
                answered = calls.size();
                drainEventLoop();
            }
        }
        const bool refused = connects == Connects::refused;
        QCOMPARE(runTask(std::move(command.status)), refused ? 1 : 0);
        QCOMPARE(command.bridge.connectCalls().size(), deviceCount);
        QStringList expected;
        for (const QString& serial : serials) {
            expected.append(serial + "\t10.0.0." + serial + ":5555\t" +
                            (refused ? "Couldn’t reach the device over Wi‑Fi. Make sure this "
                                       "computer is on the same network."
                                     : "connected"));
        }
        QCOMPARE(command.lines(), expected);
        QCOMPARE(command.err, QString());
    }

    void unexpectedErrorsEndTheCommand_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("duringEnable");
        QTest::newRow("listing") << QStringList{"list"} << false;
        QTest::newRow("enabling") << QStringList{"enable", "--all"} << true;
    }

    void unexpectedErrorsEndTheCommand() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, duringEnable);
        Command command(arguments);
        QTRY_COMPARE(command.bridge.inventoryCalls(), 1);
        if (duringEnable) {
            command.bridge.answerInventory(Inventory{{usbDevice(QStringLiteral("AAA"))}, false});
            QTRY_COMPARE(command.bridge.enableCalls().size(), 1);
            command.bridge.breakEnable(QStringLiteral("AAA"));
        } else {
            command.bridge.breakInventory();
        }
        QCOMPARE(runTask(std::move(command.status)), 2);
        QCOMPARE(command.out, QString());
        QCOMPARE(command.err, QStringLiteral("cordaway-cli: scripted fault\n"));
    }
};

QTEST_GUILESS_MAIN(CliRunnerTest)
#include "tst_cli_runner.moc"
