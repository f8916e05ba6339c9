/*
 * Runs a program as a child with its standard input and output on pipes, writes the input while
 * collecting all it prints, then waits for it and reports its exit code. Failures to start become
 * a result with exit code -1 and the reason as output.
 */
#include "platform/Process.h"

#include "platform/Files.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tabvane {
namespace {

void CloseIfOpen(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& input) {
    ProcessResult result;
    if (argv.empty()) {
        result.output = "No program to run.";
        return result;
    }
    int toChild[2] = {-1, -1};
    int fromChild[2] = {-1, -1};
    // O_CLOEXEC keeps these ends out of any program this process starts; the child's dup2 copies
    // on 0, 1 and 2 do not carry the flag, so only those survive execvp.
    if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0) {
        result.output = "Cannot start " + argv[0] + ": " + SystemErrorText(errno);
        CloseIfOpen(toChild[0]);
        CloseIfOpen(toChild[1]);
        return result;
    }
    std::vector<char*> arguments;
    for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(toChild[0], STDIN_FILENO);
        ::dup2(fromChild[1], STDOUT_FILENO);
        ::dup2(fromChild[1], STDERR_FILENO);
        ::execvp(arguments[0], arguments.data());
        // Reached only when execvp fails; standard error is already the output pipe, so the parent
        // reads this message, and 127 becomes the exit code.
        const std::string message = "Cannot start " + argv[0] + ": " + SystemErrorText(errno) + "\n";
        (void)!::write(STDERR_FILENO, message.data(), message.size());
        ::_exit(127);
    }
    // The parent drops the child's ends here, so the read end sees end-of-file once the child's
    // copies are closed.
    CloseIfOpen(toChild[0]);
    CloseIfOpen(fromChild[1]);
    if (pid < 0) {
        result.output = "Cannot start " + argv[0] + ": " + SystemErrorText(errno);
        CloseIfOpen(toChild[1]);
        CloseIfOpen(fromChild[0]);
        return result;
    }

    // Feed the input and read the output together, so neither pipe fills up.
    struct sigaction ignorePipe {}, previous {};
    // Writing to a child that has already exited then fails with EPIPE instead of killing this
    // process; the earlier action is put back afterwards.
    ignorePipe.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignorePipe, &previous);
    std::size_t written = 0;
    // Empty input closes the child's standard input at once, so a child that reads it sees
    // end-of-file.
    if (input.empty()) CloseIfOpen(toChild[1]);
    char buffer[4096];
    while (fromChild[0] >= 0) {
        pollfd fds[2] = {{fromChild[0], POLLIN, 0}, {toChild[1], POLLOUT, 0}};
        const int count = toChild[1] >= 0 ? 2 : 1;
        if (::poll(fds, count, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (count == 2 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = ::write(toChild[1], input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            if (n < 0 || written == input.size()) CloseIfOpen(toChild[1]);
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::read(fromChild[0], buffer, sizeof buffer);
            if (n > 0) {
                result.output.append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                CloseIfOpen(fromChild[0]);
            }
        }
    }
    CloseIfOpen(toChild[1]);
    ::sigaction(SIGPIPE, &previous, nullptr);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace tabvane
