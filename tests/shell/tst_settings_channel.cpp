#include "TaskRunner.h"

#include "platform/MethodChannelMessenger.h"
#include "shell/AppCore.h"

#include <QTest>

#include <stdexcept>

using namespace cordaway;
using namespace cordaway::testing;

class SettingsChannelTest : public QObject {
    Q_OBJECT

private slots:
    void sandboxHomeIsTheHostsTextReply_data() {
        QTest::addColumn<MethodReply>("reply");
        QTest::addColumn<std::optional<QString>>("home");

        QTest::newRow("a text") << MethodReply::success(QStringLiteral("/Users/ada/Library"))
                                << std::optional<QString>(QStringLiteral("/Users/ada/Library"));
        QTest::newRow("no value") << MethodReply::success() << std::optional<QString>();
        QTest::newRow("not a text") << MethodReply::success(42) << std::optional<QString>();
        QTest::newRow("an error") << MethodReply::error(QStringLiteral("denied"))
                                  << std::optional<QString>();
        QTest::newRow("not implemented")
            << MethodReply::notImplemented() << std::optional<QString>();
    }

    void sandboxHomeIsTheHostsTextReply() {
        QFETCH(MethodReply, reply);
        MethodChannelMessenger messenger;
        QStringList methods;
        messenger.setHandler(settingsChannel, [&](const MethodCall& call) {
            methods.append(call.method);
            return reply;
        });
        QTEST(runTask(requestSandboxHome(messenger)), "home");
        QCOMPARE(methods, QStringList{sandboxHomeMethod});
    }

    void callsAreDeliveredFromTheEventLoop() {
        MethodChannelMessenger messenger;
        int calls = 0;
        messenger.setHandler(settingsChannel, [&](const MethodCall& call) {
            ++calls;
            return MethodReply::success(call.arguments);
        });
        QCoro::Task<MethodReply> pending =
            messenger.invoke(settingsChannel, QStringLiteral("echo"), QVariantList{1, "two"});
        QCOMPARE(calls, 0);
        const MethodReply reply = runTask(std::move(pending));
        QCOMPARE(calls, 1);
        QCOMPARE(reply.kind, MethodReply::Kind::success);
        QCOMPARE(reply.value, QVariant(QVariantList{1, "two"}));
    }

    void aChannelWithoutHandlerIsNotImplemented() {
        MethodChannelMessenger messenger;
        messenger.setHandler(settingsChannel, [](const MethodCall&) { return MethodReply{}; });
        messenger.setHandler(settingsChannel, {});
        QCOMPARE(runTask(messenger.invoke(settingsChannel, sandboxHomeMethod)).kind,
                 MethodReply::Kind::notImplemented);
        QCOMPARE(runTask(requestSandboxHome(messenger)), std::nullopt);
    }

    void aThrowingHandlerAnswersAnError() {
        MethodChannelMessenger messenger;
        messenger.setHandler(settingsChannel, [](const MethodCall&) -> MethodReply {
            throw std::runtime_error("host fault");
        });
        const MethodReply reply = runTask(messenger.invoke(settingsChannel, sandboxHomeMethod));
        QCOMPARE(reply.kind, MethodReply::Kind::error);
        QCOMPARE(reply.errorMessage, QStringLiteral("host fault"));
    }
};

QTEST_GUILESS_MAIN(SettingsChannelTest)
#include "tst_settings_channel.moc"
