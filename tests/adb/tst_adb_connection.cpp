// Framing and failure mapping of one host-protocol connection, against a server whose every
// byte and chunk boundary the test decides.
#include "FakeAdbRun.h"
#include "TaskRunner.h"

#include "adb/AdbConnection.h"
#include "adb/AdbIssue.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

#include <sys/socket.h>

using namespace cordaway;
using namespace cordaway::testing;

// Registers AdbIssue with Qt's meta-type system, through which addColumn and QFETCH carry the
// expected issue of a data row.
Q_DECLARE_METATYPE(cordaway::AdbIssue)

namespace {

// A connected pair: the connection under test on the client side, and the raw server side.
struct Wire {
    QTcpServer listener;
    // Declared before the connection, so it is destroyed after the connection that was given its
    // address.
    LoopbackSocket client;
    // Owned by the listener, since QTcpServer parents the sockets it hands out; nothing here
    // deletes it.
    QTcpSocket* server = nullptr;
    std::unique_ptr<AdbConnection> connection;

    // Listening without a port number lets the system pick a free one, which connectTo then reads
    // back from the listener.
    Wire() {
        listener.listen(QHostAddress(QHostAddress::LocalHost));
        connection = std::make_unique<AdbConnection>(&client);
        runTask(connection->connectTo(listener.serverPort()));
        QTRY_VERIFY(listener.hasPendingConnections());
        server = listener.nextPendingConnection();
    }

    // Sends bytes as their own chunk and lets them arrive before the next ones.
    void send(const QByteArray& bytes) {
        // Without the flush and the wait, TCP could merge consecutive writes into one chunk. The
        // wait also runs the event loop, so the client side reads these bytes before the next
        // call.
        server->write(bytes);
        server->flush();
        QTest::qWait(20);
    }

    // Ends the server side with a reset (RST) instead of an orderly end (FIN).
    void reset() {
        // Lingering switched on with a timeout of zero seconds makes closing the socket discard
        // unsent data and send RST. It must be set before abort(), which gives up the descriptor.
        const linger abortive{1, 0};
        ::setsockopt(int(server->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abortive,
                     sizeof(abortive));
        server->abort();
    }

    void end(bool byReset) {
        if (byReset) {
            reset();
        } else {
            server->disconnectFromHost();
        }
    }

    QByteArray received() {
        QTest::qWait(20);
        return server->readAll();
    }
};

// Four lowercase hex digits of the byte count, then the payload: "closed" becomes "0006closed" and
// an empty payload "0000". A payload above 65535 bytes would need a fifth digit and break the
// format.
QByteArray frame(const QByteArray& payload) {
    return QByteArray::number(payload.size(), 16).rightJustified(4, '0') + payload;
}

// What a read came to: its text, the issue it failed with, or a socket error.
QString outcomeOf(QCoro::Task<QString> read) {
    try {
        return QStringLiteral("output:") + runTask(std::move(read));
    } catch (const AdbFailure& failure) {
        return QStringLiteral("issue:") + issueName(failure.issue);
    } catch (const SocketError&) {
        return QStringLiteral("socket error");
    }
}

} // namespace

// The usual pattern is to start the read or request first, feed the server side while that task is
// pending, and only then run the task to its end.
class AdbConnectionTest : public QObject {
    Q_OBJECT
private slots:
    void requestIsLengthPrefixed() {
        Wire wire;
        // A QCoro task runs at once up to its first suspension, so the request goes out before
        // anything waits on pending. Its 12 characters give the prefix 000c.
        auto pending = wire.connection->request(QStringLiteral("host:version"));
        QCOMPARE(wire.received(), QByteArray("000chost:version"));
        wire.send("OKAY");
        runTask(std::move(pending));
    }

    void statusAndFrameSplitAcrossChunks() {
        Wire wire;
        // The connection is a parameter, not a capture: a coroutine frame keeps its parameters,
        // while captures live in the lambda object.
        auto exchange = [](AdbConnection& c) -> QCoro::Task<QString> {
            co_await c.request(QStringLiteral("host:version"));
            co_return co_await c.readFrame();
        };
        auto pending = exchange(*wire.connection);
        // The cuts fall inside the status word, inside the length header and inside the payload,
        // so each part has to be reassembled.
        wire.send("OK");
        wire.send("AY00");
        wire.send("05hel");
        wire.send("lo");
        QCOMPARE(runTask(std::move(pending)), QStringLiteral("hello"));
    }

