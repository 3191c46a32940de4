// A test fixture for the output formatter: default options, no banner, and
// the C output captured in memory.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "out/out.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

class OutTest : public testing::Test {
protected:
    void SetUp() override {
        xlt::init_stuff();
        xlt::initrc();
        xlt::nobanner = 1;
        xlt::regression = 0;
        xlt::testinglinebreaker = 0;
        xlt::outf = open_memstream(&buf_, &len_);
        xlt::codef = xlt::outf;
        xlt::outf_lnum = 1;
        xlt::setup_out();
    }
    void TearDown() override {
        fclose(xlt::outf);
        free(buf_);
        xlt::outf = xlt::codef = nullptr;
        xlt::testinglinebreaker = 0;
        xlt::regression = 0;
    }
    // Everything written so far.
    std::string written() {
        fflush(xlt::outf);
        return std::string(buf_, len_);
    }
    // The output of one logical line given to output() on a fresh stream,
    // with the section spacing of the start already used up.
    std::string line(const std::string &text) {
        xlt::sectionsize = 0;
        size_t before = written().size();
        xlt::output((text + "\n").c_str());
        return written().substr(before);
    }

private:
    char *buf_ = nullptr;
    size_t len_ = 0;
};
