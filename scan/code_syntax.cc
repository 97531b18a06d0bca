#include "scan/code_syntax.h"

namespace {

constexpr std::uint32_t C_FAMILY = SLASH_COMMENTS | CHAR_LITERALS | TRIPLE_QUOTES | BACKTICK_STRINGS | RAW_PREFIXES |
                                   PREPROCESSOR;
constexpr std::uint32_t JS = SLASH_COMMENTS | SINGLE_QUOTES | BACKTICK_STRINGS | TEMPLATES | REGEX_LITERALS;
constexpr std::uint32_t CSS = SLASH_COMMENTS | SLASH_AFTER_BLANK | SINGLE_QUOTES;
constexpr std::uint32_t PYTHON = HASH_COMMENTS | SINGLE_QUOTES | TRIPLE_QUOTES | STRING_PREFIXES;
constexpr std::uint32_t SHELL = HASH_COMMENTS | HASH_AT_WORD_START | SINGLE_QUOTES | STRINGS_RUN_ON | HEREDOCS |
                                BLANK_HEREDOCS | BACKTICK_CODE | NO_ESCAPES_IN_SINGLE;
constexpr std::uint32_t PERL = HASH_COMMENTS | SINGLE_QUOTES | STRINGS_RUN_ON | HEREDOCS | POD | DATA_END |
                               NO_ESCAPES_IN_SINGLE;
constexpr std::uint32_t RUBY = HASH_COMMENTS | SINGLE_QUOTES | STRINGS_RUN_ON | HEREDOCS | BEGIN_END | DATA_END;
// R, YAML, TOML, make, CMake, awk, Tcl: a ' inside a word is an apostrophe
// of an unquoted value ("title: Don't").
constexpr std::uint32_t SCRIPT = HASH_COMMENTS | HASH_AT_WORD_START | SINGLE_QUOTES | QUOTE_AT_WORD_START |
                                 TRIPLE_QUOTES;

constexpr CodeSyntax NONE{0}, C_SYNTAX{C_FAMILY}, JS_SYNTAX{JS}, CSS_SYNTAX{CSS}, PYTHON_SYNTAX{PYTHON},
    SHELL_SYNTAX{SHELL}, PERL_SYNTAX{PERL}, RUBY_SYNTAX{RUBY}, SCRIPT_SYNTAX{SCRIPT};

}  // namespace

const CodeSyntax& syntax_of(Format f) {
  switch (f) {
    case Format::c: return C_SYNTAX;
    case Format::js: return JS_SYNTAX;
    case Format::css: return CSS_SYNTAX;
    case Format::python: return PYTHON_SYNTAX;
    case Format::shell: return SHELL_SYNTAX;
    case Format::perl: return PERL_SYNTAX;
    case Format::ruby: return RUBY_SYNTAX;
    case Format::script: return SCRIPT_SYNTAX;
    default: return NONE;
  }
}
