#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lsp/document_text.h"
#include "lsp/line_states.h"
#include "scan/format.h"

// An unknown word: its line and its bytes there.
struct UnknownWord {
  std::uint32_t line = 0;
  std::uint32_t from = 0, to = 0;
};

// A document the client has open, with what the last check found in it.
struct OpenDocument {
  std::string uri;
  std::string path;  // of a file: URI, else ""
  std::string language;
  std::int64_t version = 0;
  Format format = Format::text;
  std::string file_dic;  // the file dictionary kavlin uses beside it; "" for none
  DocumentText text;
  LineStates states;
  TexDefinitions definitions;  // the LaTeX commands it defines; its lines' states say how many hold
  // Markdown and code: a hash of what the scan read of each line, as the
  // reading of the whole document made it; 0 for a line to be read again.
  std::vector<std::uint64_t> read_hashes;
  std::uint64_t names_read = 0;  // code: the names its lines were read with (DocumentNames::fingerprint)
  bool markdown_due = false;  // changes noted, not yet checked
  std::vector<UnknownWord> unknowns;  // in the order of the text
  bool publish_due = false;
};
