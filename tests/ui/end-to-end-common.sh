# shellcheck shell=sh
# Shared by the end-to-end tests, which run on a private desktop (scripts/with-desktop) and share
# its wait. A test defines fail MESSAGE before it sources this file; to click, it defines
# click_at X Y, a click at that point of the window's client area as its platform makes one; for
# the error box, the parts that error_box_scenario names.
command -v fail >/dev/null || {
    echo "end-to-end-common.sh: the test defines fail MESSAGE before it sources this file" >&2
    exit 2
}

# The window's caption, which every desktop shows in full.
# shellcheck disable=SC2034 # the tests' own
caption='Euklidov algoritmus na hľadanie najväčšieho spoločného deliteľa'

# needs WHAT FUNCTION...: WHAT calls each FUNCTION, which the test must have defined.
needs() {
    what=$1
    shift
    for name; do
        command -v "$name" >/dev/null || fail "$what needs $name, which the test does not define"
    done
}

# waits_for COMMAND...: retries COMMAND every 50 ms until it holds, or fails once the private
# desktop's wait (EUKLID_WAIT_SECONDS, scripts/with-desktop) has passed: the window system, the
# program and Wine answer when they get to it, which on a loaded machine takes seconds. The wait
# counts from the start, however long COMMAND takes.
waits_for() {
    deadline=$(($(date +%s) + ${EUKLID_WAIT_SECONDS:?run it through scripts/with-desktop}))
    until "$@"; do
        [ "$(date +%s)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# await WHAT COMMAND...: waits_for COMMAND, or fails with WHAT. A COMMAND may leave what it last
# saw in $seen, for the message.
await() {
    what=$1
    shift
    seen=
    waits_for "$@" || fail "$what${seen:+: it is $seen} (after $EUKLID_WAIT_SECONDS s)"
}

# ended_cleanly PID AFTER: the program PID ends after AFTER, with status 0.
ended_cleanly() {
    await "still running after $2" program_ended "$1"
    status=0
    wait "$1" || status=$?
    [ "$status" -eq 0 ] || fail "exit status $status after $2"
}
program_ended() { ! kill -0 "$1" 2>/dev/null; }

# control NAME: where the window's control NAME lies in its client area, as the layout places it
# (ui/FormLayout.cpp): $control_left, $control_top, $control_width and $control_height.
control() {
    control_width=73 control_height=27
    case $1 in
    Edit1) control_left=72 control_top=224 ;;  # row 1's dividend, drawn
    Edit2) control_left=168 control_top=224 ;; # row 1's divisor, drawn
    Edit3) control_left=272 control_top=224 ;; # row 1's quotient
    Edit4) control_left=416 control_top=224 ;; # row 1's remainder
    Edit5) control_left=72 control_top=264 ;;  # row 2's dividend
    Button2) control_left=512 control_top=344 control_width=145 control_height=33 ;; # Check
    Memo1) control_left=32 control_top=80 control_width=633 control_height=113 ;;   # the messages
    *) fail "no control $1 in the window's layout here" ;;
    esac
}

# click CONTROL: a click in the middle of the window's CONTROL.
click() {
    needs click click_at
    control "$1"
    click_at $((control_left + control_width / 2)) $((control_top + control_height / 2))
}

# check_drawn_pair FIRST SECOND: the pair read from the window is two four-digit numbers.
check_drawn_pair() {
    case "$1:$2" in
    [1-9][0-9][0-9][0-9]:[1-9][0-9][0-9][0-9]) ;;
    *) fail "the pair reads '$1' : '$2'" ;;
    esac
}

# enter_right_row_1 FIRST SECOND: row 1's right quotient and remainder of FIRST : SECOND, typed
# and checked, kept in $quotient and $remainder. A remainder of 0 has finished the exercise; any
# other opens row 2.
enter_right_row_1() {
    quotient=$(($1 / $2))
    remainder=$(($1 % $2))
    click Edit3
    xdotool key ctrl+a type "$quotient"
    click Edit4
    xdotool key ctrl+a type "$remainder"
    click Button2
}

# error_box_scenario BOX FIRST-KEY SECOND-KEY: a quotient too large to read, typed into row 1 and
# checked, opens the error box, which FIRST-KEY confirms; then the keyboard is back on the window,
# on the Check button, so that Space checks once more, at once, and opens the box again, which
# SECOND-KEY confirms. BOX says what the box is on the platform, for the messages. The test tells,
# as its platform can, whether a box is open (box_open) or none is (box_closed), and whether the
# box has the keyboard (box_has_keyboard) or the window has it (window_has_keyboard); it takes a
# screenshot NAME with shot NAME.
error_box_scenario() {
    needs error_box_scenario box_open box_closed box_has_keyboard window_has_keyboard shot
    too_large=99999999999
    click Edit3
    xdotool type "$too_large"
    click Button2
    confirm_error_box "no $1 after the check of $too_large" "$2"
    shot box-closed
    xdotool key space
    confirm_error_box "no $1 from Space after the first box: the Check button had lost the focus" "$3"
}
# confirm_error_box NONE KEY: a box opens (NONE is the failure where none does) and gets the
# keyboard, KEY closes it, and the window has the keyboard back.
confirm_error_box() {
    await "$1" box_open
    await "the error box did not get the keyboard" box_has_keyboard
    xdotool key "$2"
    await "the error box did not close on $2" box_closed
    await "the window did not get the keyboard back after the box" window_has_keyboard
}
