// Running the xlt command in a temporary folder, for command-line tests.

#include "cli_util.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

// Starts programs as child processes and captures what they print, so that tests can check exit
// status, output and error text. Every launch goes through run(): xlt() puts the binary's path in
// front of the arguments, and build_and_run() calls xlt() once per source file, then run() for a
// shell that compiles, links and starts the result. TempDir supplies the folder these calls work
// in.
extern char **environ;

namespace clitest {

// Returns the default result, with status -1, if a pipe can't be made. The child reports its own
// setup failures as exit statuses: 126 when `dir` can't be entered, 127 when the program can't be
// started.
RunResult run(const std::string &dir, const std::vector<std::string> &argv,
              const std::string &input, const std::vector<std::string> &env) {
    int in[2], out[2], err[2];
    if (pipe(in) || pipe(out) || pipe(err))
        return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        // The child must not keep in[1]: while it held a write end of its own standard input, it
        // would never see end of file there.
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            close(fd);
        if (chdir(dir.c_str()) != 0)
            _exit(126);
        unsetenv("XLT_HOME");
        unsetenv("XLTRC");
        // putenv keeps the pointer it is given, so each entry is copied to stay valid up to the
        // exec.
        for (const auto &e : env)
            putenv(strdup(e.c_str()));
        std::vector<char *> args;
        for (const auto &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        // execv does not search PATH, and a relative argv[0] is resolved from `dir`, since chdir
        // has already happened.
        execv(args[0], args.data());
        _exit(127);
    }
    // Without closing the write ends here, the reads below would never return 0 after the child
    // exits, and the loop would wait for its timeout.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    RunResult r;
    // Feed the input and drain both outputs together so no pipe fills up.
    size_t sent = 0;
    int infd = in[1];
    if (input.empty()) {
        close(infd);
        infd = -1;
    }
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    fcntl(err[0], F_SETFL, O_NONBLOCK);
    bool outopen = true, erropen = true;
    while (outopen || erropen) {
        struct pollfd fds[3];
        int n = 0;
        if (outopen)
            fds[n++] = {out[0], POLLIN, 0};
        if (erropen)
            fds[n++] = {err[0], POLLIN, 0};
        if (infd >= 0)
            fds[n++] = {infd, POLLOUT, 0};
        // A sanitizer build on a busy machine may be silent for a while.
        if (poll(fds, n, 60000) <= 0)
            break;
        char buf[65536];
        for (int i = 0; i < n; i++) {
            if (!fds[i].revents)
                continue;
            if (fds[i].fd == infd) {
                ssize_t w = write(infd, input.data() + sent, input.size() - sent);
                if (w > 0)
                    sent += w;
                if (w < 0 || sent == input.size()) {
                    close(infd);
                    infd = -1;
                }
                continue;
            }
            ssize_t got = read(fds[i].fd, buf, sizeof buf);
            if (got > 0) {
                (fds[i].fd == out[0] ? r.out : r.err).append(buf, got);
            } else if (got == 0 || errno != EAGAIN) {
                (fds[i].fd == out[0] ? outopen : erropen) = false;
            }
        }
    }
    if (infd >= 0)
        close(infd);
    close(out[0]);
    close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by signal 11 gives 139, as a shell would report it.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

RunResult xlt(const std::string &dir, const std::vector<std::string> &args,
              const std::string &input, const std::vector<std::string> &env) {
    std::vector<std::string> argv = {XLT_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    return run(dir, argv, input, env);
}

RunResult build_and_run(const std::string &dir, const char *dialect,
                        const std::vector<std::pair<std::string, std::string>> &files,
                        const std::string &input) {
    std::string objects;
    for (const auto &[pas, c] : files) {
        RunResult r = xlt(dir, {"-a", "-q", std::string("-L") + dialect, pas, "-o", c});
        if (r.status != 0) {
            r.err = "translating " + pas + ": " + r.out + r.err;
            return r;
        }
        objects += " " + c;
    }
    std::string bin = XLT_BINARY;
    std::string build = bin.substr(0, bin.rfind('/'));
    std::string share = XLT_SHARE;
    // The redirection covers only cc, so compiler messages land in `out`. If cc fails, && skips
    // the program and cc's status is the result.
    std::string cmd = "cc -std=c99 -Wall -Werror -I" + share + "/../runtime/include" + objects +
                      " " + build + "/runtime/libxlt.a -lm -o prog 2>&1 && ./prog";
    return run(dir, {"/bin/sh", "-c", cmd}, input);
}

std::string readfile(const std::string &path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

void writefile(const std::string &path, const std::string &text) {
    std::ofstream(path, std::ios::binary) << text;
}

bool exists(const std::string &path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

void TempDir::SetUp() {
    char tmpl[] = "/tmp/xlt_cli_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
}

void TempDir::TearDown() {
    // With an error code passed in, a failed removal does not throw out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace clitest
