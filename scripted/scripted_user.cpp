// The scripted user's target on the window system.
#include "scripted/scripted_user.h"

#include "framework/process/process.h"
#include "framework/windows/child_window.h"
#include "platform/language/catalogue.h"
#include "platform/raster/png.h"
#include "platform/ui/child_view.h"
#include "platform/ui/dialog_window.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/menu_bar.h"
#include "platform/ui/menu_help.h"
#include "platform/ui/script_input.h"

#include <filesystem>

namespace {

// Maps the script's button choice to the window system's key bits; `both` sets both bits, and any
// value outside the three gives 0, so no button bit is sent.
int32_t button_bits(scripted::ScriptButtons buttons) {
    switch (buttons) {
    case scripted::ScriptButtons::left:
        return ui::KEY_LEFT;
    case scripted::ScriptButtons::right:
        return ui::KEY_RIGHT;
    case scripted::ScriptButtons::both:
        return ui::KEY_LEFT | ui::KEY_RIGHT;
    }
    return 0;
}

// A copy of the active drawing window's surface, or an empty bitmap.
raster::Bitmap active_surface_copy() {
    // Null when the active view has no drawing window behind it; the caller then gets an empty
    // bitmap, whose width of 0 `snapshot` treats as having no drawing window.
    gw_child_window* window = framework::window_record(ui::active_view());
    if (!window)
        return {};
    framework::SurfaceAccess access(window->surface);
    return access.is_ready() ? access.bitmap() : raster::Bitmap();
}

// The target the scripted user acts through; each action reports `ok()` or `failed(reason)`
// instead of throwing, and the runner writes that reason to the trace against the script line.
class WindowScriptTarget : public scripted::ScriptTarget {
public:
    scripted::ScriptActionResult press(scripted::ScriptButtons buttons,
                                       std::optional<scripted::ScriptPoint> at) override {
        // Press and release share `mouse`, so both fall back to the same default point and need
        // the same active drawing window.
        return mouse(ui::MouseAction::press, buttons, at);
    }
    scripted::ScriptActionResult release(scripted::ScriptButtons buttons,
                                         std::optional<scripted::ScriptPoint> at) override {
        return mouse(ui::MouseAction::release, buttons, at);
    }

    scripted::ScriptActionResult menu(const std::string& label) override {
        // Menu and help differ only in the chooser handed to `choose`.
        return choose(label, ui::choose_top_level_item);
    }
    scripted::ScriptActionResult help(const std::string& label) override {
        return choose(label, ui::choose_top_level_item_for_help);
    }

    scripted::ScriptActionResult key(const std::string& name) override {
        // The failure reason carries the key name, so a key named `X` that is not known fails as
        // `unknown_key_X`.
        if (!ui::send_key(name))
            return scripted::ScriptActionResult::failed("unknown_key_" + name);
        return scripted::ScriptActionResult::ok();
    }

    scripted::ScriptActionResult dialog_set(int32_t id, const std::string& text) override {
        std::string reason;
        // `script_dialog_set` fills `reason` when it returns false, and that text becomes the
        // failure reason unchanged.
        if (!ui::script_dialog_set(id, text, reason))
            return scripted::ScriptActionResult::failed(reason);
        return scripted::ScriptActionResult::ok();
    }
    scripted::ScriptActionResult dialog_press(int32_t id) override {
        std::string reason;
        if (!ui::script_dialog_press(id, reason))
            return scripted::ScriptActionResult::failed(reason);
        return scripted::ScriptActionResult::ok();
    }

    scripted::ScriptActionResult snapshot(const std::string& directory,
                                          const std::string& name) override {
        // Writes two files: with `name` "a", `a.png` holds the drawing surface and `a-frame.png`
        // the frame with its dialogs. Because of the short-circuit `||`, the frame is not grabbed
        // when the first write fails, and `error` then holds that write's message.
        const raster::Bitmap surface = active_surface_copy();
        if (surface.width() == 0)
            return scripted::ScriptActionResult::failed("no drawing window");
        const std::filesystem::path folder(directory);
        std::string error;
        if (!raster::write_png(surface, folder / (name + ".png"), &error) ||
            !raster::write_png(ui::grab_frame_with_dialogs(), folder / (name + "-frame.png"),
                               &error))
            return scripted::ScriptActionResult::failed("snapshot not written: " + error);
        return scripted::ScriptActionResult::ok();
    }

    scripted::ScriptActionResult close_frame() override {
        // Always reports success; closing the frame gives no result to check.
        ui::close_frame();
        return scripted::ScriptActionResult::ok();
    }

private:
    static scripted::ScriptActionResult choose(const std::string& label,
                                               bool (*choose_item)(const std::string&)) {
        // Refuses while a modal box is up, so no menu item is chosen behind it.
        if (ui::modal_box_up())
            return scripted::ScriptActionResult::failed("menu_behind_a_modal_box");
        // The menu's label as shown in the run's language, or its Russian label, so that a script
        // written for the Russian menus works in any language.
        if (!choose_item(label) && !choose_item(language::translate("menu bar", label)))
            return scripted::ScriptActionResult::failed("no_menu_command_" + label);
        return scripted::ScriptActionResult::ok();
    }

    scripted::ScriptActionResult mouse(ui::MouseAction action, scripted::ScriptButtons buttons,
                                       std::optional<scripted::ScriptPoint> at) {
        // The point defaults to the middle of the surface, using integer halves: a 641×480 surface
        // gets (320, 240).
        const int32_t view = ui::active_view();
        gw_child_window* window = framework::window_record(view);
        if (!window)
            return scripted::ScriptActionResult::failed("no drawing window");
        // A release still reaches the window that took the press, as the mouse's grab has it.
        if (action == ui::MouseAction::press && ui::modal_box_up())
            return scripted::ScriptActionResult::failed("window_behind_a_modal_box");
        scripted::ScriptPoint point;
        if (at) {
            point = *at;
        } else {
            framework::SurfaceAccess access(window->surface);
            point = {access.bitmap().width() / 2, access.bitmap().height() / 2};
        }
        ui::send_mouse_buttons(view, action, button_bits(buttons), point.x, point.y);
        return scripted::ScriptActionResult::ok();
    }
};

} // namespace

namespace scripted {

ScriptTarget& script_target() {
    // A function-local static: one target for the whole program, built on the first call.
    static WindowScriptTarget target;
    return target;
}

void post_to_gui(std::function<void()> work) {
    // Hands `work` to `framework::on_gui_later`, the framework's route onto the GUI thread.
    framework::on_gui_later(std::move(work));
}

} // namespace scripted
