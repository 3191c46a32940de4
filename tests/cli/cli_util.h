// Running the xlt command in a temporary folder, for command-line tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace clitest {

struct RunResult {
    int status = -1;     // exit status, or 128 + signal number
    std::string out;     // standard output
    std::string err;     // standard error
};

// Runs the program `argv[0]` with its arguments in folder `dir`, feeding
// `input` on standard input.  XLT_HOME and XLTRC are removed from the
// environment unless `env` sets them ("NAME=value" entries).
RunResult run(const std::string &dir, const std::vector<std::string> &argv,
              const std::string &input = "", const std::vector<std::string> &env = {});

// Runs the xlt binary of this build.
RunResult xlt(const std::string &dir, const std::vector<std::string> &args,
              const std::string &input = "", const std::vector<std::string> &env = {});

// Translates each (Pascal file, C file) in `dir` with the dialect, compiles
// the C with cc -std=c99 -Wall -Werror against this build's runtime library,
// links it and runs the program there with `input` on its standard input:
// the result of the last step that ran.
RunResult build_and_run(const std::string &dir, const char *dialect,
                        const std::vector<std::pair<std::string, std::string>> &files,
                        const std::string &input = "");

std::string readfile(const std::string &path);   // whole file, "" if missing
void writefile(const std::string &path, const std::string &text);
bool exists(const std::string &path);

// A fresh empty folder per test, removed afterwards.
struct TempDir : ::testing::Test {
    std::string dir;
    void SetUp() override;
    void TearDown() override;
    std::string path(const std::string &name) const { return dir + "/" + name; }
};

}  // namespace clitest
