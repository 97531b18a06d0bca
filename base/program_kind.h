#pragma once

// The shared subsystems behave slightly differently in the checker and the
// manager (messages, limits, which prefix bytes exist). Each program sets this
// once at start-up, before anything else runs.
enum class ProgramKind { kavlin, vocabox };

extern ProgramKind program_kind;

inline bool is_kavlin() { return program_kind == ProgramKind::kavlin; }
