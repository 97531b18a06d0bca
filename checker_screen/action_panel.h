#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen/video.h"

// The ten actions of the action panel.
enum Action : int {
  ACT_IGNORE, ACT_REPLACE, ACT_MARK, ACT_IGNORE_ALL, ACT_REPLACE_ALL, ACT_MARK_ALL, ACT_ADD_USER, ACT_ADD_FILE,
  ACT_UNDO, ACT_EXIT, ACTION_COUNT
};

struct ActionLabel {
  int col, row, width, hot;  // hot: offset of the highlighted letter
};
extern const ActionLabel ACTION_AT[ACTION_COUNT];

// The lower screen while a word is offered: candidates, actions, edit line.
struct ActionPanel {
  std::string label[ACTION_COUNT];
  bool numbering = true;
  std::vector<std::string> candidates;
  int width = 19;           // candidate column width, 19 or 42
  int cand = -1, action = -1;
  int shown_cand = -1, shown_action = -1;
  std::string edit;         // the edit line's text
  int hint = -1;            // clicked column of the edit line, or -1
  bool insert = true;
  void (*help)(Video& v, void* ctx) = nullptr;  // F1: help topic 10
  void* help_ctx = nullptr;
};

// The labels, with the final path components of the two dictionaries in the
// add actions.
void set_action_labels(ActionPanel& p, const std::string& user_dic, const std::string& file_dic);

void draw_action_panel(Video& v, const ActionPanel& p);
void show_candidates(Video& v, const ActionPanel& p);
void clear_word_panels(Video& v);

// What an event means in the panel.
struct Classified {
  bool recognised = false;
  bool edit_click = false;  // a click on the edit line, at `column`
  int column = -1;
  int cand = -1, action = -1;  // chosen by the event itself
};
Classified classify_event(Video& v, std::uint16_t event, const ActionPanel& p);

void move_highlight(std::uint16_t key, ActionPanel& p);
void show_highlight(Video& v, ActionPanel& p);

// Edits the text on row 13 until an event that is no editing; returns it.
std::uint16_t edit_line(Video& v, ActionPanel& p);

// The input loop: the event that ends the choice, with the highlights.
std::uint16_t action_input(Video& v, ActionPanel& p);
