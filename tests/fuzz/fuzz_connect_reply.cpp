// What the standard server answers to a connect or a disconnect, and every listing and probe on
// the way: whatever the answers, a connect succeeds only once a listing shows the device ready
// at its address, a disconnect only on the server's "disconnected", and both end.

#include "FuzzSupport.h"

#include "adb/AdbIssue.h"
#include "adb/NetworkAddress.h"
#include "adb/WirelessConnector.h"

#include <QCoroTask>

namespace {

using namespace cordaway;
using namespace std::chrono_literals;

// The server's answers in order, one per request, separated by NUL bytes: "F…" is a FAIL with
// its text, "T" a request that timed out, "N" nothing listening, anything else an OKAY frame.
// Once they run out, every request times out.
class ScriptedServer {
public:
    explicit ScriptedServer(const QByteArray& script)
        : m_answers(script.split('\0')) {}

    QCoro::Task<QString> answer(QString request) {
        const QByteArray answer = m_next < m_answers.size() ? m_answers[m_next++] : "T";
        if (answer == "T") {
            throw AdbFailure(AdbIssue::timedOut);
        }
        if (answer == "N") {
            throw NothingListening();
        }
        if (answer.startsWith('F')) {
            throw AdbFailure(AdbIssue::rejected, QString::fromUtf8(answer.mid(1)));
        }
        const QString text = QString::fromUtf8(answer);
        m_answered.append({request, text});
        co_return text;
    }

    // The OKAY answers given, with the request each answered.
    QList<std::pair<QString, QString>> answered() const { return m_answered; }

private:
    QList<QByteArray> m_answers;
    qsizetype m_next = 0;
    QList<std::pair<QString, QString>> m_answered;
};

WirelessTimings shortTimings() {
    WirelessTimings timings;
    timings.refusalRetry = 1ms;
    timings.refusalWindow = 4ms;
    timings.attemptLimit = 10ms;
    timings.verifyWindow = 4ms;
    timings.verifyInterval = 1ms;
    timings.listing = 10ms;
    timings.probe = 10ms;
    timings.serverStartWindow = 10ms;
    timings.serverProbeInterval = 1ms;
    return timings;
}

const QStringList addresses{QStringLiteral("192.168.1.36:5555"),
                            QStringLiteral("[fe80::1%wlan0]:5555"),
                            QStringLiteral("pixel.local:40123")};

void checkConnect(ScriptedServer& server, WirelessConnector& connector, const QString& address) {
    const std::optional<ConnectIssue> issue = QCoro::waitFor(connector.connect(address));
    if (issue) {
        return;
    }
    const QString listed = withoutBrackets(address);
    const auto answers = server.answered();
    const bool shown = std::any_of(answers.begin(), answers.end(), [&](const auto& answer) {
        return answer.first == u"host:devices-l" && answer.second.contains(listed) &&
               answer.second.contains(u"device");
    });
    fuzz::require(shown, "a connect succeeds only once a listing shows the device", address);
}

// QCoro's waitFor never returns from a task that throws: the failure is caught inside.
QCoro::Task<std::optional<DisconnectOutcome>> disconnectOutcome(WirelessConnector& connector,
                                                                QString address) {
    try {
        co_return co_await connector.disconnect(address);
    } catch (const AdbFailure&) {
        // Any other answer is the server's failure, reported as such.
        co_return std::nullopt;
    }
}

void checkDisconnect(ScriptedServer& server, WirelessConnector& connector, const QString& address) {
    const std::optional<DisconnectOutcome> outcome =
        QCoro::waitFor(disconnectOutcome(connector, address));
    const auto answers = server.answered();
    if (outcome == DisconnectOutcome::disconnected) {
        fuzz::require(!answers.isEmpty() && answers.last().second.startsWith(u"disconnected "),
                      "a disconnect succeeds only on the server's \"disconnected\"");
    } else if (outcome == DisconnectOutcome::notConnected) {
        fuzz::require(answers.isEmpty(), "\"not connected\" comes only from a FAIL answer");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ensureApplication();
    const fuzz::Choice choice = fuzz::splitChoice(fuzz::bytesOf(data, size), 6);
    ScriptedServer server(choice.rest);
    WirelessConnector connector(
        [&server](QString request, WirelessConnector::Duration) {
            return server.answer(std::move(request));
        },
        [](WirelessConnector::Duration) -> QCoro::Task<WirelessConnector::Launch> {
            co_return WirelessConnector::Launch::failed;
        },
        [] {}, shortTimings());
    const QString& address = addresses[choice.choice % addresses.size()];
    if (choice.choice < 3) {
        checkConnect(server, connector, address);
    } else {
        checkDisconnect(server, connector, address);
    }
    return 0;
}
