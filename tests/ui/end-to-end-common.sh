# Shared by the end-to-end tests, which define fail() and start the program as $app first; those
# that enter a row define click X Y too, a click at that point of the window.

# The window's caption, which every desktop shows in full.
caption='Euklidov algoritmus na hľadanie najväčšieho spoločného deliteľa'

# await WHAT COMMAND...: retries COMMAND every 50 ms for up to 10 s, then fails with WHAT; the
# window system and the program answer when they get to it. The 10 s count from the start, however
# long COMMAND takes. A COMMAND may leave what it last saw in $seen, for the message.
await() { await_within 10 "$@"; }

# await_within SECONDS WHAT COMMAND...: await, for what takes longer than a window system's answer.
await_within() {
    deadline=$(($(date +%s) + $1))
    what=$2
    shift 2
    seen=
    until "$@"; do
        [ "$(date +%s)" -lt "$deadline" ] || fail "$what${seen:+: it is $seen}"
        sleep 0.05
    done
}

# ended_cleanly AFTER [SECONDS]: the program ends after AFTER, with status 0, within SECONDS (10).
ended_cleanly() {
    await_within "${2:-10}" "still running after $1" program_ended
    status=0
    wait "$app" || status=$?
    [ "$status" -eq 0 ] || fail "exit status $status after $1"
}
program_ended() { ! kill -0 "$app" 2>/dev/null; }

# enter_right_row_1: row 1's right quotient and remainder of $first : $second, typed and checked.
# A remainder of 0 has finished the exercise; any other opens row 2.
enter_right_row_1() {
    quotient=$((first / second))
    remainder=$((first % second))
    click 308 237
    xdotool key ctrl+a type "$quotient"
    click 452 237
    xdotool key ctrl+a type "$remainder"
    click 584 360
}
