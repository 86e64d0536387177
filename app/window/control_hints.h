// What the buttons and keys do during an activity, for its status bar: the answer, and both
// buttons or Escape ending it (app_key_handler turns Escape into both buttons there).
#pragma once

#include <string>

// "Кнопка мыши или стрелка ←/→ — сторона фигуры; обе кнопки или Esc — в начало."
std::string app_training_controls_text();

// "Кнопка мыши или стрелка ←/→ — сторона разрыва; обе кнопки или Esc — в начало."
std::string app_vision_test_controls_text();
