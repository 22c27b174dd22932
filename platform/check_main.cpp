// Checks a command line of `makeover` and the lines of its scripts without playing anything.
// It builds in seconds, so scripts/play names a mistake before the whole game is built.

#include "platform/program_options.h"

int main(int argc, char** argv) {
    ProgramArguments a;
    std::vector<Script> scripts;
    return check_command_line(argc, argv, a, scripts);
}
