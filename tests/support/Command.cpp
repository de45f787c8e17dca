/*
 * Runs the command through popen, reads its stdout in chunks until it ends, then takes the exit
 * code from pclose's status.
 */
#include "Command.h"

#include <sys/wait.h>

#include <cstdio>

namespace testing_support {

CommandResult runCommand(const std::string& command) {
    CommandResult run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buf[512];
    while (fgets(buf, sizeof buf, pipe)) run.output += buf;
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace testing_support
