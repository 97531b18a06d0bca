/*
 * Feeds argument lists to the command line parser and compares one line of text per case. A helper
 * builds argv, captures both output streams and turns either outcome into that text: what was
 * printed when the parser ended the program, or the options it filled in when it returned. Tables
 * pair argument lists with the expected text, first for the options, then for help, version and
 * "--", and last for the second program name, whose syntax takes several files.
 */
#include "checker/command_line.h"

#include "base/version.h"
#include "test_support.h"

namespace {

// The parse of a command line: "usage" when it ends with the usage text on
// standard error and status 2, "wrong: WHAT" when it says what it could not
// take, "help" and "version" for those.
std::string parse(std::vector<std::string> args, CommandSyntax syntax = CommandSyntax::kavlin) {
  // Has to be in place before the parse: the catch below relies on an exit arriving as FatalExit
  // with its status, and a real exit would end the whole test program at the first refused case.
  ThrowingExit exit_throws;
  const char* name = syntax == CommandSyntax::kavlin ? "kavlin" : "kavlist";
  std::vector<char*> argv{const_cast<char*>(name)};
  // The pointers lead into args, which is this function's own copy, so they stay good until it
  // returns.
  for (auto& a : args) argv.push_back(a.data());
  CommandLine cl;
  // Both ways out of the parse have to fetch the two captures, because googletest allows one
  // capture per stream at a time and the next call would fail on a capture left open.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  try {
    parse_command_line(static_cast<int>(argv.size()), argv.data(), cl, syntax);
  } catch (const FatalExit& e) {
    std::string out = testing::internal::GetCapturedStdout(), err = testing::internal::GetCapturedStderr();
    std::string usage = std::string("Usage: ") + name + " ";
    // The two programs word their version differently: "kavlin VERSION" against "kavlist (kavlin)
    // VERSION".
    std::string version = std::string(name) + (syntax == CommandSyntax::kavlin ? " " : " (kavlin) ") + PROGRAM_VERSION;
    // The version has to be the whole output, while the help only has to contain the usage line
    // somewhere. Both need status 0 and an empty standard error.
    if (e.status == 0 && err.empty() && out == version + "\n") return "version";
    if (e.status == 0 && err.empty() && out.find(usage) != std::string::npos) return "help";
    EXPECT_EQ(e.status, 2);
    EXPECT_EQ(out, "");
    // Checked before the "NAME: " form, since the usage text has neither that beginning nor the
    // pointer at its end.
    if (err.starts_with(usage)) return "usage";
    std::string said = std::string(name) + ": ", pointer = std::string("Try '") + name + " --help' for more information.\n";
    EXPECT_TRUE(err.starts_with(said) && err.ends_with(pointer)) << err;
    // The first line feed must stand right before the pointer, which rules out a message of two
    // lines. For "kavlin: unknown option -x" the prefix is 8 characters and the rest 17, so the
    // line feed is at 25, the pointer starts at 26, and the text returned is the 17 characters
    // from 8 on.
    std::size_t line_end = err.find('\n');
    EXPECT_EQ(line_end + 1, err.size() - pointer.size()) << err;  // one line of what, one of where to look
    return "wrong: " + err.substr(said.size(), line_end - said.size());
  }
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  // Help can also come back as a flag instead of an exit; both give the same "help", so the tables
  // need not tell them apart.
  if (cl.help_requested) return "help";
  std::string s;
  // s is empty only at the first name, so a and b give "input=a,b".
  for (const auto& input : cl.inputs) s += (s.empty() ? "input=" : ",") + input;
  // front() needs at least one name; a parse that returns without asking for help is expected to
  // have one, as a missing name is refused.
  EXPECT_EQ(cl.input, cl.inputs.front());
  // The order of the text is fixed here, whatever the order of the arguments. An option shows only
  // when its flag is set, so one set by mistake breaks the match too.
  const CfgOverrides& o = cl.overrides;
  if (o.bd_given) s += " bd=" + o.bd_name;
  if (o.ud_given) s += " ud=" + o.ud_name;
  if (cl.file_dic_given) s += " fd=" + cl.fd_name;
  if (o.len_given) s += " len=" + std::to_string(o.min_len);
  // On and off are separate flags and both can be set: "-t -t+ -t-" gives "t+ t-".
  if (cl.t_on) s += " t+";
  if (cl.t_off) s += " t-";
  if (o.math_on) s += " math+";
  if (o.math_off) s += " math-";
  if (o.percent_on) s += " percent+";
  if (o.percent_off) s += " percent-";
  if (o.rank_on) s += " rank+";
  if (o.rank_off) s += " rank-";
  // Writes the encoding's own name, not the spelling given: "UTF-8" shows as "utf8". The mode has
  // no part in this text, so a case with "-mode tex" expects no trace of it.
  if (cl.encoding) s += std::string(" enc=") + encoding_name(*cl.encoding);
  return s;
}