    void failMessagesMapToIssues_data() {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<AdbIssue>("issue");
        // The message contains both words, so this row fixes which match wins.
        QTest::newRow("unauthorized before offline")
            << QByteArray("device unauthorized, and offline") << AdbIssue::unauthorized;
        QTest::newRow("offline in capitals") << QByteArray("device OFFLINE") << AdbIssue::offline;
        QTest::newRow("permission")
            << QByteArray("insufficient permissions for device") << AdbIssue::usbAccess;
        QTest::newRow("not found") << QByteArray("device 'abc' not found") << AdbIssue::deviceGone;
        QTest::newRow("no device")
            << QByteArray("no device with transport id '5'") << AdbIssue::deviceGone;
        QTest::newRow("closed") << QByteArray("closed") << AdbIssue::deviceGone;
        QTest::newRow("anything else") << QByteArray("unknown host service") << AdbIssue::rejected;
        QTest::newRow("empty") << QByteArray() << AdbIssue::rejected;
    }

    void failMessagesMapToIssues() {
        QFETCH(QByteArray, message);
        QFETCH(AdbIssue, issue);
        Wire wire;
        auto pending = wire.connection->request(QStringLiteral("host:devices-l"));
        wire.send("FAIL" + frame(message));
        QCOMPARE(failureOf(std::move(pending)), issue);
    }

    void malformedRepliesAreServerFaults_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("unknown status word") << QByteArray("WHAT");
        QTest::newRow("header beyond hexadecimal") << QByteArray("OKAY00zz");
        // Qt's number parsing accepts a leading sign and would read "+00c" as 12, so the digits
        // need a stricter check.
        QTest::newRow("header with a sign") << QByteArray("OKAY+00c");
    }

    void malformedRepliesAreServerFaults() {
        QFETCH(QByteArray, reply);
        Wire wire;
        auto exchange = [](AdbConnection& c) -> QCoro::Task<QString> {
            co_await c.request(QStringLiteral("host:version"));
            co_return co_await c.readFrame();
        };
        auto pending = exchange(*wire.connection);
        // The server side stays open, so the failure has to come from the bytes themselves and not
        // from an end of stream.
        wire.send(reply);
        QCOMPARE(failureOf(std::move(pending)), AdbIssue::serverUnavailable);
    }

    void emptyFrame() {
        Wire wire;
        auto pending = wire.connection->readFrame();
        // No payload follows and the connection stays open, so the read has to finish on the
        // header alone.
        wire.send("0000");
        QCOMPARE(runTask(std::move(pending)), QString());
    }

    // An orderly end completes a service's output but cuts a frame short; a reset is a socket
    // error either way, so the owner can tell a broken exchange. An abort (a time limit, or the
    // bridge closing) ends the stream where it stands, as an orderly end does, and the server
    // sees the connection go.
    void endOfStream_data() {
        QTest::addColumn<bool>("framed");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("output, FIN") << false << "FIN"
                                     << "output:partial";
        QTest::newRow("frame, FIN") << true << "FIN"
                                    << "issue:deviceGone";
        QTest::newRow("output, RST") << false << "RST"
                                     << "socket error";
        QTest::newRow("frame, RST") << true << "RST"
                                    << "socket error";
        QTest::newRow("output, abort") << false << "abort"
                                       << "output:partial";
        QTest::newRow("frame, abort") << true << "abort"
                                      << "issue:deviceGone";
    }

