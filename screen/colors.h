#pragma once

#include <cstdint>

// A (foreground, background) pair naming the colours of one kind of screen
// element.
struct ColorRole {
  std::uint8_t fg = 7, bg = 0;
  std::uint8_t attr() const { return static_cast<std::uint8_t>(bg * 16 + fg); }
};

enum Role : int {
  ROLE_WORK, ROLE_ALERT, ROLE_PROMPT, ROLE_MENU_BAR, ROLE_MENU_SELECT, ROLE_DIALOG, ROLE_DIALOG_SELECT,
  ROLE_DIALOG_BUTTON, ROLE_HELP_TEXT, ROLE_HELP_EMPH1, ROLE_HELP_EMPH2, ROLE_HELP_SCROLL, ROLE_HELP_THUMB,
  ROLE_HINT, ROLE_HINT_KEY, ROLE_SHADOW, ROLE_PANEL, ROLE_PANEL_SELECT, ROLE_WORD_MARK, ROLE_MENU_KEY, ROLE_COUNT
};

enum DisplayKindValue : int { DISPLAY_ENH = 0, DISPLAY_STA = 1, DISPLAY_MON = 2, DISPLAY_LAP = 3 };

struct ColorRoles {
  ColorRole role[ROLE_COUNT];
  const ColorRole& operator[](Role r) const { return role[r]; }
};

// The roles for a DisplayKind, the checker's own over the shared ones when
// `checker` is set; kinds other than Enh, Sta and Lap take the monochrome
// colours.
ColorRoles color_roles(int display_kind, bool checker);

// The nine text colours a palette scheme sets (1, 2, 3, 6, 8, 10, 12, 13,
// 14), each as 6-bit red, green, blue.
struct PaletteEntry {
  int colour;
  std::uint8_t r, g, b;
};
constexpr int PALETTE_ENTRIES = 9;
extern const PaletteEntry PALETTE_SCHEMES[2][PALETTE_ENTRIES];
