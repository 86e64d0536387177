// The precise vision test's first question: which eye is tested, with a word on how to cover the
// other one.
#pragma once

#include "app/history/tests_file.h"
#include "scripted/eye_question_ids.h"

#include <optional>

// The dialog and its buttons, as the template resources/dialogs/eye.dlg has them; the scripted
// user's `eye` action presses them by the same ids.
inline constexpr int32_t EYE_DIALOG_ID = scripted::EYE_QUESTION_DIALOG;
inline constexpr int32_t EYE_RIGHT_BUTTON = scripted::EYE_QUESTION_RIGHT;
inline constexpr int32_t EYE_CANCEL_BUTTON = scripted::EYE_QUESTION_CANCEL; // Escape presses it
inline constexpr int32_t EYE_LEFT_BUTTON = scripted::EYE_QUESTION_LEFT;
inline constexpr int32_t EYE_BOTH_BUTTON = scripted::EYE_QUESTION_BOTH;

// Asks, and returns the eye; nothing when the user cancels (the button, Escape or the box's
// close button) or the question cannot be shown. Application thread.
std::optional<TestedEye> app_ask_eye();

// The eye in words, as the result screen and the status bar name it: "Правый глаз".
std::string app_eye_text(TestedEye eye);
