// The line protocol, exchange by exchange: the lines a client sends and
// exactly what it gets back.
#include "checker/pipe_protocol.h"

#include <sys/stat.h>

#include "dict/edit.h"
#include "test_support.h"

namespace {

// A fixed engine, so that the exchanges show the protocol, not the ranking:
// the candidates of a word are the base words one letter longer or shorter.
std::vector<std::string> one_letter_off(Suggester&, const char* word) {
  std::vector<std::string> out;
  const std::string w = word;
  for (const char* known : {"the", "cat", "world", "letter", "caf\x82", "don't", "Schr\x94" "dinger"}) {
    const std::string k = known;
    auto drops_one = [](const std::string& longer, const std::string& shorter) {
      if (longer.size() != shorter.size() + 1) return false;
      std::size_t i = 0;
      while (i < shorter.size() && longer[i] == shorter[i]) ++i;
      return longer.compare(i + 1, std::string::npos, shorter, i) == 0;
    };
    if (drops_one(w, k) || drops_one(k, w)) out.push_back(k);
  }
  if (w == "teh") out = {"the", "tea"};  // two, best first
  return out;
}

struct Pipe : testing::Test {
  ThrowingExit exit_throws;
  TempDir dir;
  std::unique_ptr<Session> s = std::make_unique<Session>();
  std::unique_ptr<DictTable> dict = std::make_unique<DictTable>(kavlin_profile);
  std::unique_ptr<PipeChecker> p;

  Pipe() {
    s->cfg.scan.math_ignore = s->cfg.scan.percent_ignore = true;
    s->commands.entries.push_back("1cite");
    s->user_dic = dir.file("user.dic");
    fresh();
  }
  // A new session on the base words.
  void fresh() {
    dict = std::make_unique<DictTable>(kavlin_profile);
    for (const char* w : {"the", "cat", "sat", "world", "letter", "caf\x82", "don't", "Schr\x94" "dinger", "Paris"})
      add_entry(*dict, w, EntryKind::base);
    start(Encoding::utf8);
  }
  void start(Encoding e) {
    p = std::make_unique<PipeChecker>();
    start_pipe_checker(*p, *s, *dict, e);
    p->rank = one_letter_off;
  }
  // What the client reads back for the lines, and what the user is told.
  std::string send(const std::vector<std::string>& lines, std::string* err = nullptr) {
    std::string out, said;
    for (const std::string& l : lines) answer_line(*p, l, out, said);
    if (err) *err = said;
    return out;
  }
};

TEST_F(Pipe, Exchanges) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string answer;
  };
  const Case cases[] = {
      {"known words", {"^the cat"}, "*\n*\n\n"},
      {"the offset counts the ^", {"^the wrld sat"}, "*\n& wrld 1 5: world\n*\n\n"},
      {"no candidate", {"^qqqq the"}, "# qqqq 1\n*\n\n"},
      {"candidates best first", {"^teh"}, "& teh 2 1: the, tea\n\n"},
      {"a line without ^ is text", {"wrld"}, "& wrld 1 0: world\n\n"},
      {"an empty line", {""}, "\n"},
      {"short words and numbers are no words", {"^a 1999 x2"}, "\n"},
      {"terse, then verbose", {"!", "^the wrld", "%", "^the"}, "& wrld 1 5: world\n\n*\n\n"},
      {"commands answer nothing", {"~tex", "+", "-", "!", "%"}, ""},
      {"UTF-8 counts characters", {"^caf\xC3\xA9 na\xC3\xAFve wrld"}, "*\n# na\xC3\xAFve 6\n& wrld 1 12: world\n\n"},
      {"a word echoed in its bytes, candidates in the same encoding",
       {"^caf\xC3\xA9s"}, "& caf\xC3\xA9s 1 1: caf\xC3\xA9\n\n"},
      {"a typographic apostrophe is kept", {"^don\xE2\x80\x99t donn\xE2\x80\x99t"},
       "*\n& donn\xE2\x80\x99t 1 7: don\xE2\x80\x99t\n\n"},
      {"each invalid byte is one character", {"^\xFF\xFEwrld \xC3wrld"}, "& wrld 1 3: world\n& wrld 1 9: world\n\n"},
      {"a zero byte is a blank", {std::string("^wrld\0wrld", 10)}, "& wrld 1 1: world\n& wrld 1 6: world\n\n"},
      {"letters no dictionary holds", {"^\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 wrld"},
       "# \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 1\n& wrld 1 8: world\n\n"},
      {"LaTeX on: arguments, math and comments skipped", {"+", "^\\cite{wrld} wrld $wrld$ % wrld"},
       "& wrld 1 13: world\n\n"},
      {"LaTeX off again", {"+", "-", "^\\cite{wrld}"}, "# cite 2\n& wrld 1 7: world\n\n"},
      {"a word with markup is reported as written", {"+", "^Schr\\\"odingr Schr\\\"odinger"},
       "& Schr\\\"odingr 1 1: Schr\\\"odinger\n*\n\n"},
      {"math does not run on into the next line", {"+", "^$x + wrld", "^wrld"}, "\n& wrld 1 1: world\n\n"},
      {"a definition holds for the lines sent after it",
       {"+", "^\\cd{wrld}", "^\\newcommand\\cd[1]{\\texttt{#1}}", "^\\cd{wrld}"}, "& wrld 1 5: world\n\n\n\n"},
      {"*w adds the word", {"*qqqq", "^qqqq Qqqq"}, "*\n*\n\n"},
      {"&w adds it in lower case", {"&QQQQ", "^qqqq"}, "*\n\n"},
      {"@w accepts it for the session", {"@qqqq", "^qqqq"}, "*\n\n"},
      {"@w with letters no dictionary holds", {"@\xD0\x9C\xD0\xBE", "^\xD0\x9C\xD0\xBE"}, "*\n\n"},
      {"a word too long to look up gets its answer", {"^the " + std::string(41, 'q') + " wrld"},
       "*\n# " + std::string(41, 'q') + " 5\n& wrld 1 47: world\n\n"},
      {"and so does a much longer one", {"^" + std::string(300, 'z')}, "# " + std::string(300, 'z') + " 1\n\n"},
  };
  for (const Case& c : cases) {
    fresh();
    std::string err;
    EXPECT_EQ(escaped(send(c.lines, &err)), escaped(c.answer)) << c.what;
    EXPECT_EQ(err, "") << c.what;
  }
}

