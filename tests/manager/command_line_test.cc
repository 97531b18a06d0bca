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

// Asked for, the usage text goes to standard output with status 0; a
// mistake is named on standard error, with a pointer to the help, status 2.
TEST(ManagerCommandLine, HelpAndWhatIsWrong) {
  for (std::vector<std::string> help : {std::vector<std::string>{"?"}, {"-h"}, {"--help"}, {"-t", "--help"}}) {
    Outcome o = parse(help);
    EXPECT_EQ(o.status, 0) << help[0];
    EXPECT_EQ(o.printed, MANAGER_USAGE);
    EXPECT_EQ(o.complained, "");
  }
  EXPECT_NE(MANAGER_USAGE[0], '\n');
  const std::pair<std::vector<std::string>, std::string> wrong[] = {
      {{"--helpme"}, "unknown option --helpme"},
      {{"?", "x"}, "\"?\": vocabox takes no file names (its menus ask for them)"},
      {{"words.txt"}, "\"words.txt\": vocabox takes no file names (its menus ask for them)"},
      {{"-len", "10"}, "-len 10: the minimum length is 2 to 9"},
      {{"-len"}, "-len needs a number, 2 to 9"},
      {{"-length", "5"}, "unknown option -length"},
      {{"-mathematics"}, "unknown option -mathematics"},
      {{"-percen"}, "unknown option -percen"},
      {{"-t*"}, "unknown option -t*"},
      {{"-enc"}, "-enc needs an encoding: utf8, cp437 or latin1"},
      {{"-enc", "ebcdic"}, "-enc ebcdic: utf8, cp437 or latin1"},
      {{"-encoding", "utf8"}, "unknown option -encoding"},
      {{"-mode", "rtf"}, "-mode rtf: text, tex, md, html, xml, man, mail, commit, c, js, css, python, sh, perl, ruby or script"},
      {{"-mode"}, "-mode needs a format: text, tex, md, html, xml, man, mail, commit, c, js, css, python, sh, perl, ruby or script"},
      {std::vector<std::string>(10, "-t"), "10 arguments: at most 9, every option once"},
  };
  for (const auto& [args, what] : wrong) {
    Outcome o = parse(args);
    EXPECT_EQ(o.status, 2) << args[0];
    EXPECT_EQ(o.complained, "vocabox: " + what + "\nTry 'vocabox --help' for more information.\n");
    EXPECT_EQ(o.printed, "") << args[0];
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
