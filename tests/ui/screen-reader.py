"""The whole exercise by keyboard with the Orca screen reader, as a learner who cannot see the
screen does it: a wrong row checked twice, an entry too large to read, right rows to the finish.
What Orca speaks, from its own log, must tell every outcome once each time it comes, in Slovak,
and no number that the window does not hold; a 40-cell braille display, BRLTTY's virtual one,
must show every outcome, the error's message included, and after the finish the window, not the
hidden button.

With --page, the same exercise in the page, served from SITE on 127.0.0.1 and opened in
Chromium, on a pair the test chooses: Orca reads the browser's copy of the window, hears the
outcomes from the page's live regions, and shows the error box by its button alone.

With EUKLID_KEY_SECONDS set, the learner does not wait for the window or for Orca: every key
follows the last after that many seconds, and only the outcomes are waited for.

usage: scripts/with-desktop dbus-run-session -- with-a11y-bus.sh /usr/bin/python3 screen-reader.py
         EUKLID|--page SITE LOG_FOLDER
"""

import functools
import http.server
import os
import pty
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import tty

from gi.repository import GLib

page = sys.argv[1] == "--page"
program, logs = sys.argv[-2:]
work = tempfile.mkdtemp()
orca_log = os.path.join(work, "orca.log")
children = []
# The private desktop's wait (scripts/with-desktop): on a loaded machine Orca falls seconds behind.
WAIT_SECONDS = int(os.environ["EUKLID_WAIT_SECONDS"])


def stop_all():
    """The program, then Orca, each waited for, so that neither outlives the run. Orca's unshare
    ignores SIGTERM; killed, it takes Orca's process namespace with it."""
    for child in reversed(children):
        if child.poll() is None:
            if child.args[0] == "unshare":
                child.kill()
            else:
                child.terminate()
            child.wait()


def fail(message):
    """Fails the run, whose logs are kept also where the desktop keeps a failed run's."""
    print("screen-reader: " + message, file=sys.stderr)
    stop_all()
    if os.environ.get("EUKLID_DESKTOP_LOGS"):
        keep_log(os.environ["EUKLID_DESKTOP_LOGS"])
    keep_log(logs)
    shutil.rmtree(work, ignore_errors=True)
    sys.exit(1)


def keep_log(folder):
    """Orca's log, the display's lines with the time each came, and BRLTTY's log, for a look
    after the run, to FOLDER's orca.log, braille.log and brltty.log."""
    os.makedirs(folder, exist_ok=True)
    if os.path.exists(orca_log):
        shutil.copy(orca_log, os.path.join(folder, "orca.log"))
    with open(os.path.join(folder, "braille.log"), "w", encoding="utf-8") as braille:
        braille.writelines(time.strftime("%H:%M:%S", time.localtime(at)) + ".%06d - %s\n"
                           % (at % 1 * 1e6, line.rstrip()) for at, line in zip(shown_at, displayed))
    if os.path.exists(brltty_log):
        shutil.copy(brltty_log, os.path.join(folder, "brltty.log"))


def await_(what, condition, poke=None):
    """Retries condition every 50 ms until it holds, or fails with what once the desktop's wait has
    passed; poke runs between tries."""
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        try:
            value = condition()
        except GLib.GError:
            # An object went away while it was read, as a closing box's do: read again.
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            said = speech() if os.path.exists(orca_log) else []
            fail("%s (after %d s; Orca last said: %s; the display last showed: %s)"
                 % (what, WAIT_SECONDS, said[-1] if said else "nothing", displayed[-1].rstrip() if displayed else "nothing"))
        if poke:
            poke()
        time.sleep(0.05)


def output(*command):
    return subprocess.run(command, capture_output=True, text=True).stdout


