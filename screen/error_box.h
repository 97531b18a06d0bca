#pragma once

struct Video;

// While the screen holds the display, fatal errors show in the error box on
// its bottom row; before and after, the console line stands.
void take_fatal_errors(Video& v);
void release_fatal_errors(Video& v);
