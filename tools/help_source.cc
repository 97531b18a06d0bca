/*
 * Parses help sources in one pass: the text is split into lines, and the first characters of a
 * line decide whether it is a directive or text. SourceReader holds what the steps share, and text
 * goes to the topic added last. A topic is finished before the next one is added and again at the
 * end of the file, so an open emphasis does not leak into the next topic. Errors are collected
 * while parsing goes on, so the caller must look at them before it uses the topics.
 */
#include "tools/help_source.h"

#include <algorithm>

#include "tools/help_markup.h"

namespace {

struct SourceReader {
  const std::string& file;
  HelpErrors& errors;
  std::vector<HelpText> topics;
  MarkupState markup;
};

void error(SourceReader& r, int line_no, const std::string& message) {
  r.errors.push_back(r.file + ":" + std::to_string(line_no) + ": " + message);
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // The CR goes first, so blanks in front of a CR LF are dropped too.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
    // A line end at the very end adds no empty line: "a\n" gives one line, "a\n\n" gives two.
    start = end + 1;
  }
  return lines;
}

void finish_topic(SourceReader& r) {
  // Nothing to finish when the first @topic of a file is met, or when the file has none.
  if (r.topics.empty()) return;
  HelpText& t = r.topics.back();
  if (r.markup.open) {
    std::string message = "the emphasis opened here is still open at the end of topic ";
    message += std::to_string(t.number);
    error(r, r.markup.opened_at, message);
  }
  r.markup = MarkupState{};
  while (!t.lines.empty() && t.lines.back().empty()) t.lines.pop_back();
}

// "@topic N", then the end of the line or a blank and a title.
bool topic_number(const std::string& line, int& number) {
  const std::string word = "@topic ";
  if (line.compare(0, word.size(), word) != 0) return false;
  std::size_t i = line.find_first_not_of(' ', word.size());
  number = 0;
  std::size_t digits = 0;
  // Six digits at most keep number below 1000000, far from overflow; a seventh digit is left at i
  // and fails the test for a blank or the line end.
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9' && digits < 6; ++i, ++digits)
    number = number * 10 + (line[i] - '0');
  return digits > 0 && number <= HELP_MAX_TOPIC && (i == line.size() || line[i] == ' ');
}

void directive(SourceReader& r, const std::string& line, int line_no) {
  if (line.compare(0, 2, "@#") == 0) return;
  int number = 0;
  // "@topic" alone is a topic without its number, while "@topics" is an unknown directive.
  if (line.compare(0, 6, "@topic") == 0 && (line.size() == 6 || line[6] == ' ')) {
    if (!topic_number(line, number)) return error(r, line_no, "@topic needs a number from 0 to 65535");
    finish_topic(r);
    r.topics.push_back(HelpText{number, {}, r.file, line_no});
    return;
  }
  error(r, line_no, "unknown directive (write @@ for a line that begins with @)");
}

void text_line(SourceReader& r, const std::string& line, int line_no) {
  if (r.topics.empty()) {
    if (!line.empty()) error(r, line_no, "text before the first @topic");
    return;
  }
  std::string stored;
  std::string problem = encode_help_line(line, line_no, r.markup, stored);
  if (!problem.empty()) return error(r, line_no, problem);
  r.topics.back().lines.push_back(stored);
}

}  // namespace

std::vector<HelpText> parse_help_source(const std::string& file, const std::string& text, HelpErrors& errors) {
  SourceReader r{file, errors, {}, {}};
  std::vector<std::string> lines = split_lines(text);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    int line_no = static_cast<int>(k + 1);
    // Must come before the test for a single at sign, which would take the line for a directive.
    // One sign is dropped: "@@home" is stored as "@home".
    if (line.compare(0, 2, "@@") == 0) text_line(r, line.substr(1), line_no);
    else if (!line.empty() && line[0] == '@') directive(r, line, line_no);
    else text_line(r, line, line_no);
  }
  finish_topic(r);
  return r.topics;
}

void sort_help_topics(std::vector<HelpText>& topics, HelpErrors& errors) {
  if (topics.empty()) errors.push_back("no help topics in the sources");
  // A stable sort keeps topics of equal number in the order they were read, so the message names
  // the later one as the repeat.
  std::stable_sort(topics.begin(), topics.end(), [](const HelpText& a, const HelpText& b) { return a.number < b.number; });
  for (std::size_t k = 1; k < topics.size(); ++k) {
    const HelpText& first = topics[k - 1];
    const HelpText& again = topics[k];
    if (again.number == first.number)
      errors.push_back(again.file + ":" + std::to_string(again.line) + ": topic " + std::to_string(again.number) +
                       " is already defined at " + first.file + ":" + std::to_string(first.line));
  }
}
