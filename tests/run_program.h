#pragma once

#include <string>
#include <vector>

struct RunResult {
  int status = -1;
  std::string out, err;
};

// Runs a program in `cwd` with `input` on its standard input.
RunResult run_program(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                      const std::string& input = "");
