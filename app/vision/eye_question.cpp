// The eye question before a precise vision test.
#include "app/vision/eye_question.h"

#include "dialogs/dialog.h"
#include "platform/language/catalogue.h"

namespace {

// Shared between on_button and app_ask_eye: the callback stores the control id of the button that
// ended the box, and app_ask_eye reads it once the modal run has returned.
int32_t pressed = EYE_CANCEL_BUTTON;

// All four buttons are routed here; each records its id and ends the modal loop at once.
void on_button(DialogRecord& dialog, int32_t control_id, int32_t /*callback_type*/) {
    pressed = control_id;
    dialog_exit(dialog);
}

} // namespace

std::optional<TestedEye> app_ask_eye() {
    DialogRecord dialog;
    if (!dialog_init(EYE_DIALOG_ID, dialog))
        return std::nullopt;
    for (const int32_t button :
         {EYE_RIGHT_BUTTON, EYE_LEFT_BUTTON, EYE_BOTH_BUTTON, EYE_CANCEL_BUTTON})
        dialog_set_callback(dialog, button, on_button);
    // Closing the box by its caption's close button cancels, as Escape does.
    pressed = EYE_CANCEL_BUTTON;
    const int32_t shown = dialog_run_modal(dialog);
    dialog_release(dialog);
    // A negative result from the modal run means the box was not shown, so no eye is returned.
    if (shown < 0)
        return std::nullopt;
    // The cancel id and any other value fall to the default and give no eye.
    switch (pressed) {
    case EYE_RIGHT_BUTTON:
        return TestedEye::right;
    case EYE_LEFT_BUTTON:
        return TestedEye::left;
    case EYE_BOTH_BUTTON:
        return TestedEye::both;
    default:
        return std::nullopt;
    }
}

std::string app_eye_text(TestedEye eye) {
    switch (eye) {
    case TestedEye::right:
        return language::translate("precise test", "Правый глаз");
    case TestedEye::left:
        return language::translate("precise test", "Левый глаз");
    case TestedEye::both:
        return language::translate("precise test", "Оба глаза");
    // unnamed has no words and gets the empty string returned below.
    case TestedEye::unnamed:
        break;
    }
    return {};
}
