// The callbacks of the menu commands "Выход", "Итоги_тренировок", "Точный_тест" and
// "Динамика_остроты".
#pragma once

#include <cstdint>

// "Выход": closes the drawing window, waits 350 ms in silence and ends the program. Runs on the
// user-interface thread, whatever the application thread is doing.
[[noreturn]] int32_t app_menu_exit(int32_t checked);

// "Итоги_тренировок": asks the main loop for the results chart. Returns 0.
int32_t app_menu_results(int32_t checked);

// "Точный_тест": asks the main loop for the precise vision test. Returns 0.
int32_t app_menu_precise_test(int32_t checked);

// "Динамика_остроты": asks the main loop for the progress view. Returns 0.
int32_t app_menu_progress(int32_t checked);
