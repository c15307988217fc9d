#pragma once
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace zorva::test {

// A port on 127.0.0.1 that nothing listens on at the moment of asking.
quint16 FreePort();

// The body of http://127.0.0.1:port/path, empty when it cannot be fetched within 5 s.
QByteArray HttpGet(quint16 port, const QString& path);

// Whether a program is installed (on PATH).
bool Installed(const QString& program);

// A server the test starts and stops: ended (TERM, then KILL) when the object goes.
class ServerProcess {
public:
    ServerProcess(const QString& program, const QStringList& arguments,
                  const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // True once the server accepts connections on port, false when it ended or took over 20 s.
    bool WaitForPort(quint16 port);
    QProcess& Process() { return process_; }
    // What it printed so far, for failure messages.
    std::string Output();

private:
    QProcess process_;
    QByteArray output_;
};

} // namespace zorva::test
