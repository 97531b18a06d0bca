#include "base/program_kind.h"

ProgramKind program_kind = ProgramKind::kavlin;