    void endOfStream() {
        QFETCH(bool, framed);
        QFETCH(QString, end);
        QFETCH(QString, outcome);
        Wire wire;
        auto pending = framed ? wire.connection->readFrame() : wire.connection->readOutput();
        // The header 0010 announces 16 bytes but only the 7 of "partial" follow, so the framed
        // read is still waiting when the stream ends.
        wire.send(framed ? "0010partial" : "partial");
        if (end == u"abort") {
            wire.connection->abort();
        } else {
            wire.end(end == u"RST");
        }
        QCOMPARE(outcomeOf(std::move(pending)), outcome);
        if (end == u"abort") {
            // The server socket notices the closed connection only once the event loop runs, hence
            // the retrying comparison.
            QTRY_COMPARE(wire.server->state(), QAbstractSocket::UnconnectedState);
        }
    }

    void connectingToAClosedPortIsRefused() {
        LoopbackSocket socket;
        AdbConnection connection(&socket);
        try {
            runTask(connection.connectTo(unusedPort()));
            QFAIL("connected to a port nobody listens on");
        } catch (const SocketError& error) {
            QCOMPARE(error.failure, SocketFailure::refused);
        }
        // A refused attempt must also leave the socket back in its unconnected state.
        QCOMPARE(socket.state(), LoopbackSocket::State::unconnected);
    }

    void outputLimit_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("accepted");
        // The limit is inclusive: a size equal to it passes, and one byte more fails the read
        // instead of shortening the output.
        QTest::newRow("exactly the limit") << int(AdbConnection::outputLimit) << true;
        QTest::newRow("one byte more") << int(AdbConnection::outputLimit) + 1 << false;
    }

    void outputLimit() {
        QFETCH(int, size);
        QFETCH(bool, accepted);
        Wire wire;
        auto pending = wire.connection->readOutput();
        wire.send(QByteArray(size, 'x'));
        // Pending bytes are still written before the socket closes, so the end of stream follows
        // the whole payload.
        wire.server->disconnectFromHost();
        if (accepted) {
            QCOMPARE(runTask(std::move(pending)).size(), size);
        } else {
            QCOMPARE(failureOf(std::move(pending)), AdbIssue::rejected);
        }
    }

    void transportIdIsLittleEndian() {
        Wire wire;
        auto pending = wire.connection->readTransportId();
        wire.send(QByteArray::fromHex("2a00000000000000"));
        QCOMPARE(runTask(std::move(pending)), quint64(42));

        Wire wide;
        auto large = wide.connection->readTransportId();
        // The lowest byte comes first: 01 + 02 shifted by 8 bits + 80 shifted by 56 gives
        // 0x8000000000000201. The set top bit shows that the id is handled as unsigned.
        wide.send(QByteArray::fromHex("0102000000000080"));
        QCOMPARE(runTask(std::move(large)), quint64(0x8000000000000201ULL));
    }

    void invalidUtf8BecomesReplacementCharacters() {
        Wire wire;
        auto pending = wire.connection->readFrame();
        // The literal is split because "\xffb" would be read as one hex escape. The frame length
        // counts the three raw bytes, not decoded characters.
        wire.send(frame("a\xff"
                        "b"));
        QCOMPARE(runTask(std::move(pending)), QStringLiteral("a\uFFFDb"));
    }

    void bytesAfterAReplyStayForTheNextRead() {
        Wire wire;
        auto exchange = [](AdbConnection& c) -> QCoro::Task<QString> {
            co_await c.request(QStringLiteral("host:tport:serial:x"));
            const quint64 id = co_await c.readTransportId();
            co_await c.request(QStringLiteral("shell:id"));
            const QString output = co_await c.readOutput();
            co_return QString::number(id) + u'|' + output;
        };
        auto pending = exchange(*wire.connection);
        // One chunk carries the first status, the eight id bytes and half of the second status.
        // The surplus "OK" must be kept until "AY" completes it, and "uid=0" must then be left for
        // readOutput.
        wire.send("OKAY" + QByteArray::fromHex("0700000000000000") + "OK");
        wire.send("AYuid=0");
        wire.server->disconnectFromHost();
        QCOMPARE(runTask(std::move(pending)), QStringLiteral("7|uid=0"));
    }
};

// A QCoreApplication is enough here, as the sockets and waits need an event loop but no display.
QTEST_GUILESS_MAIN(AdbConnectionTest)
#include "tst_adb_connection.moc"
