// Watching the frame: exposure events of its native window, the application's state, and
// resizes and moves that may cut a child window's surface off.
#include "platform/ui/frame_presence.h"

#include "platform/ui/frame_internal.h"
#include "platform/ui/window_hooks.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace {

ui::FramePresence g_presence;
bool g_watching = false;
bool g_check_pending = false;
QTimer* g_late_timer = nullptr;

bool offscreen() {
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

bool wayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void set_exposed(bool exposed) {
    if (exposed && !g_presence.exposed)
        g_presence.focus_elsewhere = false;
    g_presence.exposed = exposed;
}

// Exposure, not QWidget's visibility: an X server may unmap the frame (a window manager's
// workspace switch, or no window manager at all) while the widget still counts as visible.
// After the frame is shown again nothing may give it the focus back (an X server without a
// window manager): that counts as back, until the focus goes somewhere again.
// On Wayland the frame is only late while it has been unexposed for less than the grace: it is
// exposed again when the late frame callback comes, and away only when the grace runs out.
void note_exposure(bool exposed) {
    if (!exposed && wayland() && g_presence.exposed) {
        if (!g_presence.late) {
            g_presence.late = true;
            if (!g_late_timer) {
                g_late_timer = new QTimer(qGuiApp);
                g_late_timer->setSingleShot(true);
                QObject::connect(g_late_timer, &QTimer::timeout, [] {
                    if (!g_presence.late)
                        return;
                    g_presence.late = false;
                    set_exposed(false);
                    ui::schedule_presence_check();
                });
            }
            g_late_timer->start(ui::LATE_FRAME_GRACE_MS);
        }
    } else {
        g_presence.late = false;
        if (g_late_timer)
            g_late_timer->stop();
        set_exposed(exposed);
    }
    ui::schedule_presence_check();
}

// Our own boxes and menus keep the application active; only another program's window that
// takes the keyboard makes it inactive.
void note_application_state(Qt::ApplicationState state) {
    g_presence.focus_elsewhere = state != Qt::ApplicationActive;
    ui::schedule_presence_check();
}

class PresenceFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // The window's exposure is already updated when its expose event is sent.
        if (type == QEvent::Expose) {
            if (auto* window = qobject_cast<QWindow*>(watched))
                note_exposure(window->isExposed());
        } else if (type == QEvent::Resize || type == QEvent::Move ||
                   type == QEvent::WindowStateChange) {
            ui::schedule_presence_check();
        }
        return false;
    }
};

} // namespace

namespace ui {

FramePresence frame_presence() {
    return g_presence;
}

void schedule_presence_check() {
    if (g_check_pending)
        return;
    g_check_pending = true;
    QTimer::singleShot(0, [] {
        g_check_pending = false;
        if (const WindowHooks& hooks = window_hooks(); hooks.on_presence_changed)
            hooks.on_presence_changed();
    });
}

namespace detail {

void watch_frame_presence() {
    QMainWindow* frame = detail::frame();
    if (g_watching || !frame || !frame->windowHandle())
        return;
    g_watching = true;
    auto* filter = new PresenceFilter(frame);
    frame->installEventFilter(filter);
    if (QMdiArea* area = mdi_area())
        area->viewport()->installEventFilter(filter);
    if (offscreen()) {
        schedule_presence_check();
        return;
    }
    // Exposed until an expose event says otherwise: the first one may come after the frame is
    // shown.
    frame->windowHandle()->installEventFilter(filter);
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, filter,
                     note_application_state);
    schedule_presence_check();
}

} // namespace detail

} // namespace ui
