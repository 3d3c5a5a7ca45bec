// What the app sends its host for the native menu bar and window title.
#include "TaskRunner.h"

#include "desktop/DesktopLocalization.h"
#include "l10n/AppLocalizationsLookup.h"

#include <QLoggingCategory>
#include <QTest>

using namespace cordaway;
using namespace cordaway::testing;

namespace {

// A host side that records every call on the localization channel and answers as told.
struct RecordingHost {
    MethodChannelMessenger messenger;
    QList<MethodCall> calls;
    MethodReply answer = MethodReply::success();

    RecordingHost() {
        messenger.setHandler(localizationChannel, [this](const MethodCall& call) {
            calls.append(call);
            return answer;
        });
    }
};

QStringList debugLines;

void recordDebugLine(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg) {
        debugLines.append(message);
    }
}

} // namespace

class DesktopLocalizationTest : public QObject {
    Q_OBJECT
private slots:
    // The debug line is off unless its logging category is turned on.
    void initTestCase() {
        QLoggingCategory::setFilterRules(QStringLiteral("cordaway.desktop.debug=true"));
    }

    void init() { debugLines.clear(); }

    void sendsTitleAndAllMenuTextsOncePerLocale() {
        RecordingHost host;
        DesktopLocalization localization(host.messenger);
        const auto english = lookupAppLocalizations(QStringLiteral("en"));
        const auto german = lookupAppLocalizations(QStringLiteral("de"));

        localization.update(*english);
        localization.update(*english);
        QTRY_COMPARE(host.calls.size(), 1);
        const QVariantMap first = host.calls[0].arguments.toMap();
        QCOMPARE(host.calls[0].method, QStringLiteral("setLocalization"));
        QCOMPARE(first.value("title").toString(), QStringLiteral("Cordaway"));
        const QVariantMap menu = first.value("menu").toMap();
        QCOMPARE(menu.size(), 52);
        for (auto entry = menu.begin(); entry != menu.end(); ++entry) {
            QVERIFY2(!entry.value().toString().isEmpty(), qPrintable(entry.key()));
        }
        QCOMPARE(menu.value("macMenuQuit").toString(), QStringLiteral("Quit Cordaway"));
        QCOMPARE(menu.value("macMenuExitFullScreen").toString(),
                 QStringLiteral("Exit Full Screen"));

        localization.update(*german);
        localization.update(*english);
        QTRY_COMPARE(host.calls.size(), 3);
        const QVariantMap inGerman = host.calls[1].arguments.toMap();
        QCOMPARE(inGerman.value("title").toString(), german->appTitle());
        QCOMPARE(inGerman.value("menu").toMap().size(), 52);
        QCOMPARE(inGerman.value("menu").toMap().value("macMenuAbout").toString(),
                 german->macMenuAbout(german->appTitle()));
        QCOMPARE(host.calls[2].arguments, host.calls[0].arguments);
    }

    void onlyAnErrorReplyIsLogged_data() {
        QTest::addColumn<int>("reply");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("error") << int(MethodReply::Kind::error)
                               << QStringList{"Could not update the native window localization: "
                                              "bad-arguments"};
        QTest::newRow("not implemented") << int(MethodReply::Kind::notImplemented) << QStringList{};
        QTest::newRow("success") << int(MethodReply::Kind::success) << QStringList{};
    }

    void onlyAnErrorReplyIsLogged() {
        QFETCH(int, reply);
        QFETCH(QStringList, lines);
        RecordingHost host;
        host.answer = MethodReply::Kind(reply) == MethodReply::Kind::error
                          ? MethodReply::error(QStringLiteral("bad-arguments"))
                          : MethodReply{MethodReply::Kind(reply), {}, {}, {}, {}};
        DesktopLocalization localization(host.messenger);
        const QtMessageHandler previous = qInstallMessageHandler(recordDebugLine);
        localization.update(*lookupAppLocalizations(QStringLiteral("en")));
        QTRY_COMPARE(host.calls.size(), 1);
        QTest::qWait(20);
        qInstallMessageHandler(previous);
        QCOMPARE(debugLines, lines);
    }

    void hostWithoutTheChannelIsIgnoredSilently() {
        MethodChannelMessenger messenger;
        DesktopLocalization localization(messenger);
        const QtMessageHandler previous = qInstallMessageHandler(recordDebugLine);
        localization.update(*lookupAppLocalizations(QStringLiteral("en")));
        QTest::qWait(20);
        qInstallMessageHandler(previous);
        QVERIFY(debugLines.isEmpty());
    }
};

QTEST_GUILESS_MAIN(DesktopLocalizationTest)
#include "tst_desktop_localization.moc"
