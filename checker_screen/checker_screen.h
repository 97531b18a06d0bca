#pragma once

#include "base/directories.h"
#include "config/kavlin_cfg.h"
#include "screen/video.h"

// Takes the screen with the configured display and draws the checker's
// three frames: the text window, the candidate panel, the action panel.
void start_checker_screen(Video& v, const Config& cfg, const Backend& backend);

// Shows a help topic from program_dir's kavlin.hlp; F1 in topic 10 shows
// topic 11 over it.
void show_help_topic(Video& v, int topic, const Directories& dirs);

// The same topic as plain text on standard output (UTF-8, without the
// emphasis), for help asked for where the screen cannot be taken: output
// into a pipe or a file, or a window too small.
void print_help_topic(const Profile& p, int topic, const Directories& dirs);
