#include "screen/colors.h"


namespace {

struct RoleRow {
  Role role;
  ColorRole kind[4];  // Enh, Sta, Mon, Lap
};

// Foreground-only roles carry the background they are drawn on.
const RoleRow SHARED[] = {
    {ROLE_WORK, {{8, 2}, {7, 1}, {7, 0}, {7, 0}}},
    {ROLE_ALERT, {{12, 2}, {4, 1}, {15, 0}, {15, 0}}},
    {ROLE_PROMPT, {{11, 2}, {14, 1}, {7, 0}, {7, 0}}},
    {ROLE_MENU_BAR, {{11, 6}, {0, 7}, {0, 7}, {0, 7}}},
    {ROLE_MENU_SELECT, {{15, 1}, {15, 0}, {15, 0}, {15, 0}}},
    {ROLE_DIALOG, {{0, 7}, {0, 7}, {0, 7}, {0, 7}}},
    {ROLE_DIALOG_SELECT, {{15, 1}, {15, 0}, {15, 0}, {15, 0}}},
    {ROLE_DIALOG_BUTTON, {{8, 6}, {7, 1}, {0, 7}, {0, 7}}},
    {ROLE_HELP_TEXT, {{0, 7}, {0, 7}, {0, 7}, {7, 0}}},
    {ROLE_HELP_EMPH1, {{15, 7}, {15, 7}, {0, 7}, {7, 0}}},
    {ROLE_HELP_EMPH2, {{8, 6}, {15, 7}, {0, 7}, {7, 0}}},
    {ROLE_HELP_SCROLL, {{8, 6}, {7, 0}, {7, 0}, {7, 0}}},
    {ROLE_HELP_THUMB, {{8, 6}, {7, 0}, {7, 0}, {7, 0}}},
    {ROLE_HINT, {{0, 3}, {0, 7}, {0, 7}, {7, 0}}},
    {ROLE_HINT_KEY, {{14, 3}, {14, 7}, {0, 7}, {7, 0}}},
    {ROLE_MENU_KEY, {{14, 6}, {4, 7}, {15, 7}, {15, 7}}},  // a title's Alt letter on the bar
    {ROLE_SHADOW, {{6, 0}, {8, 0}, {7, 0}, {7, 0}}},
};

const RoleRow CHECKER[] = {
    {ROLE_ALERT, {{12, 2}, {12, 1}, {7, 0}, {7, 0}}},
    {ROLE_PROMPT, {{11, 2}, {11, 1}, {7, 0}, {7, 0}}},
    {ROLE_SHADOW, {{6, 0}, {8, 0}, {7, 0}, {0, 0}}},  // never drawn on Mon
    {ROLE_PANEL, {{11, 6}, {0, 7}, {7, 0}, {7, 0}}},
    {ROLE_PANEL_SELECT, {{15, 1}, {15, 0}, {0, 7}, {0, 7}}},
    {ROLE_WORD_MARK, {{14, 3}, {0, 7}, {0, 7}, {0, 7}}},
};

}  // namespace

const PaletteEntry PALETTE_SCHEMES[2][PALETTE_ENTRIES] = {
    {{1, 0, 0, 42}, {2, 0, 42, 0}, {3, 0, 42, 42}, {6, 42, 21, 0}, {8, 21, 21, 21},
     {10, 21, 63, 21}, {12, 63, 21, 21}, {13, 63, 21, 63}, {14, 63, 63, 21}},
    {{1, 0, 0, 63}, {2, 10, 12, 21}, {3, 0, 42, 63}, {6, 30, 30, 30}, {8, 53, 53, 53},
     {10, 0, 60, 0}, {12, 63, 30, 30}, {13, 21, 21, 21}, {14, 63, 63, 10}},
};

ColorRoles color_roles(int display_kind, bool checker) {
  int k = display_kind == DISPLAY_ENH || display_kind == DISPLAY_STA || display_kind == DISPLAY_LAP
              ? display_kind
              : DISPLAY_MON;
  ColorRoles roles;
  for (const auto& row : SHARED) roles.role[row.role] = row.kind[k];
  if (checker)
    for (const auto& row : CHECKER) roles.role[row.role] = row.kind[k];
  return roles;
}
