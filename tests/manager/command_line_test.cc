#include "manager/command_line.h"

#include "base/version.h"
#include "test_support.h"

namespace {

struct Outcome {
  int status = -1;  // -1: the options were taken
  std::string printed, complained;  // on standard output and on standard error
  ManagerOptions options;
};

Outcome parse(std::vector<std::string> args) {
  ThrowingExit exit_throws;
  args.insert(args.begin(), "vocabox");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  Outcome o;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  try {
    parse_manager_command_line(static_cast<int>(argv.size()), argv.data(), o.options);
  } catch (const FatalExit& e) {
    o.status = e.status;
  }
  o.printed = testing::internal::GetCapturedStdout();
  o.complained = testing::internal::GetCapturedStderr();
  return o;
}

// Asked for, the usage text goes to standard output with status 0; after a
// mistake to standard error with status 2.
TEST(ManagerCommandLine, UsageTextAndItsExitStatus) {
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{"?"}, 0},
      {{"-h"}, 0},
      {{"--help"}, 0},
      {{"-t", "--help"}, 0},
      {{"--helpme"}, 2},
      {{"?", "x"}, 2},  // x has no leading '-' or '/'
      {{"-len", "10"}, 2},
      {{"-len"}, 2},
      {{"-length", "5"}, 2},
      {{"-mathematics"}, 2},
      {{"-percen"}, 2},
      {{"-t*"}, 2},
      {{"-q"}, 2},
      {{"words.txt"}, 2},
      {{"-enc"}, 2},
      {{"-enc", "ebcdic"}, 2},
      {{"-encoding", "utf8"}, 2},
      {{"-mode", "rtf"}, 2},
      {{"-mode"}, 2},
      {{"-t", "-t", "-t", "-t", "-t", "-t", "-t", "-t", "-t", "-t"}, 2},  // more than nine
  };
  for (const auto& [args, status] : cases) {
    Outcome o = parse(args);
    EXPECT_EQ(o.status, status) << args[0];
    EXPECT_EQ(status == 0 ? o.printed : o.complained, MANAGER_USAGE) << args[0];
    EXPECT_EQ(status == 0 ? o.complained : o.printed, "") << args[0];
  }
  Outcome v = parse({"--version"});
  EXPECT_EQ(v.status, 0);
  EXPECT_EQ(v.printed, std::string("vocabox (kavlin) ") + PROGRAM_VERSION + "\n");
}

TEST(ManagerCommandLine, OptionsInEitherCaseAndWithEitherLead) {
  Outcome o = parse({"-LEN", "5", "-Math-", "/t-"});
  EXPECT_EQ(o.status, -1);
  EXPECT_TRUE(o.options.overrides.len_given);
  EXPECT_EQ(o.options.overrides.min_len, 5);
  EXPECT_TRUE(o.options.overrides.math_off);
  EXPECT_TRUE(o.options.t_off);
  o = parse({"-math", "-percent+", "-t"});
  EXPECT_EQ(o.status, -1);
  EXPECT_TRUE(o.options.overrides.math_on);
  EXPECT_TRUE(o.options.overrides.percent_on);
  EXPECT_TRUE(o.options.t_on);
  EXPECT_FALSE(o.options.encoding);
  o = parse({"-len", "3", "-t", "-math", "-percent", "-ENC", "Latin-1"});  // every option at once
  EXPECT_EQ(o.status, -1);
  EXPECT_EQ(o.options.encoding, Encoding::latin1);
  EXPECT_EQ(parse({"/enc", "utf8"}).options.encoding, Encoding::utf8);
  EXPECT_EQ(parse({}).status, -1);
}

}  // namespace
