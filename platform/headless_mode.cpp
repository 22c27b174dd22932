/*
 * Hands all the scripts to one ScriptRunner, whose result becomes the exit code.
 */
#include "platform/headless_mode.h"

#include <iostream>

int play_headless(const ProgramArguments& arguments, const std::vector<Script>& scripts) {
    ScriptRunner runner(arguments.game, arguments.script_options, std::cout, std::cerr);
    return runner.run(scripts);
}
