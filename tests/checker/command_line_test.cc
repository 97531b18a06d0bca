#include "checker/command_line.h"

#include "test_support.h"

namespace {

// The parse of a command line, or "usage" when it ends with the usage text.
std::string parse(std::vector<std::string> args, bool stdin_allowed = false) {
  ThrowingExit exit_throws;
  std::vector<char*> argv{const_cast<char*>("kavlin")};
  for (auto& a : args) argv.push_back(a.data());
  CommandLine cl;
  testing::internal::CaptureStdout();
  try {
    parse_command_line(static_cast<int>(argv.size()), argv.data(), cl, stdin_allowed);
  } catch (const FatalExit& e) {
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(e.status, 2);
    EXPECT_NE(out.find("Usage: kavlin"), std::string::npos);
    return "usage";
  }
  testing::internal::GetCapturedStdout();
  if (cl.help_requested) return "help";
  std::string s = "input=" + cl.input;
  const CfgOverrides& o = cl.overrides;
  if (o.bd_given) s += " bd=" + o.bd_name;
  if (o.ud_given) s += " ud=" + o.ud_name;
  if (cl.file_dic_given) s += " fd=" + cl.fd_name;
  if (o.len_given) s += " len=" + std::to_string(o.min_len);
  if (cl.t_on) s += " t+";
  if (cl.t_off) s += " t-";
  if (o.math_on) s += " math+";
  if (o.math_off) s += " math-";
  if (o.percent_on) s += " percent+";
  if (o.percent_off) s += " percent-";
  if (o.rank_on) s += " rank+";
  if (o.rank_off) s += " rank-";
  if (cl.encoding) s += std::string(" enc=") + encoding_name(*cl.encoding);
  return s;
}

TEST(CommandLine, OptionsAndTheirSpellings) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"?"}, "help"},
      {{"paper.tex"}, "input=paper.tex"},
      {{"/home/u/paper.tex"}, "input=/home/u/paper.tex"},  // '/' is a path, not an option
      {{"-?"}, "usage"},
      {{"-x", "f"}, "usage"},
      {{}, "usage"},
      {{"-t"}, "usage"},          // an option may not be last
      {{"file.txt", "-t"}, "usage"},  // the file name must be last
      {{"a", "b"}, "usage"},
      {{"-bd", "base.dic", "-ud", "u.dic", "-fd", "f.dic", "f"}, "input=f bd=base.dic ud=u.dic fd=f.dic"},
      {{"-BD", "b", "f"}, "input=f bd=b"},
      {{"-bdx", "b", "f"}, "usage"},
      {{"-bd", "f"}, "usage"},  // the value may not be the last argument
      {{"-len", "3", "f"}, "input=f len=3"},
      {{"-LEN", " 4 ", "f"}, "input=f len=4"},
      {{"-len", "10", "f"}, "usage"},
      {{"-len", "1", "f"}, "usage"},
      {{"-len", "x", "f"}, "usage"},
      {{"-len", "-3", "f"}, "usage"},
      {{"-t", "-t+", "-t-", "f"}, "input=f t+ t-"},
      {{"-tx", "f"}, "usage"},
      {{"-math", "-math-", "f"}, "input=f math+ math-"},
      {{"-math+yes", "f"}, "input=f math+"},
      {{"-mathematics", "f"}, "usage"},
      {{"-Percent-", "f"}, "input=f percent-"},
      {{"-rank-", "f"}, "input=f rank-"},
      {{"-RANK+", "f"}, "input=f rank+"},
      {{"-ranked", "f"}, "usage"},
      {{"-percen", "f"}, "usage"},
      {{"-bd", "a", "-bd", "b", "f"}, "input=f bd=b"},  // a repeated option takes the later value
      {{"-enc", "UTF-8", "f"}, "input=f enc=utf8"},
      {{"-enc", "latin1", "-enc", "cp437", "f"}, "input=f enc=cp437"},
      {{"-enc", "koi8", "f"}, "usage"},
      {{"-enc", "f"}, "usage"},
      // Every option once with its value takes fourteen arguments.
      {{"-bd", "b", "-ud", "u", "-fd", "d", "-len", "3", "-t", "-math", "-percent", "-enc", "utf8", "f"},
       "input=f bd=b ud=u fd=d len=3 t+ math+ percent+ enc=utf8"},
      {{"-t", "-t", "-t", "-t", "-t", "-t", "-t", "-t", "-t", "-t", "-t", "-t", "-t", "-t", "f"}, "usage"},  // fifteen
      {{std::string(81, 'n')}, "usage"},  // names longer than 80 characters are refused
      {{"-ud", std::string(81, 'u'), "f"}, "usage"},
      {{std::string(80, 'n')}, "input=" + std::string(80, 'n')},
  };
  for (const auto& [args, expected] : cases) EXPECT_EQ(parse(args), expected) << testing::PrintToString(args);
}

TEST(CommandLine, KavlistReadsStandardInputForADash) {
  EXPECT_EQ(parse({"-"}, true), "input=-");
  EXPECT_EQ(parse({"-t", "-"}, true), "input=- t+");
  EXPECT_EQ(parse({"-"}, false), "usage");
}

}  // namespace
