// Random decisions and undos in whole sessions on the headless back end,
// against a small model of what must stand. The scripted sessions are data,
// in tests/sessions; this one makes its keys and its answer as it goes.
#include <cstdlib>

#include "session_fixture.h"

namespace {

TEST_F(Session_, RandomDecisionsAndUndosLeaveExactlyTheKeptDecisions) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    write_file(dir.file("mine.dic"), "");
    std::remove(dir.file("doc.txt.bak").c_str());
    const int n = 24;
    std::vector<std::string> words;
    for (int i = 0; i < n; ++i) words.push_back(std::string("xq") + static_cast<char>('a' + i % 26) + "vz");
    std::string text;
    for (int i = 0; i < n; ++i) text += words[i] + (i % 5 == 4 ? "\n" : " ");
    text += "\n";

    std::vector<bool> marked;  // the decisions that stand, oldest first
    std::srand(seed);
    h = Headless{};
    while (static_cast<int>(marked.size()) < n) {
      int r = std::rand() % 10;
      if (r < 3) {
        push_keys(h, "M-u Enter");  // "Undo", or the O.K. of "Nothing to undo."
        if (!marked.empty()) marked.pop_back();
      } else {
        bool mark = r < 6;
        push_keys(h, mark ? "M-m" : "Space");
        marked.push_back(mark);
      }
    }
    push_keys(h, "Enter");  // Exit
    ASSERT_EQ(run(text), 0) << "seed " << seed;
    std::string expected;
    for (int i = 0; i < n; ++i) expected += words[i] + (marked[i] ? "QQ" : "") + (i % 5 == 4 ? "\n" : " ");
    expected += "\n";
    EXPECT_EQ(read_file(dir.file("doc.txt")), expected) << "seed " << seed;
    EXPECT_TRUE(h.input.empty()) << "seed " << seed;
  }
}

}  // namespace
