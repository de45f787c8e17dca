#pragma once
// Runs a shell command for the suites that test a program of the build: its exit code (-1 when it did
// not exit) and what it wrote to stdout.
#include <string>

namespace testing_support {

struct CommandResult {
    int code = -1;
    std::string output;
};

CommandResult runCommand(const std::string& command);

}  // namespace testing_support
