#!/bin/sh
# Runs the program natively on Wayland: a headless weston that this script starts (its pixman
# renderer, so that its output can be read back), the program on Qt's Wayland plugin through the
# first rings of a vision test, and screenshots of the compositor's output while rings are shown.
# With STALL seconds the compositor is stopped (SIGSTOP) 0.7 s into the second's white pause after
# the second ring's answer and goes on STALL seconds later (SIGCONT): a busy compositor, late to
# show the third ring and with its frame callback.
#
#   on_wayland.sh PROGRAM WIDTHxHEIGHT SCALE [STALL]
#
# WIDTHxHEIGHT is the output in the compositor's units: its mode is that times SCALE.
#
# Leaves in the working folder: trace.txt, the drawing window's snapshots ring1.png and ring2.png,
# the output's screenshots shot1.png and shot2.png taken while the same rings are shown, stall.txt
# (the stall's start and end, seconds since the program started as the trace counts them) and
# weston.log. Ends with 77 when the compositor cannot be started here.
set -eu
program=$1 size=$2 scale=$3 stall=${4:-0}

command -v weston >/dev/null 2>&1 && command -v weston-screenshooter >/dev/null 2>&1 ||
    { echo "on_wayland.sh: weston is not installed" >&2; exit 77; }
# A private runtime folder for the compositor's socket, whoever runs this.
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
unset DISPLAY WAYLAND_DISPLAY
# --debug lets weston-screenshooter read the output back.
weston --backend=headless-backend.so --use-pixman --width="${size%x*}" --height="${size#*x}" \
    --scale="$scale" --socket=talvena-test --idle-time=0 --no-config --debug >weston.log 2>&1 &
compositor=$!
cleanup() {
    kill -CONT "$compositor" 2>/dev/null || true
    kill "$compositor" 2>/dev/null || true
    wait "$compositor" 2>/dev/null || true
    rm -rf "$runtime"
}
trap cleanup EXIT
tries=0
until [ -S "$runtime/talvena-test" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ] || ! kill -0 "$compositor" 2>/dev/null; then
        echo "on_wayland.sh: weston did not start:" >&2
        cat weston.log >&2
        exit 77
    fi
    sleep 0.05
done
export WAYLAND_DISPLAY=talvena-test

cat >script.txt <<'SCRIPT'
on dialog-shown id=101 after 0.5 dialog press 1
on parameters after 1 click right
on ring after 0.4 snapshot ring1
after 0.2 answer correct
on ring after 0.4 snapshot ring2
after 0.2 answer correct
on ring after 0.8 answer correct
on ring after 0.8 answer correct
after 1.5 close
SCRIPT

now() { date +%s.%N; }
QT_QPA_PLATFORM=wayland "$program" --script script.txt --trace trace.txt --snapshot-dir . \
    --data-dir . --config-dir config >program.txt 2>&1 &
pid=$!
# The trace's clock starts as the program starts, before its first event: the moment its first
# line is seen, less that line's time.
until [ -s trace.txt ]; do sleep 0.005; done
started=$(awk -v now="$(now)" 'NR == 1 { printf "%.3f", now - $1 }' trace.txt)
since_start() { awk "BEGIN { printf \"%.3f\", $(now) - $started }"; }

# Waits until the trace holds `count` lines of event `name`.
wait_for() {
    tries=0
    while :; do
        found=$(grep -c " $1\( \|$\)" trace.txt 2>/dev/null) || found=${found:-0}
        [ "${found:-0}" -ge "$2" ] && return 0
        tries=$((tries + 1))
        [ $tries -gt 600 ] && { echo "on_wayland.sh: no $1 in the trace" >&2; return 1; }
        kill -0 "$pid" 2>/dev/null || { echo "on_wayland.sh: the program ended" >&2; return 1; }
        sleep 0.02
    done
}

# The output read back while a ring is shown: the screenshooter writes wayland-screenshot-*.png.
screenshot() {
    rm -f wayland-screenshot-*.png
    weston-screenshooter >/dev/null 2>&1
    mv wayland-screenshot-*.png "$1"
}

status=0
{
    wait_for ring 1 && sleep 0.1 && screenshot shot1.png &&
        wait_for ring 2 && sleep 0.1 && screenshot shot2.png &&
        wait_for ring-answer 2
} || status=1
if [ $status -eq 0 ] && [ "$stall" != 0 ]; then
    # The answer's tone, then half a second of the second's white pause: 0.7 s after the second
    # answer, on the trace's clock (the screenshot before may have taken a while).
    answered=$(awk '$2 == "ring-answer" { n++; if (n == 2) { print $1; exit } }' trace.txt)
    sleep "$(awk -v at="$answered" -v now="$(since_start)" \
        'BEGIN { wait = at + 0.7 - now; printf "%.3f", (wait > 0 ? wait : 0) }')"
    from=$(since_start)
    kill -STOP "$compositor"
    sleep "$stall"
    kill -CONT "$compositor"
    echo "$from $(since_start)" >stall.txt
fi
wait "$pid" || status=$?
exit $status
