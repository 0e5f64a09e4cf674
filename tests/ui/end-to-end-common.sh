# Shared by the end-to-end tests, which define fail() and start the program as $app first; those
# that enter a row define click X Y too, a click at that point of the window. They run on a
# private desktop (scripts/with-desktop), whose wait they share.

# The window's caption, which every desktop shows in full.
caption='Euklidov algoritmus na hľadanie najväčšieho spoločného deliteľa'

# await WHAT COMMAND...: retries COMMAND every 50 ms, then fails with WHAT once the private
# desktop's wait (EUKLID_WAIT_SECONDS, scripts/with-desktop) has passed: the window system, the
# program and Wine answer when they get to it, which on a loaded machine takes seconds. The wait
# counts from the start, however long COMMAND takes. A COMMAND may leave what it last saw in $seen,
# for the message.
await() {
    deadline=$(($(date +%s) + ${EUKLID_WAIT_SECONDS:?run it through scripts/with-desktop}))
    what=$1
    shift
    seen=
    until "$@"; do
        [ "$(date +%s)" -lt "$deadline" ] || fail "$what${seen:+: it is $seen} (after $EUKLID_WAIT_SECONDS s)"
        sleep 0.05
    done
}

# ended_cleanly AFTER: the program ends after AFTER, with status 0.
ended_cleanly() {
    await "still running after $1" program_ended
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
