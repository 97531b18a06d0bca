#include "base/profile.h"

const Profile kavlin_profile = {
    .name = "kavlin",
    .screen = {.message_row = 24,
               .message_end_col = 72,
               .error_end_col = 72,
               .error_message_max = 80,
               .checker_colors = true,
               .checker_help_positions = true,
               .help_f1_hint = nullptr},
    .dict = {.every_prefix_byte = true,
             .bucket_line_limit = 500,
             .base_word_count = false,
             .long_line_is_corrupt = true,
             .base_missing = "Can't open \"%s\".",
             .bounded_own_words = true},
    .config = {.corrupt_at = "entry", .whole_min_len = true, .checker_config_entries = true},
    .out_of_memory = "Insufficient Memory",
};

const Profile vocabox_profile = {
    .name = "vocabox",
    .screen = {.message_row = 23,
               .message_end_col = 79,
               .error_end_col = -1,
               .error_message_max = 0,
               .checker_colors = false,
               .checker_help_positions = false,
               .help_f1_hint = "quit help"},
    .dict = {.every_prefix_byte = false,
             .bucket_line_limit = 800,
             .base_word_count = true,
             .long_line_is_corrupt = false,
             .base_missing = "\"%s\" doesn't exist.",
             .bounded_own_words = false},
    .config = {.corrupt_at = "line", .whole_min_len = false, .checker_config_entries = false},
    .out_of_memory = "cmalloc(), insufficient memory",
};
