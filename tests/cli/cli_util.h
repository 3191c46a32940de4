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