// In HTML, Markdown and code each line is read in that format: the offsets
// are those of the line as sent, and a word goes back in the notation it
// had.
TEST_F(Pipe, MarkupLinesStandAlone) {
  struct Case {
    Format format;
    std::vector<std::string> lines;
    std::string answer;
  };
  const Case cases[] = {
      {Format::html, {"^<p title=\"wrld\">wrld <code>wrld</code> caf&eacute;s</p>"},
       "& wrld 1 11: world\n& wrld 1 17: world\n& caf&eacute;s 1 40: caf&eacute;\n\n"},
      {Format::html, {"^<!-- wrld", "^wrld -->"}, "\n& wrld 1 1: world\n\n"},  // a comment does not run on
      {Format::html, {"^https://wrld.org/wrld", "+", "^\\cite{wrld}"}, "\n\n"},
      {Format::markdown, {"^`wrld` [wrld](https://x.org/wrld) **wrld**", "^    wrld"},
       "& wrld 1 9: world\n& wrld 1 37: world\n\n& wrld 1 5: world\n\n"},
      // In code a comment runs on, and a name of the code is known in it.
      {Format::c, {"^int qzx; // wrld qzx", "^/* wrld", "^ * wrld */ int"},
       "& wrld 1 13: world\n*\n\n& wrld 1 4: world\n\n& wrld 1 4: world\n\n"},
  };
  for (const Case& c : cases) {
    s->format = c.format;
    fresh();
    EXPECT_EQ(escaped(send(c.lines)), escaped(c.answer)) << c.lines[0];
  }
}

TEST_F(Pipe, OtherEncodingsCountBytes) {
  start(Encoding::latin1);
  EXPECT_EQ(escaped(send({"^caf\xE9 wrld caf\xE9s"})), escaped("*\n& wrld 1 6: world\n& caf\xE9s 1 11: caf\xE9\n\n"));
  start(Encoding::cp437);
  EXPECT_EQ(escaped(send({"^caf\x82s"})), escaped("& caf\x82s 1 1: caf\x82\n\n"));
}

// One line of any length is one block, its offsets exact to the end.
TEST_F(Pipe, LongLines) {
  std::vector<std::string> words;
  std::string line = long_line("on", words);
  add_entry(*dict, "on", EntryKind::base);
  std::string want;
  for (const std::string& w : words) want += "# " + w + " " + std::to_string(line.find(" " + w + " ") + 2) + "\n";
  EXPECT_EQ(send({"!", "^" + line}), want + "\n");
}

TEST_F(Pipe, WordsThatCannotBeAddedAreRefusedAloud) {
  std::string err;
  EXPECT_EQ(send({"*qq1x", "&x", "*\xD0\x9C\xD0\xBE", "^qq1x \xD0\x9C\xD0\xBE"}, &err), "# qq 1\n*\n\n");
  EXPECT_EQ(err,
            "kavlist: [qq1x] is not added: '1' cannot be (normally) used in a word.\n"
            "kavlist: [x] is not added: A word must have length in between 2 and 40.\n"
            "kavlist: [\xD0\x9C\xD0\xBE] has letters that code page 437 lacks: accepted for this session, but no "
            "dictionary can hold it\n");
  EXPECT_EQ(dict->user_count, 0);
}

TEST_F(Pipe, SavingAtHash) {
  const std::string user = s->user_dic;
  send({"*qqqq", "@zzzz", "*the", "#"});
  EXPECT_EQ(read_file(user), "qqqq\n");  // a session's acceptance and a known word are not saved
  write_file(user, "other\nqqqq\n");     // another program saved meanwhile
  send({"*pppp", "#"});
  EXPECT_EQ(read_file(user), "other\npppp\nqqqq\n");
  std::string err;
  EXPECT_EQ(send({"#"}, &err), "");  // nothing new: nothing written, nothing said
  EXPECT_EQ(err, "");
}

TEST_F(Pipe, AnUnwritableUserDictionaryIsSaidAndTheSessionGoesOn) {
  s->user_dic = dir.file("missing/user.dic");
  std::string err;
  EXPECT_EQ(send({"*qqqq", "#", "^qqqq wrld"}, &err), "*\n& wrld 1 6: world\n\n");
  EXPECT_NE(err.find("kavlist: Can't create \"" + s->user_dic + "\""), std::string::npos) << err;
  std::string m;
  s->user_dic = dir.file("user.dic");
  EXPECT_TRUE(save_user_words(*p, m)) << m;  // the word is still there to be saved
  EXPECT_EQ(read_file(s->user_dic), "qqqq\n");
}

}  // namespace