def a11y_bus():
    return output("dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                  "/org/a11y/bus", "org.a11y.Bus.GetAddress").strip()


def orca_listens():
    """Orca has registered for the events it speaks from and listens for keys, however it does:
    through a keystroke listener of AT-SPI, or by grabs of its own on the X server, which only its
    log tells. So the program starts only once Orca is done starting: keys pressed while it starts
    would hold it up."""
    def ask(path, method):
        return output("dbus-send", "--bus=" + a11y_bus(), "--print-reply", "--dest=org.a11y.atspi.Registry",
                      path, method)
    registry = "/org/a11y/atspi/registry"
    if "Window:Activate" not in ask(registry, "org.a11y.atspi.Registry.GetRegisteredEvents"):
        return False
    listener = "struct" in ask(registry + "/deviceeventcontroller",
                               "org.a11y.atspi.DeviceEventController.GetKeystrokeListeners")
    return listener or (os.path.exists(orca_log) and "KEYBINDINGS: Adding key grabs" in open(orca_log).read())


# A fast learner's pace, in seconds per key, or None for one who waits for what each key does.
PACE = float(os.environ["EUKLID_KEY_SECONDS"]) if os.environ.get("EUKLID_KEY_SECONDS") else None


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "60", *keys], check=True)
    if PACE:
        time.sleep(PACE)


def type_(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)
    if PACE:
        time.sleep(PACE)


def poke_orca():
    """A key that changes nothing: Orca runs, and so sees its signals. Never while an outcome is
    awaited: in the page a key drops the live region's text that Orca is about to speak, as a
    learner's would."""
    key("shift")


SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\{'established")


def speech(path=orca_log):
    """What Orca has spoken so far, as far as its log is written out."""
    with open(path, encoding="utf-8", errors="replace") as log:
        return [match.group(1) for match in map(SPEECH.search, log) if match]


def orca_caught_up():
    """Orca has handled every event it has queued: the last that it started had none waiting
    behind it, it has finished, and none has come since. As Orca 48 logs its queue."""
    with open(orca_log, encoding="utf-8", errors="replace") as log:
        text = log.read()
    since = text[text.rfind("vvvvv START PRIORITY-"):]
    return (since.startswith("vvvvv") and "(queue size: 0)" in since.partition("\n")[0]
            and "^^^^^ FINISHED PRIORITY-" in since and "EVENT MANAGER: Queued " not in since)


def spoken_times(text):
    return sum(text in line for line in speech())


def heard(text):
    """Waits until Orca has spoken text once more than before."""
    before = spoken_times(text)
    return lambda: spoken_times(text) > before


# --- The braille display: this test is the display of BRLTTY's virtual driver ---
CELLS = 40
VISUAL = re.compile(r'^visual "(.*)"\s*$', re.IGNORECASE)
displayed = []
shown_at = []
# Reachable by BRLTTY, which runs as nobody.
os.chmod(work, 0o711)
display_folder = os.path.join(work, "braille")
os.mkdir(display_folder)
os.chmod(display_folder, 0o777)
display_sized = os.path.join(display_folder, "sized")
brltty_log = os.path.join(display_folder, "brltty.log")
display_socket = socket.socket(socket.AF_UNIX)
display_socket.bind(os.path.join(display_folder, "display"))
os.chmod(os.path.join(display_folder, "display"), 0o777)
display_socket.listen(1)


def unescape(text):
    return re.sub(r"\\(X[0-9A-Fa-f]{2}|.)",
                  lambda escape: chr(int(escape.group(1)[1:], 16)) if len(escape.group(1)) == 3 else escape.group(1),
                  text)


def show_braille():
    """Every line the display is given, as its visual text."""
    connection, _ = display_socket.accept()
    connection.sendall(b"cells %d\n" % CELLS)
    for line in connection.makefile(encoding="utf-8", errors="replace"):
        match = VISUAL.match(line)
        if match:
            displayed.append(unescape(match.group(1)).ljust(CELLS))
            shown_at.append(time.time())
            # BRLTTY now knows the display's size, which Orca asks for once, as it starts.
            open(display_sized, "w").close()


threading.Thread(target=show_braille, daemon=True).start()


def as_shown(text):
    """What the display shows of an announced text, as far as it fits. Orca shows a live region's
    text after the region's name, which is empty: a blank cell first."""
    return ((" " if page else "") + text)[:CELLS].rstrip()


def braille_shown(text):
    """Waits until the display has shown text, as far as it fits, once more than before."""
    fits = as_shown(text)
    before = sum(line.rstrip() == fits for line in displayed)
    return lambda: sum(line.rstrip() == fits for line in displayed) > before


# --- The screen reader, with its log, and BRLTTY, which it reaches through BrlAPI ---
# In a process namespace of its own: Orca's --replace kills every other Orca of this user. In a
# mount namespace too, where BrlAPI's socket folder is a fresh one: no other BRLTTY is reached,
# and none is disturbed. BrlAPI is served on that socket alone (host=:0): by default BRLTTY also
# listens on TCP port 4101 of the loopback, which no namespace makes private, and there a BrlAPI
# client of the machine with default settings, such as another play's Orca, took the display over
# for the rest of the run; a braille user's own BRLTTY could not listen there either.
# BRLTTY runs as nobody, reading no configuration, with no screen, speech or device of the
# machine; as root it would load kernel modules. Its log has the time of each of Orca's writes.
brltty = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups",
          "brltty", "--no-daemon", "--log-file=" + brltty_log, "--log-level=info,server",
          "--configuration-file=/dev/null",
          "--writable-directory=" + display_folder, "--updatable-directory=" + display_folder,
          "--braille-driver=vr", "--braille-device=client:" + os.path.join(display_folder, "display"),
          "--speech-driver=no", "--screen-driver=no", "--api-parameters=auth=none,host=:0"]
