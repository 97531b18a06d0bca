#pragma once

// What every fuzz target shares. A program ends where it refuses its input;
// here the replaceable exit throws instead, so that a refusal ends only the
// input: the target returns and the next input comes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Refused {
  int status;
};

// Installs the throwing exit and a fatal handler that prints nothing, and
// makes a scratch folder the current one. Called once per process (each
// target's LLVMFuzzerInitialize).
void fuzz_init();

// Runs f; a refusal returns false, a normal end true.
template <class F>
bool unless_refused(F&& f) {
  try {
    f();
    return true;
  } catch (const Refused&) {
    return false;
  }
}

// Writes bytes to a file of the scratch folder; its path.
std::string scratch_file(const std::string& name, std::string_view bytes);

// The whole of a file; false when it cannot be read.
bool read_scratch(const std::string& name, std::string& out);

// The input cut at every "\n---\n", at most `max` parts (the last keeps the
// rest).
std::vector<std::string_view> input_parts(std::string_view data, std::size_t max);

// The input cut at every line feed; the last part is what follows the last.
std::vector<std::string_view> split_lines(std::string_view text);

// Choices taken from the input's bytes, one at a time; zero once they are
// used up.
struct InputBytes {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t remaining() const { return size; }
  unsigned next() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
  bool flag() { return next() & 1; }
  int in_range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<unsigned>(hi - lo + 1)); }
  template <class T, std::size_t N>
  T pick(const T (&values)[N]) { return values[next() % N]; }
};

// A property the input broke although every refusal was taken as one:
// reported as a crash, with the reason.
[[noreturn]] void fuzz_fail(const char* what);
#define FUZZ_CHECK(cond) ((cond) ? (void)0 : fuzz_fail(#cond))
