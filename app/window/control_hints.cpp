// What the buttons and keys do during an activity.
#include "app/window/control_hints.h"

#include "platform/language/catalogue.h"

// Translated in the status bar context, so the hint follows the run's language; the arrows and Esc
// it names are the keys app_key_handler takes as buttons.
std::string app_training_controls_text() {
    return language::translate("status bar", "Кнопка мыши или стрелка ←/→ — сторона фигуры; обе "
                                             "кнопки или Esc — в начало.");
}

// The same hint as the training's, but the side named is the ring's gap rather than the figure's.
std::string app_vision_test_controls_text() {
    return language::translate("status bar", "Кнопка мыши или стрелка ←/→ — сторона разрыва; обе "
                                             "кнопки или Esc — в начало.");
}
