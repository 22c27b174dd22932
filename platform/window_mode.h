#pragma once

#include <vector>

#include "platform/program_options.h"

/// Plays the game in a window, for a player or driven by the scripts; the exit code.
int play_in_window(const ProgramArguments& arguments, const std::vector<Script>& scripts);
