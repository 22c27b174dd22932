#pragma once

#include <vector>

#include "platform/program_options.h"

/// Plays the scripts with no display; the exit code.
int play_headless(const ProgramArguments& arguments, const std::vector<Script>& scripts);