TEST(CommandLine, OptionsAndTheirSpellings) {
  // An option that needs a value takes the next argument whatever it looks like: "-bd f" leaves no
  // file to check, and "-len -3" is refused for its range, not as an unknown option. Limits are
  // tried on both sides: 17 arguments pass and 18 do not, a name of 80 characters passes and one
  // of 81 does not.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"?"}, "help"},
      {{"paper.tex"}, "input=paper.tex"},
      {{"/home/u/paper.tex"}, "input=/home/u/paper.tex"},  // '/' is a path, not an option
      {{"-?"}, "wrong: unknown option -?"},
      {{"-x", "f"}, "wrong: unknown option -x"},
      {{"-t"}, "wrong: no file to check: its name comes after the options"},
      {{"file.txt", "-t"}, "wrong: -t after the file name: options come first (-- before a name that begins with -)"},
      {{"a", "b"}, "wrong: one file at a time: \"a\" and \"b\" were named"},
      {{"-bd", "base.dic", "-ud", "u.dic", "-fd", "f.dic", "f"}, "input=f bd=base.dic ud=u.dic fd=f.dic"},
      {{"-BD", "b", "f"}, "input=f bd=b"},
      {{"-bdx", "b", "f"}, "wrong: unknown option -bdx"},
      {{"-bd", "f"}, "wrong: no file to check: its name comes after the options"},
      {{"-bd"}, "wrong: -bd needs a file name"},
      {{"-len", "3", "f"}, "input=f len=3"},
      {{"-LEN", " 4 ", "f"}, "input=f len=4"},
      {{"-len", "10", "f"}, "wrong: -len 10: the minimum length is 2 to 9"},
      {{"-len", "1", "f"}, "wrong: -len 1: the minimum length is 2 to 9"},
      {{"-len", "x", "f"}, "wrong: -len x: the minimum length is 2 to 9"},
      {{"-len", "-3", "f"}, "wrong: -len -3: the minimum length is 2 to 9"},
      {{"-t", "-t+", "-t-", "f"}, "input=f t+ t-"},
      {{"-tx", "f"}, "wrong: unknown option -tx"},
      {{"-math", "-math-", "f"}, "input=f math+ math-"},
      {{"-math+yes", "f"}, "input=f math+"},
      {{"-mathematics", "f"}, "wrong: unknown option -mathematics"},
      {{"-Percent-", "f"}, "input=f percent-"},
      {{"-rank-", "f"}, "input=f rank-"},
      {{"-RANK+", "f"}, "input=f rank+"},
      {{"-ranked", "f"}, "wrong: unknown option -ranked"},
      {{"-percen", "f"}, "wrong: unknown option -percen"},
      {{"-bd", "a", "-bd", "b", "f"}, "input=f bd=b"},  // a repeated option takes the later value
      {{"-enc", "UTF-8", "f"}, "input=f enc=utf8"},
      {{"-enc", "latin1", "-enc", "cp437", "f"}, "input=f enc=cp437"},
      {{"-enc", "koi8", "f"}, "wrong: -enc koi8: utf8, cp437 or latin1"},
      {{"-enc", "f"}, "wrong: -enc f: utf8, cp437 or latin1"},
      {{"-mode", "rst", "f"}, "wrong: -mode rst: text, tex, md, html, xml, man, mail, commit, c, js, css, python, sh, perl, ruby or script"},
      {{"-mode"}, "wrong: -mode needs a format: text, tex, md, html, xml, man, mail, commit, c, js, css, python, sh, perl, ruby or script"},
      {{"-len"}, "wrong: -len needs a number, 2 to 9"},
      // Every option once with its value takes seventeen arguments.
      {{"-bd", "b", "-ud", "u", "-fd", "d", "-len", "3", "-mode", "tex", "-t", "-math", "-percent", "-rank", "-enc",
        "utf8", "f"},
       "input=f bd=b ud=u fd=d len=3 t+ math+ percent+ rank+ enc=utf8"},
      {std::vector<std::string>(18, "-t"), "wrong: 18 arguments: at most 17, every option once"},
      {{}, "usage"},
      {{std::string(81, 'n')}, "wrong: the name \"" + std::string(81, 'n') + "\" is longer than 80 characters"},
      {{"-ud", std::string(81, 'u'), "f"}, "wrong: the name \"" + std::string(81, 'u') + "\" is longer than 80 characters"},
      {{std::string(80, 'n')}, "input=" + std::string(80, 'n')},
  };
  // Prints the arguments on failure, because several cases expect the same text.
  for (const auto& [args, expected] : cases) EXPECT_EQ(parse(args), expected) << testing::PrintToString(args);
}

