/*
 * Turns SIGTERM, SIGHUP and SIGINT into a Qt signal through a socket pair. The handler writes one
 * byte into one end. A socket notifier on the other end reads it in the event loop and emits
 * terminationRequested. The pair is global, because a signal handler cannot reach the object. The
 * destructor sets the signals to ignored before closing the pair, so the handler never writes into
 * a closed descriptor.
 */
#include "platform/termination_signal.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace qx {
namespace {

int gSignalPipe[2] = {-1, -1};

// `kill`, the end of the terminal session, and Ctrl+C in the terminal.
constexpr int kCaughtSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Only async-signal-safe work here: one byte into the pipe.
void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] ssize_t written = ::write(gSignalPipe[0], &byte, 1);
}

bool ignored(int signal) {
    struct sigaction current {};
    // Only reads the current disposition; the null new action changes nothing.
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

TerminationSignal::TerminationSignal(QObject* parent) : QObject(parent) {
    // When the pair cannot be made, no handler is installed and the signals keep their default
    // action.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalPipe) != 0) return;
    notifier_ = new QSocketNotifier(gSignalPipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        // One byte per activation; several quick signals leave several bytes and so give several
        // emissions.
        [[maybe_unused]] ssize_t got = ::read(gSignalPipe[1], &byte, 1);
        emit terminationRequested();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // System calls cut short by the signal resume rather than failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int caught : kCaughtSignals)
        if (!ignored(caught)) ::sigaction(caught, &action, nullptr);
}

TerminationSignal::~TerminationSignal() {
    for (int caught : kCaughtSignals) ::signal(caught, SIG_IGN);
    delete notifier_;
    notifier_ = nullptr;
    for (int& end : gSignalPipe) {
        if (end >= 0) ::close(end);
        end = -1;
    }
}

// _exit skips atexit handlers, static destructors and stream flushing.
void endProcessAtOnce() { ::_exit(0); }

}  // namespace qx
