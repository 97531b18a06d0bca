#pragma once

// The programs' version, as the build names it.
extern const char* const PROGRAM_VERSION;

// What --version prints on standard output: "kavlin 0.1.0" for the checker,
// "NAME (kavlin) 0.1.0" for the other programs of the package.
void print_version(const char* program);