// GNU conventions besides the checker's own syntax: -h and --help show the
// help (a lone ? is a shell glob that matches one-letter file names),
// --version the version, "--" ends the options.
TEST(CommandLine, HelpVersionAndTheEndOfOptions) {
  // Help and version win over what comes after them, even an unknown option, but not after a file
  // name. "--" turns "-x.txt" into a name, yet "-" is refused with or without it.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"-h"}, "help"},
      {{"-H"}, "help"},
      {{"--help"}, "help"},
      {{"-t", "--help"}, "help"},
      {{"--help", "-x"}, "help"},
      {{"--version"}, "version"},
      {{"-t", "--version", "f"}, "version"},
      {{"--helpme"}, "wrong: unknown option --helpme"},
      {{"--verbose", "f"}, "wrong: unknown option --verbose"},
      {{"-h", "f"}, "help"},
      {{"f", "-h"}, "wrong: -h after the file name: options come first (-- before a name that begins with -)"},
      {{"--", "-x.txt"}, "input=-x.txt"},
      {{"-t", "--", "-t"}, "input=-t t+"},
      {{"--"}, "wrong: no file to check: its name comes after the options"},
      {{"-"}, "wrong: \"-\": kavlin corrects a file in place, not standard input (kavlist - lists its unknown words)"},
      {{"--", "-"}, "wrong: \"-\": kavlin corrects a file in place, not standard input (kavlist - lists its unknown words)"},
  };
  for (const auto& [args, expected] : cases) EXPECT_EQ(parse(args), expected) << testing::PrintToString(args);
}

// kavlist takes several files, "-" being standard input, and its help is
// its usage text.
TEST(CommandLine, KavlistTakesSeveralFiles) {
  // An empty command line gives the usage text, but options without a name give a message of their
  // own.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"-"}, "input=-"},
      {{"-t", "-"}, "input=- t+"},
      {{"a.txt", "b.tex", "-", "c"}, "input=a.txt,b.tex,-,c"},
      {{"-fd", "x.dic", "a", "b"}, "input=a,b fd=x.dic"},
      {{"a", "-t", "b"}, "wrong: -t after the file name: options come first (-- before a name that begins with -)"},
      {{"--", "-t", "b"}, "input=-t,b"},
      {{"-t"}, "wrong: no file to list: the names come after the options (- for standard input)"},
      {{}, "usage"},
      {{"?"}, "help"},
      {{"-h"}, "help"},
      {{"--help"}, "help"},
      {{"--version"}, "version"},
      {{"-x", "a"}, "wrong: unknown option -x"},
  };
  // The syntax must be passed, as the default is the one that refuses a second file.
  for (const auto& [args, expected] : cases)
    EXPECT_EQ(parse(args, CommandSyntax::kavlist), expected) << testing::PrintToString(args);
  // Forty names go past the 17 arguments the other syntax allows. The first ten characters,
  // "input=f,f,", are enough to show the list was taken.
  std::vector<std::string> many(40, "f");
  EXPECT_EQ(parse(many, CommandSyntax::kavlist).substr(0, 10), "input=f,f,");
}

}  // namespace
