#pragma once

#include <string>
#include <string_view>

#include "lsp/server.h"

// The checks of the server's documents, as the settings and the
// dictionaries stand.

// Whether the server may write the file (see Server::writes_under).
bool may_write(const Server& s, const std::string& path);

// The scanner's settings: kavlin.cfg's, with what the client set.
ScanSettings scan_settings(const Server& s);

// The checker on the session's dictionaries and settings, after either
// changed.
void restart_checker(Server& s);

// The format of a document: by its language, else by its file's name (see
// format_of_name), else by its first line (format_of_first_line), else text.
Format format_of_document(std::string_view language, const std::string& path, std::string_view first_line = {});

// The file dictionary kavlin uses beside the file at `path`; "" for none.
std::string file_dictionary_of(const Server& s, const std::string& path);

// Makes `doc` the document the checker reads, with its file dictionary.
void use_document(Server& s, OpenDocument& doc);

// Every open document, anew; each is published again.
void check_all_documents(Server& s);

// After `form` (code page 437) became known: the lines of each document
// where a word read as it (in any case) was unknown are checked again. Only
// the documents of file dictionary `file_dic`, when it is not empty.
void check_word_again(Server& s, const std::string& form, const std::string& file_dic);
