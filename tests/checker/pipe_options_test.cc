#include "checker/pipe_options.h"

#include "test_support.h"

namespace {

std::vector<char*> argv_of(std::vector<std::string>& args) {
  std::vector<char*> argv{const_cast<char*>("kavlist")};
  for (auto& a : args) argv.push_back(a.data());
  return argv;
}

// The parse as text, or "error: why".
std::string parse(std::vector<std::string> args) {
  std::vector<char*> argv = argv_of(args);
  PipeOptions o;
  std::string e = parse_pipe_options(static_cast<int>(argv.size()), argv.data(), o);
  if (!e.empty()) return "error: " + e;
  const char* modes[] = {"none", "pipe", "list", "version", "help"};
  std::string s = modes[static_cast<int>(o.mode)];
  if (!o.dictionary.empty()) s += " d=" + o.dictionary;
  if (!o.personal.empty()) s += " p=" + o.personal;
  if (o.format != Format::text) s += std::string(" ") + format_name(o.format);
  if (o.encoding) s += std::string(" enc=") + encoding_name(*o.encoding);
  return s;
}

TEST(PipeOptions, WhatClientsPass) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"-a"}, "pipe"},
      {{"-a", "-m", "-B", "-C", "-S", "-x"}, "pipe"},  // accepted, no effect
      {{"-l"}, "list"},
      {{"-vv"}, "version"},
      {{"-a", "-v"}, "version"},
      {{"-a", "--help"}, "help"},
      {{"-l", "-v", "-h"}, "help"},
      {{"-a", "-d", "en_US"}, "pipe"},  // the bundled dictionary's names keep it
      {{"-a", "-d", "english"}, "pipe"},
      {{"-a", "-d", "american"}, "pipe"},
      {{"-a", "-den"}, "pipe"},
      {{"-a", "-d", "en_GB"}, "pipe d=english-gb.dic"},  // and the British one's select it
      {{"-a", "-d", "british"}, "pipe d=english-gb.dic"},
      {{"-l", "-den-GB"}, "list d=english-gb.dic"},
      {{"-a", "-d", "/usr/share/kavlin/big.dic"}, "pipe d=/usr/share/kavlin/big.dic"},
      {{"-a", "-p", "/home/u/.kavlin.dic"}, "pipe p=/home/u/.kavlin.dic"},
      {{"-a", "-p/tmp/mine.dic"}, "pipe p=/tmp/mine.dic"},
      {{"-a", "-t"}, "pipe tex"},
      {{"-a", "-t", "-n"}, "pipe man"},
      {{"-a", "-t", "-T"}, "pipe"},
      {{"-a", "-t", "-Tlatin1"}, "pipe"},  // -T with a string type
      {{"-a", "-H"}, "pipe html"},
      {{"-a", "-H", "-t"}, "pipe tex"},
      {{"-a", "--mode=markdown"}, "pipe md"},
      {{"-a", "--mode=html"}, "pipe html"},
      {{"-a", "--mode=sgml"}, "pipe xml"},
      {{"-a", "--mode=tex"}, "pipe tex"},
      {{"-a", "-t", "--mode=none"}, "pipe"},
      {{"-a", "--mode=nroff"}, "pipe man"},
      {{"-a", "--mode=email"}, "pipe mail"},
      {{"-a", "--mode=ccpp"}, "pipe c"},
      {{"-a", "--mode=perl"}, "pipe perl"},
      {{"-a", "--mode=comment"}, "pipe script"},
      {{"-a", "--mode=texinfo"}, "pipe"},
      {{"-a", "--mode=klingon"}, "error: unknown mode \"klingon\" (text, tex, md, html, xml, man, mail, commit, c, js, css, python, sh, perl, ruby or script, or markdown, sgml, none)"},
      {{"-a", "--encoding=utf-8"}, "pipe enc=utf8"},
      {{"-a", "--encoding=iso-8859-1"}, "pipe enc=latin1"},
      {{"-a", "--encoding=cp437"}, "pipe enc=cp437"},
      {{"-a", "-i", "UTF-8"}, "pipe enc=utf8"},
      {{"-a", "-i", "ISO8859-1"}, "pipe enc=latin1"},
      {{"-a", "--encoding=koi8-r"}, "error: unknown encoding \"koi8-r\" (utf-8, iso-8859-1, cp437)"},
      {{"-a", "-d"}, "error: -d needs a value"},
      {{"-a", "-p", ""}, "error: -p needs a value"},
      {{"-a", "-q"}, "error: unknown option \"-q\""},
      {{"-a", "file.txt"}, "error: \"file.txt\" is no option: the text comes on standard input"},
  };
  for (const auto& [args, want] : cases) EXPECT_EQ(parse(args), want) << testing::PrintToString(args);
}

TEST(PipeOptions, OnlyTheModesSwitchToThisCommandLine) {
  for (auto [args, asks] : std::vector<std::pair<std::vector<std::string>, bool>>{
           {{"-a"}, true}, {{"-d", "en", "-l"}, true}, {{"-vv"}, true}, {{"-t", "paper.tex"}, false}, {{"-"}, false}}) {
    std::vector<char*> argv = argv_of(args);
    EXPECT_EQ(asks_for_pipe_mode(static_cast<int>(argv.size()), argv.data()), asks) << testing::PrintToString(args);
  }
}

}  // namespace
