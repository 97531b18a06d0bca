// A document written by a test and read through the document reader, for
// the tables that plant a misspelling (qqzx) in each construct of a format.
#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scan/document.h"
#include "test_support.h"

struct PlantedFixture : testing::Test {
  ThrowingExit exit_throws;
  TempDir dir;
  DictTable dict{kavlin_profile};
  TexCommands commands;
  std::vector<std::string> notices;  // "LINE: TEXT" for each notice of the latest reading

  // The unknown words of `text` saved under `name` (which may name a
  // folder), read in the format its name (or else its first line) implies.
  std::vector<std::string> unknowns(const std::string& name, const std::string& text) {
    const std::string path = dir.file(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    write_file(path, text);
    auto d = std::make_unique<DocumentReader>();
    d->sc.commands = &commands;
    d->sc.dict = &dict;
    d->format = format_of_name(name);
    d->format_by_first_line = format_by_content(name, std::nullopt, false);
    notices.clear();
    d->sc.notice = [](void* context, std::uint32_t line, const char* text) {
      static_cast<PlantedFixture*>(context)->notices.push_back(std::to_string(line) + ": " + text);
    };
    d->sc.notice_context = this;
    EXPECT_TRUE(open_document(*d, path.c_str()));
    std::vector<std::string> out;
    FoundWord f;
    while (next_document_word(*d, WordTest::unknown, f)) out.push_back(f.word);
    close_document(*d);
    return out;
  }
  bool finds(const std::string& name, const std::string& text) {
    std::vector<std::string> w = unknowns(name, text);
    return std::find(w.begin(), w.end(), "qqzx") != w.end();
  }
};

struct Planted {
  const char* name;  // the file's name, which picks the format
  const char* text;  // with the misspelling qqzx somewhere
};
