// A mutational fuzzer that runs the whole translator once per input, in a
// child process, under the sanitizer build.  The translator keeps its state
// in globals that are set up once per run, so each input gets a fresh
// process: the driver from the first token to the end of the output.
//
//   forkfuzz XLT WORKDIR [options] SEED-DIR...
//     -j N          parallel workers (default 1)
//     -runs N       stop after N executions in all (default: no limit)
//     -seconds N    stop after N seconds (default 60)
//     -timeout N    a run longer than N seconds is a hang (default 10)
//     -dict FILE    tokens to insert, one a line
//
// Seeds are every file below the seed folders; each run picks a dialect
// switch at random.  A finding (a crash by signal, a sanitizer report, an
// exit status other than 0 and 1, or a hang: more than the
// timeout in CPU time) is saved in WORKDIR/findings
// with the switch that produced it, and the run goes on.  Prints the
// executions, the rate and the findings at the end; exits 1 if there were
// findings.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char *const dialects[] = {"",       "-LHP",     "-LMODCAL", "-LTURBO", "-LUCSD", "-LMPW",
                                "-LVAX",  "-LOREGON", "-LBERKELEY", "-LSUN", "-LMODULA2"};
const size_t ndialects = sizeof dialects / sizeof *dialects;

struct Options {
    std::string xlt, work, dict;
    std::vector<std::string> seeddirs;
    int jobs = 1;
    long runs = -1;
    long seconds = 60;
    int timeout = 10;
};

std::string readfile(const fs::path &p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writefile(const fs::path &p, const std::string &data) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << data;
}

// One mutation step of the input.
void mutate(std::string &s, const std::vector<std::string> &seeds,
            const std::vector<std::string> &dict, std::mt19937_64 &rng) {
    auto pick = [&](size_t n) { return n ? static_cast<size_t>(rng() % n) : 0; };
    switch (rng() % 8) {
    case 0:   // flip a bit
        if (!s.empty())
            s[pick(s.size())] ^= static_cast<char>(1 << (rng() % 8));
        break;
    case 1:   // set a byte to any value
        if (!s.empty())
            s[pick(s.size())] = static_cast<char>(rng() % 256);
        break;
    case 2:   // insert a dictionary token
    case 3:
        if (!dict.empty())
            s.insert(pick(s.size() + 1), " " + dict[pick(dict.size())] + " ");
        break;
    case 4: {   // delete a range
        size_t at = pick(s.size()), len = pick(std::min<size_t>(s.size() - at, 64) + 1);
        s.erase(at, len);
        break;
    }
    case 5: {   // repeat a range
        size_t at = pick(s.size()), len = pick(std::min<size_t>(s.size() - at, 64) + 1);
        std::string part = s.substr(at, len);
        for (int n = static_cast<int>(rng() % 8); n >= 0; n--)
            s.insert(at, part);
        break;
    }
    case 6: {   // splice with another seed
        const std::string &o = seeds[pick(seeds.size())];
        size_t cut = pick(s.size() + 1), ocut = pick(o.size() + 1);
        s = s.substr(0, cut) + o.substr(ocut);
        break;
    }
    default:   // cut the input short
        s.resize(pick(s.size() + 1));
        break;
    }
    if (s.size() > 100000)
        s.resize(100000);
}

// Runs the translator on the input in dir; returns a finding's description
// or an empty string.
std::string runone(const Options &opt, const fs::path &dir, const char *dialect) {
    pid_t pid = fork();
    if (pid < 0) {
        perror("fork");
        exit(2);
    }
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0)
            _exit(2);
        int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        dup2(devnull, 1);
        int err = open("stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, 2);
        // A hang is measured in CPU time, so that a loaded machine does not
        // make slow runs look like hangs; the wall-clock alarm catches a
        // translator that blocks without computing.
        struct rlimit cpu = {static_cast<rlim_t>(opt.timeout), static_cast<rlim_t>(opt.timeout) + 1};
        setrlimit(RLIMIT_CPU, &cpu);
        alarm(static_cast<unsigned>(opt.timeout) * 10);
        std::vector<const char *> argv = {opt.xlt.c_str(), "-c", "-", "-q"};
        if (*dialect)
            argv.push_back(dialect);
        argv.insert(argv.end(), {"input.pas", "-o", "out.c", nullptr});
        execv(opt.xlt.c_str(), const_cast<char *const *>(argv.data()));
        _exit(2);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGALRM || WTERMSIG(status) == SIGXCPU
                   ? "hang"
                   : "signal " + std::to_string(WTERMSIG(status));
    int code = WEXITSTATUS(status);
    if (code == 0 || code == 1)
        return "";
    return "exit status " + std::to_string(code);
}

