#pragma once

#include <cstdint>
#include <optional>

#include "base/encoding.h"
#include "base/fault.h"

#include "dict/table.h"
#include "scan/document.h"
#include "scan/tex_commands.h"
#include "word/scan_settings.h"

// Where the collector's progress dots and notices go (the manager's work
// area once there is one).
struct CollectPrint {
  void (*show)(void* context, const char* text) = nullptr;
  void* context = nullptr;
};

// Reads a document with the scanner's rules, in the format its name implies
// (LaTeX where settings.tex_mode asks for it), and adds every legitimate
// word that no dictionary knows to the user dictionary; how many in `added`.
// The file may be in UTF-8 (its words go in as code page 437; words with
// letters the code page lacks are left out); `encoding` overrides the
// decision. A fault when the document cannot be opened.
[[nodiscard]] std::optional<Fault> collect_words(DictTable& t, const char* path, const ScanSettings& settings,
                                                 const TexCommands& commands, std::uint32_t& added,
                                                 CollectPrint print = {},
                                                 std::optional<Encoding> encoding = std::nullopt);

// The same from a document opened with open_document, which the caller
// closes; `path` names it in the notices.
std::uint32_t collect_words(DictTable& t, DocumentReader& d, const char* path, const ScanSettings& settings,
                            const TexCommands& commands, CollectPrint print = {});