# Orca holds back a file's lines but writes a terminal's at once: its log goes through a terminal
# of the test's, each line copied to orca_log as it comes.
log_terminal, orca_terminal = pty.openpty()
tty.setraw(orca_terminal)


def copy_orca_log():
    with open(orca_log, "wb", buffering=0) as copy:
        while True:
            try:
                written = os.read(log_terminal, 65536)
            except OSError:
                return  # EIO: the terminal's every writer has closed it
            copy.write(written)


log_copier = threading.Thread(target=copy_orca_log, daemon=True)
log_copier.start()
orca = ["orca", "--replace", "-u", os.path.join(work, "orca-prefs"),
        "--debug-file", os.ttyname(orca_terminal)]
os.environ.update(BRLAPI_HOST=":0", BRLAPI_AUTH="none", DISPLAY_SIZED=display_sized)
children.append(subprocess.Popen(
    ["unshare", "--pid", "--fork", "--kill-child", "--mount", "--mount-proc", "sh", "-c",
     'mount -t tmpfs brlapi /var/lib/BrlAPI && { "$@" & } && '
     # Orca looks for BrlAPI, and asks for the display's size, once, as it starts.
     'until [ -S /var/lib/BrlAPI/0 ] && [ -e "$DISPLAY_SIZED" ]; do sleep 0.05; done && exec ' + " ".join(orca),
     "brltty", *brltty], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
namespace = children[-1]
await_("Orca did not start listening", orca_listens)
# Orca itself, for its signal: unshare does not pass signals on.
with open("/proc/%d/task/%d/children" % (namespace.pid, namespace.pid)) as started:
    orca_pid = int(started.read().split()[0])

import pyatspi  # noqa: E402  (it connects to the AT-SPI bus as it is imported)

# Counted from before the program starts: Orca may speak and show the instructions before the
# window is found below.
start = "Do tretieho okienka v prvom riadku napíšte podiel a do štvrtého zvyšok. Potom stlačte Skontroluj."
will_hear_start, will_show_start = heard(start), braille_shown(start)


class Site(http.server.SimpleHTTPRequestHandler):
    """The site's files as a static server sends them, with the types the page needs."""
    extensions_map = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                      ".png": "image/png", ".webmanifest": "application/manifest+json"}

    def log_message(self, *_):
        pass


def open_page(site):
    """The page in Chromium, as its own window, in a profile that goes with the run; served on
    127.0.0.1 only while the test runs."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Site, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    address = "http://127.0.0.1:%d/?pair=1234,1000" % server.server_address[1]
    # A Slovak learner's browser takes Slovak pages as they are: this machine's English one would
    # offer to translate it, in a box that takes the keyboard for a moment.
    profile = os.path.join(work, "chromium")
    os.makedirs(os.path.join(profile, "Default"))
    with open(os.path.join(profile, "Default", "Preferences"), "w") as preferences:
        preferences.write('{"translate_blocked_languages": ["sk"]}')
    # The page's accessibility is on as a screen reader turns it on; nothing may reach out. As root,
    # without its sandbox and the bar that warns of it.
    return ["chromium", "--force-renderer-accessibility", "--user-data-dir=" + profile, "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--password-store=basic", "--app=" + address,
            *(["--no-sandbox", "--test-type"] if os.getuid() == 0 else [])]


app = subprocess.Popen(open_page(program), stderr=subprocess.DEVNULL) if page else subprocess.Popen([program])
children.append(app)
# The application that shows the window: the program itself, or the browser.
APPLICATION = "Chromium" if page else "euklid"


def euklid():
    for candidate in pyatspi.Registry.getDesktop(0):
        if candidate and candidate.name == APPLICATION:
            return candidate
    return None


def find(name, role=None):
    root = euklid()
    if not root:
        return None
    return pyatspi.findDescendant(root, lambda node: node.name == name and role in (None, node.getRole()))


# A cell: a line edit of the program's, or the page's text field; the error box: the program's
# alert, or the page's dialog.
CELL_ROLE = pyatspi.ROLE_ENTRY if page else pyatspi.ROLE_TEXT
BOX_ROLE = pyatspi.ROLE_DIALOG if page else pyatspi.ROLE_ALERT


def text_of(name):
    cell = find(name, CELL_ROLE)
    return cell.queryText().getText(0, -1) if cell else None


def error_box():
    root = euklid()
    return root and pyatspi.findDescendant(root, lambda node: node.getRole() == BOX_ROLE) is not None


# --- The exercise as the learner meets it ---
CAPTION = "Euklidov algoritmus na hľadanie najväčšieho spoločného deliteľa"
COLUMNS = ["delenec", "deliteľ", "podiel", "zvyšok"]
ORDINALS = ["prvom", "druhom", "treťom", "štvrtom", "piatom", "šiestom", "siedmom"]


def cell(row, column):
    return "%d. riadok, %s" % (row, COLUMNS[column - 1])


# The keyboard's way round the window: the first number, the button, the other cells, the panel.
FOCUS_ORDER = [cell(1, 1), "Skontroluj"] + [cell(n // 4 + 1, n % 4 + 1) for n in range(1, 28)] + ["Správy"]
focus = cell(1, 1)


def focused(name):
    node = find(name)
    return bool(node) and node.getState().contains(pyatspi.STATE_FOCUSED)


def reached(name):
    """Waits until Orca has told that the focus is on name: read it, once more than before, or in
    the page also shown it on the display. There Orca, when it handles a field's caret before the
    browser has told it of the field's focus, which it does on a busy machine, takes the field for
    the focus without a word: it says only "tab", and shows the field."""
    will_hear = heard(name)
    if not page:
        return will_hear
    shown_before = sum(line.startswith(name) for line in displayed)
    return lambda: will_hear() or sum(line.startswith(name) for line in displayed) > shown_before


# Each key waits for what it does: a key that Orca is slow to let through may overtake the next.
def tab_to(target):
    """Tab or Shift+Tab, the shorter way, to target; in the page, each key waits until Orca has
    told where it landed and has handled all that the key caused, as a learner who listens to the
    end. Chromium moves a field's caret before it tells of the field's focus, and Orca handles a
    focus before a caret: a key that comes sooner has Orca take the field it left, on the caret's
    late word, for the focus, and tell nothing of the field the learner is in."""
    global focus
    ahead = (FOCUS_ORDER.index(target) - FOCUS_ORDER.index(focus)) % len(FOCUS_ORDER)
    step = 1 if ahead <= len(FOCUS_ORDER) - ahead else -1
    while focus != target:
        focus = FOCUS_ORDER[(FOCUS_ORDER.index(focus) + step) % len(FOCUS_ORDER)]
        will_tell = reached(focus)
        key("Tab" if step == 1 else "shift+Tab")
        if not PACE:
            await_("Tab did not reach " + focus, lambda: focused(focus))
            if page:
                await_("Orca did not tell " + focus, will_tell)
                await_("Orca did not catch up with the focus on " + focus, orca_caught_up)


def type_into(name, text):
    """Tabbed into, a cell shows its text selected: typing replaces it. Orca reads the cell
    before the typing starts, so that it does not read a text half typed."""
    will_tell = reached(name)
    tab_to(name)
    if not PACE:
        await_("Orca did not tell " + name, will_tell)
    for typed in range(1, len(text) + 1):
        type_(text[typed - 1])
        if not PACE:
            await_("'%s' did not take '%s'" % (name, text[:typed]), lambda: text_of(name) == text[:typed])


def check():
    tab_to("Skontroluj")
    key("space")


await_("the window did not show through AT-SPI", lambda: text_of(cell(1, 2)))
first, second = int(text_of(cell(1, 1))), int(text_of(cell(1, 2)))
rows = []
dividend, divisor = first, second
while True:
    rows.append((dividend, divisor, dividend // divisor, dividend % divisor))
    if dividend % divisor == 0:
        break
    dividend, divisor = divisor, dividend % divisor
gcd = rows[-1][1]

await_("the display did not show the instructions at start", will_show_start)
await_("Orca did not speak the instructions at start", will_hear_start)

# A wrong quotient beside the right remainder, checked twice: each time the quotient's cell alone
# is named as erased, the same words heard again.
_, _, quotient, remainder = rows[0]
erased = "Zmazané: %s." % cell(1, 3)
type_into(cell(1, 4), str(remainder))
for _ in range(2):
    type_into(cell(1, 3), str(quotient + 1))
    will_hear, will_show = heard(erased), braille_shown(erased)
    check()
    await_("the wrong quotient was not erased", lambda: text_of(cell(1, 3)) == "")
    await_("the display did not name the erased cell: " + erased, will_show)
    await_("Orca did not name the erased cell: " + erased, will_hear)

# A quotient too large to read: the error box, and its message heard; Space confirms it.
message = "'99999999999' is not a valid integer value."
type_into(cell(1, 3), "99999999999")
will_hear, will_show = heard(message), braille_shown(message)
check()
await_("no error box", error_box)
# Orca shows a box in the page, which is no window of its own, by its focused button alone.
if not page:
    await_("the display did not show the error's message", will_show)
await_("Orca did not speak the error's message", will_hear)
key("space")
await_("the error box did not close", lambda: not error_box())
focus = "Skontroluj"

# Every row right, to the finish.
announcements = [start, erased, erased, message]
for number, (dividend, divisor, quotient, remainder) in enumerate(rows, start=1):
    texts = [quotient, remainder] if number == 1 else [dividend, divisor, quotient, remainder]
    for column, text in enumerate(texts, start=5 - len(texts)):
        type_into(cell(number, column), str(text))
    if number == len(rows):
        outcome = "Výborne! Najväčším spoločným deliteľom čísel %d a %d je číslo %d." % (first, second, gcd)
    else:
        outcome = ("Do okienok v %s riadku vpíšte čísla podľa pravidiel Euklidovho algoritmu. "
                   "Potom stlačte Skontroluj" % ORDINALS[number])
    will_hear, will_show = heard(outcome), braille_shown(outcome)
    check()
    await_("row %d was not accepted" % number,
           lambda: find(cell(number, 3)).getState().contains(pyatspi.STATE_READ_ONLY))
    await_("the display did not show after row %d: %s" % (number, outcome), will_show)
    await_("Orca did not speak after row %d: %s" % (number, outcome), will_hear)
    announcements.append(outcome)

# The hidden button has handed the focus to the window: the display follows it there.
await_("the display did not go to the window after the finish",
       lambda: any(line.startswith(CAPTION[:CELLS // 2])
                for line in displayed[[line.rstrip() for line in displayed].index(as_shown(outcome)):]))


def tcp_ports_listened_on(pid):
    """The TCP ports that process pid listens on, from the kernel's socket tables."""
    fds = "/proc/%d/fd" % pid
    sockets = set()
    for fd in os.listdir(fds):
        try:
            sockets.add(os.readlink(os.path.join(fds, fd)))
        except FileNotFoundError:
            pass  # closed as it was read
    ports = []
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        with open(table) as rows:
            for fields in map(str.split, list(rows)[1:]):
                if fields[3] == "0A" and "socket:[%s]" % fields[9] in sockets:
                    ports.append(int(fields[1].rsplit(":", 1)[1], 16))
    return ports


def brltty_pid():
    """BRLTTY, started before Orca in the process that became Orca, is Orca's child."""
    with open("/proc/%d/task/%d/children" % (orca_pid, orca_pid)) as started:
        for child in map(int, started.read().split()):
            with open("/proc/%d/comm" % child) as name:
                if name.read().strip() == "brltty":
                    return child
    fail("BRLTTY is not running")


# The display is the test's alone, as its X server is: BRLTTY listens on no port.
ports = tcp_ports_listened_on(brltty_pid())
if ports:
    fail("BRLTTY listens on TCP port %s" % ", ".join(map(str, sorted(set(ports)))))

# Orca ends on its signal, which it sees only when it next runs.
os.kill(orca_pid, signal.SIGINT)
await_("Orca did not exit", lambda: namespace.poll() is not None, poke_orca)
os.close(orca_terminal)
log_copier.join()
stop_all()
keep_log(logs)
shutil.rmtree(work, ignore_errors=True)

# --- What Orca said ---
said = speech(os.path.join(logs, "orca.log"))
print("screen-reader: Orca said:\n  " + "\n  ".join(said))
print("screen-reader: the display showed:\n  " + "\n  ".join(line.rstrip() for line in displayed))
problems = []
for text in dict.fromkeys(announcements):
    times = sum(text in line for line in said)
    if times != announcements.count(text):
        problems.append("spoken %d times, not %d: %s" % (times, announcements.count(text), text))
title = next((i for i, line in enumerate(said) if line.startswith(CAPTION)), None)
told = next((i for i, line in enumerate(said) if start in line), None)
if title is None or told is None or told < title:
    problems.append("the instructions are not spoken after the title")
numbers = {first, second, gcd, rows[0][2] + 1, 99999999999, *range(10)}
numbers.update(number for row in rows for number in row)
if PACE:
    # Typing on, a fast learner may be in a cell before Orca reads it: Orca then reads what the cell
    # holds by that time, the start of the number being typed.
    numbers.update(int(str(number)[:digits]) for number in set(numbers) for digits in range(1, len(str(number))))
for line in said:
    # Orca tells a run of one digit by its length: "11 9 characters".
    line = re.sub(r"\b(\d+) (\d) characters\b", lambda run: run.group(2) * int(run.group(1)), line)
    for digits in re.findall(r"\d+", line):
        if int(digits) not in numbers:
            problems.append("a number not on the window, %s, in: %s" % (digits, line))
if problems:
    fail("\n  ".join(problems))
print("screen-reader: every outcome heard once each time, in %d spoken lines" % len(said))