int worker(const Options &opt, int id, const std::vector<std::string> &seeds,
           const std::vector<std::string> &dict, long runs, long deadline_ms) {
    std::mt19937_64 rng(0x5eed + id);
    fs::path dir = fs::path(opt.work) / ("worker" + std::to_string(id));
    fs::create_directories(dir);
    fs::create_directories(fs::path(opt.work) / "findings");
    auto now = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    long done = 0, found = 0;
    std::vector<long> per_dialect(ndialects);
    while ((runs < 0 || done < runs) && now() < deadline_ms) {
        std::string input = seeds[rng() % seeds.size()];
        for (int n = 1 + static_cast<int>(rng() % 6); n > 0; n--)
            mutate(input, seeds, dict, rng);
        size_t which = rng() % ndialects;
        const char *dialect = dialects[which];
        per_dialect[which]++;
        writefile(dir / "input.pas", input);
        std::string what = runone(opt, dir, dialect);
        done++;
        if (!what.empty()) {
            found++;
            std::string name = "w" + std::to_string(id) + "-" + std::to_string(done);
            fs::path base = fs::path(opt.work) / "findings" / name;
            writefile(base.string() + ".pas", input);
            writefile(base.string() + ".txt", std::string(dialect) + "\n" + what + "\n" +
                                                  readfile(dir / "stderr"));
            fprintf(stderr, "forkfuzz: %s: %s %s\n", name.c_str(), what.c_str(), dialect);
        }
    }
    // Report to the parent through a file: the totals, then the executions
    // of each dialect switch in the order of the table.
    std::string counts = std::to_string(done) + " " + std::to_string(found);
    for (long n : per_dialect)
        counts += " " + std::to_string(n);
    writefile(dir / "counts", counts + "\n");
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    Options opt;
    if (argc < 4) {
        fprintf(stderr, "usage: forkfuzz XLT WORKDIR [-j N] [-runs N] [-seconds N] [-timeout N] "
                        "[-dict FILE] SEED-DIR...\n");
        return 2;
    }
    opt.xlt = fs::absolute(argv[1]).string();
    opt.work = fs::absolute(argv[2]).string();
    for (int i = 3; i < argc; i++) {
        std::string a = argv[i];
        auto num = [&] { return i + 1 < argc ? atol(argv[++i]) : 0L; };
        if (a == "-j") opt.jobs = static_cast<int>(num());
        else if (a == "-runs") opt.runs = num();
        else if (a == "-seconds") opt.seconds = num();
        else if (a == "-timeout") opt.timeout = static_cast<int>(num());
        else if (a == "-dict" && i + 1 < argc) opt.dict = argv[++i];
        else opt.seeddirs.push_back(a);
    }
    std::vector<std::string> seeds, dict;
    for (const std::string &d : opt.seeddirs) {
        if (!fs::is_directory(d))
            continue;
        for (const auto &e : fs::recursive_directory_iterator(d))
            if (e.is_regular_file() && e.file_size() < 100000)
                seeds.push_back(readfile(e.path()));
    }
    if (seeds.empty())
        seeds.push_back("program p; begin end.\n");
    if (!opt.dict.empty()) {
        std::ifstream in(opt.dict);
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#')
                dict.push_back(line);
    }
    fs::create_directories(opt.work);
    long start = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now().time_since_epoch()).count();
    long deadline = start + opt.seconds * 1000;
    std::vector<pid_t> kids;
    for (int id = 0; id < opt.jobs; id++) {
        long share = opt.runs < 0 ? -1 : (opt.runs + opt.jobs - 1 - id) / opt.jobs;
        pid_t pid = fork();
        if (pid == 0)
            _exit(worker(opt, id, seeds, dict, share, deadline));
        kids.push_back(pid);
    }
    for (pid_t pid : kids)
        waitpid(pid, nullptr, 0);
    long total = 0, found = 0;
    std::vector<long> per_dialect(ndialects);
    for (int id = 0; id < opt.jobs; id++) {
        std::istringstream in(readfile(fs::path(opt.work) / ("worker" + std::to_string(id)) / "counts"));
        long d = 0, f = 0;
        in >> d >> f;
        total += d;
        found += f;
        for (long &n : per_dialect) {
            long k = 0;
            in >> k;
            n += k;
        }
    }
    for (size_t i = 0; i < ndialects; i++)
        printf("forkfuzz: %-10s %ld\n", *dialects[i] ? dialects[i] : "(default)", per_dialect[i]);
    double secs = (std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch()).count() - start) / 1000.0;
    printf("forkfuzz: %ld executions in %.0f s (%.0f/s), %ld findings in %s/findings\n", total, secs,
           secs > 0 ? total / secs : 0.0, found, opt.work.c_str());
    return found ? 1 : 0;
}
