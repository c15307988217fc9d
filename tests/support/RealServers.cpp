/*
 * Helpers for tests against real servers on 127.0.0.1. FreePort finds an unused port, and
 * ServerProcess starts a server and waits until it accepts connections there. HttpGet fetches a
 * body over plain HTTP/1.0, and Installed looks the program up on PATH.
 */
#include "tests/support/RealServers.h"

#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace zorva::test {

quint16 FreePort()
{
    QTcpServer server;
    // Port 0 lets the system pick. The server closes when it goes out of scope, so the port is
    // free only at that moment, and another process may take it later. The result is 0 when
    // listening fails.
    return server.listen(QHostAddress::LocalHost, 0) ? server.serverPort() : 0;
}

QByteArray HttpGet(quint16 port, const QString& path)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000))
        return {};
    // HTTP/1.0 makes the server close after one reply, which ends the read loop below.
    socket.write("GET " + path.toUtf8() + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray reply;
    // Reads until the peer closes or 5 s pass with no data. The readAll after the loop picks up
    // bytes that arrived with the close.
    while (socket.waitForReadyRead(5000))
        reply += socket.readAll();
    reply += socket.readAll();
    const qsizetype body = reply.indexOf("\r\n\r\n");
    // The body is everything after the first blank line; a reply with no blank line gives an empty
    // result.
    return body < 0 ? QByteArray() : reply.mid(body + 4);
}

bool Installed(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

ServerProcess::ServerProcess(const QString& program, const QStringList& arguments,
                             const QProcessEnvironment& environment)
{
    process_.setProcessEnvironment(environment);
    // Merged so Output also holds what the server wrote to its error channel.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(program, arguments);
    // A failed start is not reported here; WaitForPort then returns false because the process is
    // not running.
    process_.waitForStarted(10000);
}

ServerProcess::~ServerProcess()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    // TERM first, with up to 10 s to finish, then KILL with a 5 s wait.
    process_.terminate();
    if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

bool ServerProcess::WaitForPort(quint16 port)
{
    return QTest::qWaitFor(
               [&] {
                   // An ended process stops the wait at once; the state check after qWaitFor turns
                   // that into false.
                   if (process_.state() == QProcess::NotRunning)
                       return true;
                   QTcpSocket socket;
                   socket.connectToHost(QHostAddress::LocalHost, port);
                   // Each look tries a fresh connection for up to 200 ms.
                   return socket.waitForConnected(200);
               },
               20000) &&
           process_.state() != QProcess::NotRunning;
}

std::string ServerProcess::Output()
{
    // readAll consumes what it returns, so the text is gathered in output_ and each call returns
    // everything printed so far.
    output_ += process_.readAll();
    return output_.toStdString();
}

} // namespace zorva::test
