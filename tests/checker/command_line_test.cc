#include "checker/command_line.h"

#include "base/version.h"
#include "test_support.h"

namespace {

// The parse of a command line: "usage" when it ends with the usage text on
// standard error and status 2, "help" and "version" for those.
std::string parse(std::vector<std::string> args, CommandSyntax syntax = CommandSyntax::kavlin) {
  ThrowingExit exit_throws;
  const char* name = syntax == CommandSyntax::kavlin ? "kavlin" : "kavlist";
  std::vector<char*> argv{const_cast<char*>(name)};
  for (auto& a : args) argv.push_back(a.data());
  CommandLine cl;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  try {
    parse_command_line(static_cast<int>(argv.size()), argv.data(), cl, syntax);
  } catch (const FatalExit& e) {
    std::string out = testing::internal::GetCapturedStdout(), err = testing::internal::GetCapturedStderr();
    std::string usage = std::string("Usage: ") + name + " ";
    std::string version = std::string(name) + (syntax == CommandSyntax::kavlin ? " " : " (kavlin) ") + PROGRAM_VERSION;
    if (e.status == 0 && err.empty() && out == version + "\n") return "version";
    if (e.status == 0 && err.empty() && out.find(usage) != std::string::npos) return "help";
    EXPECT_EQ(e.status, 2);
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find(usage), std::string::npos) << err;
    return "usage";
  }
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  if (cl.help_requested) return "help";
  std::string s;
  for (const auto& input : cl.inputs) s += (s.empty() ? "input=" : ",") + input;
  EXPECT_EQ(cl.input, cl.inputs.front());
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

// GNU conventions besides the checker's own syntax: -h and --help show the
// help (a lone ? is a shell glob that matches one-letter file names),
// --version the version, "--" ends the options.
TEST(CommandLine, HelpVersionAndTheEndOfOptions) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"-h"}, "help"},
      {{"-H"}, "help"},
      {{"--help"}, "help"},
      {{"-t", "--help"}, "help"},
      {{"--help", "-x"}, "help"},
      {{"--version"}, "version"},
      {{"-t", "--version", "f"}, "version"},
      {{"--helpme"}, "usage"},
      {{"--verbose", "f"}, "usage"},
      {{"-h", "f"}, "help"},
      {{"f", "-h"}, "usage"},  // after the file name it is no option
      {{"--", "-x.txt"}, "input=-x.txt"},
      {{"-t", "--", "-t"}, "input=-t t+"},
      {{"--"}, "usage"},
      {{"-"}, "usage"},  // kavlin rewrites its file: standard input will not do
      {{"--", "-"}, "usage"},
  };
  for (const auto& [args, expected] : cases) EXPECT_EQ(parse(args), expected) << testing::PrintToString(args);
}

// kavlist takes several files, "-" being standard input, and its help is
// its usage text.
TEST(CommandLine, KavlistTakesSeveralFiles) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"-"}, "input=-"},
      {{"-t", "-"}, "input=- t+"},
      {{"a.txt", "b.tex", "-", "c"}, "input=a.txt,b.tex,-,c"},
      {{"-fd", "x.dic", "a", "b"}, "input=a,b fd=x.dic"},
      {{"a", "-t", "b"}, "usage"},
      {{"--", "-t", "b"}, "input=-t,b"},
      {{"-t"}, "usage"},
      {{"?"}, "help"},
      {{"-h"}, "help"},
      {{"--help"}, "help"},
      {{"--version"}, "version"},
      {{"-x", "a"}, "usage"},
  };
  for (const auto& [args, expected] : cases)
    EXPECT_EQ(parse(args, CommandSyntax::kavlist), expected) << testing::PrintToString(args);
  std::vector<std::string> many(40, "f");
  EXPECT_EQ(parse(many, CommandSyntax::kavlist).substr(0, 10), "input=f,f,");
}

}  // namespace
