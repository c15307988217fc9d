#pragma once
#include <QObject>
#include <csignal>

class QSocketNotifier;

namespace zorva {

// Turns the requests to end the program into one Qt signal on the event loop: SIGTERM, SIGINT and
// SIGHUP, and the session manager's request to save before the desktop session ends (signal 0).
// The programs answer it by closing the way they close for the user, saving their settings.
// One watcher per process; the previous signal handlers come back when it is destroyed.
class TerminationWatcher : public QObject {
    Q_OBJECT
public:
    explicit TerminationWatcher(QObject* parent = nullptr);
    ~TerminationWatcher() override;

    static constexpr int kSessionEnd = 0;

signals:
    void terminationRequested(int signal);

private:
    void Drain();

    int readFd_ = -1;
    int writeFd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    struct sigaction previous_[3]{};
};

} // namespace zorva
