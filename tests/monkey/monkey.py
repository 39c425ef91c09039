#!/usr/bin/env python3
"""A seeded random driver of the program under Xvfb and openbox.

Each session starts the program on the run's data folder, adds a record
through the command link, then sends random keys, typed formulas, clicks,
drags, pastes and window moves into the program's windows, checking every
so often that it is alive and answers. The session ends by SIGTERM; the
program must end within 10 s with exit code 0 and no sanitizer report, and
the records added through the link must stand in the collection file
afterwards. A program that has not ended by then has all its thread stacks
taken with gdb. Every action goes to the log with its session, number and
seed, so a run can be replayed (--replay) and shortened (--drop).

See README.md in this folder.
"""

import argparse
import glob
import json
import os
import random
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

SCREEN = (1600, 1000)
END_WAIT_S = 10
LINK_CODE = "846"

KEYS = (
    list("0123456789") + list("abcdefxyz") +
    ["plus", "minus", "asterisk", "slash", "parenleft", "parenright", "asciicircum", "period", "comma",
     "space", "BackSpace", "Delete", "Left", "Right", "Up", "Down", "Home", "End", "Return", "Escape",
     "Tab", "shift+Tab", "Page_Up", "Page_Down", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
     "F11", "F12", "ctrl+z", "ctrl+y", "ctrl+c", "ctrl+x", "ctrl+v", "ctrl+a", "shift+Insert",
     "ctrl+f", "ctrl+h", "alt+f", "alt+e", "alt+v", "alt+o", "alt+h", "shift+Left", "shift+Right",
     "shift+Home", "shift+End", "ctrl+Up", "ctrl+Down", "Menu"]
)
FORMULAS = [
    "1+2*3", "sin(30)", "fact(171)", "FOREX(100, USD, EUR)", "sqrt(2)", "2^10", "1/0", "((1+2)",
    "x=5", "pi*2", "12 in to cm", "hex(255)", "10 km to mi", "cos(", "1e308*10", "-3.5",
    "1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1",
]
# Weights of the kinds of action.
KINDS = [("key", 40), ("type", 12), ("click", 22), ("rclick", 6), ("dclick", 4), ("drag", 6),
         ("paste", 5), ("move", 3), ("wheel", 2), ("mclick", 6), ("view", 2)]
# The keys that show and hide the large-print view and the graph sheet.
VIEW_KEYS = ["F7", "F11"]
# Who owns the X primary selection at a middle click: nobody, another
# program (with a text), or whoever owns it already.
SELECTION_OWNERS = ["none", "other", "as-is"]

# openbox as the driver runs it: windows are focused, raised, moved and
# resized with the mouse as usual, but no key binding or click on the root
# window starts a program or opens a menu (its defaults open a terminal
# from the root menu).
OPENBOX_RC = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
  <keyboard></keyboard>
  <mouse>
    <dragThreshold>1</dragThreshold>
    <doubleClickTime>500</doubleClickTime>
    <context name="Frame">
      <mousebind button="A-Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="A-Left" action="Drag"><action name="Move"/></mousebind>
    </context>
    <context name="Titlebar">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Left" action="Drag"><action name="Move"/></mousebind>
    </context>
    <context name="Top"><mousebind button="Left" action="Drag"><action name="Resize"><edge>top</edge></action></mousebind></context>
    <context name="Left"><mousebind button="Left" action="Drag"><action name="Resize"><edge>left</edge></action></mousebind></context>
    <context name="Right"><mousebind button="Left" action="Drag"><action name="Resize"><edge>right</edge></action></mousebind></context>
    <context name="Bottom"><mousebind button="Left" action="Drag"><action name="Resize"><edge>bottom</edge></action></mousebind></context>
    <context name="BLCorner"><mousebind button="Left" action="Drag"><action name="Resize"/></mousebind></context>
    <context name="BRCorner"><mousebind button="Left" action="Drag"><action name="Resize"/></mousebind></context>
    <context name="TLCorner"><mousebind button="Left" action="Drag"><action name="Resize"/></mousebind></context>
    <context name="TRCorner"><mousebind button="Left" action="Drag"><action name="Resize"/></mousebind></context>
    <context name="Client">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Middle" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Right" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
    <context name="Close"><mousebind button="Left" action="Click"><action name="Close"/></mousebind></context>
    <context name="Iconify"><mousebind button="Left" action="Click"><action name="Iconify"/></mousebind></context>
    <context name="Maximize"><mousebind button="Left" action="Click"><action name="ToggleMaximize"/></mousebind></context>
    <context name="Root"></context>
    <context name="Desktop"></context>
  </mouse>
  <menu><file>{menu}</file></menu>
</openbox_config>
"""
OPENBOX_MENU = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_menu xmlns="http://openbox.org/3.4/menu">
  <menu id="root-menu" label="Openbox 3"></menu>
</openbox_menu>
"""


def log_line(log, record):
    log.write(json.dumps(record) + "\n")
    log.flush()


def run(cmd, timeout=10, env=None):
    try:
        return subprocess.run(cmd, capture_output=True, text=True, timeout=timeout, env=env)
    except subprocess.TimeoutExpired:
        return None


class Screen:
    """Xvfb with openbox on a private display."""

    def __init__(self, display, work):
        self.display = display
        self.env = dict(os.environ, DISPLAY=display)
        self.xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)
        config = os.path.join(work, "openbox-config")
        os.makedirs(os.path.join(config, "openbox"), exist_ok=True)
        rc = os.path.join(config, "openbox", "rc.xml")
        menu = os.path.join(config, "openbox", "menu.xml")
        with open(menu, "w") as f:
            f.write(OPENBOX_MENU)
        with open(rc, "w") as f:
            f.write(OPENBOX_RC.replace("{menu}", menu))
        # Its own configuration only: none of the machine's (XDG_CONFIG_DIRS).
        self.wm = subprocess.Popen(["openbox", "--sm-disable", "--config-file", rc],
                                   env=dict(self.env, XDG_CONFIG_HOME=config, XDG_CONFIG_DIRS=config),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)
        self.owner = None  # the process that owns the X primary selection

    def own_selection(self, text):
        """Another program owns the X primary selection with `text`; with
        None, nobody does (an owner that exits takes its selection along)."""
        self.release_selection()
        self.owner = subprocess.Popen(["xclip", "-quiet", "-selection", "primary", "-i"], env=self.env,
                                      stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
        self.owner.stdin.write((text or "").encode())
        self.owner.stdin.close()
        time.sleep(0.1)
        if text is None:
            self.release_selection()

    def release_selection(self):
        if self.owner is None:
            return
        self.owner.kill()
        self.owner.wait()
        self.owner = None

    def xdo(self, *args, timeout=10):
        return run(["xdotool"] + [str(a) for a in args], timeout=timeout, env=self.env)

    def close(self):
        self.release_selection()
        for p in (self.wm, self.xvfb):
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()


class Session:
    """One start of the program, ended by SIGTERM."""

    def __init__(self, args, screen, number):
        self.args = args
        self.screen = screen
        self.number = number
        self.runtime = os.path.join(args.work, "runtime")
        os.makedirs(self.runtime, mode=0o700, exist_ok=True)
        home = os.path.join(args.work, "home")
        os.makedirs(home, exist_ok=True)
        env = dict(screen.env, QUANDRELIX_DATA_DIR=args.data, HOME=home, XDG_RUNTIME_DIR=self.runtime,
                   XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_DATA_HOME=os.path.join(home, ".local"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"), QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8",
                   ASAN_OPTIONS="detect_leaks=0:halt_on_error=1",
                   UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
        self.stderr_path = os.path.join(args.work, "session-%03d.stderr" % number)
        self.stderr = open(self.stderr_path, "w")
        self.proc = subprocess.Popen([args.program], env=env, stdout=self.stderr, stderr=subprocess.STDOUT)

    def alive(self):
        return self.proc.poll() is None

    def windows(self):
        """The program's visible windows: (id, name, x, y, w, h), in a stable order."""
        out = self.screen.xdo("search", "--onlyvisible", "--pid", self.proc.pid, "--name", ".")
        found = []
        if out is None:
            return found
        for wid in out.stdout.split():
            geo = self.screen.xdo("getwindowgeometry", "--shell", wid)
            name = self.screen.xdo("getwindowname", wid)
            if geo is None or name is None or geo.returncode != 0:
                continue
            g = dict(line.split("=", 1) for line in geo.stdout.split() if "=" in line)
            try:
                found.append((wid, name.stdout.strip(), int(g["X"]), int(g["Y"]), int(g["WIDTH"]),
                              int(g["HEIGHT"])))
            except (KeyError, ValueError):
                continue
        found.sort(key=lambda w: (w[1], w[0]))
        return found

    def link_path(self):
        paths = glob.glob(os.path.join(self.runtime, "*.link", "DDEQXOperation"))
        return paths[0] if paths else None

    def link(self, lines, timeout):
        """Sends request lines; the answers, or None when none came in time."""
        path = self.link_path()
        if not path:
            return None
        try:
            s = socket.socket(socket.AF_UNIX)
            s.settimeout(timeout)
            s.connect(path)
            s.sendall(("\n".join(lines) + "\n").encode())
            f = s.makefile(encoding="utf-8")
            answers = [f.readline().rstrip("\n") for _ in lines]
            s.close()
            return answers
        except OSError:
            return None

    def add_record(self, name, formula):
        return self.link(["CONNECT DDEQXOperation", "POKE DDEFnName " + name, "POKE DDEFunction " + formula,
                          "POKE DDECode " + LINK_CODE, "POKE DDEActionCommand UDFAdd",
                          "REQUEST DDEActionCommand"], timeout=15)

    def answers(self):
        """Liveness: the process runs and its command link answers; a modal
        box holds requests back, so Escape is pressed before giving up."""
        for attempt in range(4):
            if not self.alive():
                return False
            got = self.link(["CONNECT DDEQXOperation"], timeout=5)
            if got and got[0].startswith("OK"):
                return True
            if attempt == 0:
                self.screen.xdo("key", "Escape")
                continue
            # The box may not have the focus: Escape in each window in turn.
            for w in self.windows():
                self.screen.xdo("windowactivate", "--sync", w[0], timeout=5)
                self.screen.xdo("key", "Escape")
        return False

    def wait_started(self, limit=60):
        end = time.time() + limit
        while time.time() < end:
            if not self.alive():
                return False
            if self.link_path() and self.windows():
                return True
            time.sleep(0.3)
        return False

    def stacks(self, path):
        out = run(["gdb", "-p", str(self.proc.pid), "-batch", "-ex", "set pagination off",
                   "-ex", "thread apply all bt"], timeout=120)
        with open(path, "w") as f:
            f.write(out.stdout + out.stderr if out else "gdb did not answer\n")

    def terminate(self):
        """SIGTERM; the exit code, or None when it had to be killed."""
        if self.alive():
            self.proc.send_signal(signal.SIGTERM)
        try:
            return self.proc.wait(END_WAIT_S)
        except subprocess.TimeoutExpired:
            self.stacks(os.path.join(self.args.work, "session-%03d.stacks" % self.number))
            self.proc.kill()
            self.proc.wait()
            return None
        finally:
            self.stderr.close()

    def sanitizer_report(self):
        with open(self.stderr_path, errors="replace") as f:
            text = f.read()
        for mark in ("ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer"):
            at = text.find(mark)
            if at >= 0:
                return text[max(0, at - 200):at + 3000]
        return None


def choose_action(rng, windows):
    kind = rng.choices([k for k, _ in KINDS], weights=[w for _, w in KINDS])[0]
    action = {"kind": kind}
    if kind in ("key",):
        action["key"] = rng.choice(KEYS)
    elif kind == "type":
        action["text"] = rng.choice(FORMULAS)
    elif kind == "paste":
        action["how"] = rng.choice(["ctrl+v", "shift+Insert", "middle", "copy-all-then-paste"])
    elif kind == "view":
        return {"kind": "key", "key": rng.choice(VIEW_KEYS)}
    elif kind == "mclick":
        action["owner"] = rng.choice(SELECTION_OWNERS)
        if action["owner"] == "other":
            action["text"] = rng.choice(FORMULAS + ["", "\n"])
            if rng.random() < 0.05:
                # Longer than an equation may be: the box cuts it.
                action["text"], action["repeat"] = "1", 40000
    if kind in ("click", "rclick", "dclick", "drag", "move", "wheel", "paste", "mclick"):
        if not windows:
            return {"kind": "key", "key": "Escape"}
        # Middle clicks go mostly where the boxes are large: the large-print
        # view and the graph sheet, when they show.
        views = [w for w in windows if "BigMac" in w[1] or "Graph" in w[1]]
        w = rng.choice(views if kind == "mclick" and views and rng.random() < 0.6 else windows)
        action["window"] = w[1]
        action["fx"], action["fy"] = round(rng.random(), 3), round(rng.random(), 3)
        if kind == "drag":
            action["tx"], action["ty"] = round(rng.random(), 3), round(rng.random(), 3)
        if kind == "move":
            action["x"], action["y"] = rng.randrange(0, SCREEN[0] - 200), rng.randrange(0, SCREEN[1] - 150)
        if kind == "wheel":
            action["up"] = rng.random() < 0.5
    return action


def choose_tail_action(rng, windows):
    """One of the last actions before the signal: it mostly leaves a menu
    open, and never clicks, so the record written before stays."""
    pick = rng.randrange(5)
    if pick == 0 and windows:
        w = rng.choice(windows)
        return {"kind": "rclick", "window": w[1], "fx": round(rng.random(), 3), "fy": round(rng.random(), 3),
                "tail": True}
    if pick == 1:
        return {"kind": "type", "text": rng.choice(FORMULAS), "tail": True}
    return {"kind": "key", "key": rng.choice(["F2", "Menu", "alt+f", "alt+e", "F7", "F3"]), "tail": True}


def find_window(windows, title):
    """The window of that title; in a replay, where a caption may count
    differently, the one sharing the longest start with it."""
    for w in windows:
        if w[1] == title:
            return w
    best, best_length = None, 10
    for w in windows:
        length = len(os.path.commonprefix([w[1], title]))
        if length > best_length:
            best, best_length = w, length
    return best


def perform(screen, session, action):
    xdo = screen.xdo
    kind = action["kind"]
    if kind == "key":
        xdo("key", "--clearmodifiers", action["key"])
        return
    if kind == "type":
        xdo("type", "--delay", 4, action["text"])
        return
    target = None
    if "window" in action:
        target = find_window(session.windows(), action["window"])
        if target is None:
            return
    _, _, x, y, width, height = target if target else (None, None, 0, 0, *SCREEN)
    px, py = x + int(action.get("fx", 0.5) * (width - 1)), y + int(action.get("fy", 0.5) * (height - 1))
    if kind == "click":
        xdo("mousemove", px, py, "click", 1)
    elif kind == "rclick":
        xdo("mousemove", px, py, "click", 3)
    elif kind == "dclick":
        xdo("mousemove", px, py, "click", "--repeat", 2, 1)
    elif kind == "wheel":
        xdo("mousemove", px, py, "click", 4 if action["up"] else 5)
    elif kind == "drag":
        tx, ty = x + int(action["tx"] * (width - 1)), y + int(action["ty"] * (height - 1))
        xdo("mousemove", px, py, "mousedown", 1, "mousemove", (px + tx) // 2, (py + ty) // 2,
            "mousemove", tx, ty, "mouseup", 1)
    elif kind == "move":
        xdo("windowmove", target[0], action["x"], action["y"])
    elif kind == "mclick":
        if action["owner"] == "none":
            screen.own_selection(None)
        elif action["owner"] == "other":
            screen.own_selection(action["text"] * action.get("repeat", 1))
        xdo("mousemove", px, py, "click", 2)
    elif kind == "paste":
        xdo("mousemove", px, py, "click", 1)
        how = action["how"]
        if how == "middle":
            xdo("click", 2)
        elif how == "copy-all-then-paste":
            xdo("key", "--clearmodifiers", "ctrl+a", "ctrl+c", "End", "ctrl+v")
        else:
            xdo("key", "--clearmodifiers", how)


def engine_library(program):
    return os.path.join(os.path.dirname(os.path.abspath(program)), "libquandrelix.so")


def read_back(engine, files, names):
    """Which of `names` the engine finds in any of the collection `files`,
    loaded the way the program loads them; run in a process of its own."""
    import ctypes
    lib = ctypes.CDLL(engine)
    lib.DLL_FC_Init.restype = ctypes.c_char_p
    lib.DLL_FC_Init.argtypes = [ctypes.c_char_p]
    lib.DLL_FC_GetFormula.restype = ctypes.c_char_p
    lib.DLL_FC_GetFormula.argtypes = [ctypes.c_char_p]
    found = {}
    for path in files:
        error = lib.DLL_FC_Init(path.encode())
        for name in names:
            formula = lib.DLL_FC_GetFormula(name.encode())
            if formula is not None:
                found[name] = formula.decode("cp1252")
        if error:
            found.setdefault("(errors)", []).append("%s: %s" % (path, error.decode("cp1252", "replace")))
        lib.DLL_FC_Term()
    print(json.dumps(found))


def collection_records(program, data, names):
    """{name: formula} of `names` found in the data folder's collections."""
    files = sorted(glob.glob(os.path.join(data, "*.QXC")) + glob.glob(os.path.join(data, "*.qxc")))
    env = dict(os.environ)
    engine = engine_library(program)
    ldd = run(["ldd", engine])
    for line in (ldd.stdout.splitlines() if ldd else []):
        if "libasan" in line and "=>" in line:
            # A sanitized engine needs its runtime loaded first.
            env["LD_PRELOAD"] = line.split("=>")[1].split()[0]
            env["ASAN_OPTIONS"] = "detect_leaks=0"
    out = run([sys.executable, os.path.abspath(__file__), "--read-back", engine] + files + ["--"] + sorted(names),
              timeout=60, env=env)
    if out is None or out.returncode != 0:
        return {"(errors)": ["read-back failed: %s" % (out.stderr[-2000:] if out else "timeout")]}
    return json.loads(out.stdout)


class Run:
    def __init__(self, args):
        self.args = args
        self.findings = []
        self.log = open(args.log, "a" if args.replay else "w")
        self.expected = set()

    def note(self, session, what, detail=""):
        record = {"session": session, "finding": what, "detail": detail[:4000]}
        self.findings.append(record)
        log_line(self.log, record)
        print("FINDING session %d: %s" % (session, what), file=sys.stderr)

    def session(self, screen, number, seed, actions):
        """actions: a list to replay, or None to draw them from `seed`."""
        s = Session(self.args, screen, number)
        log_line(self.log, {"session": number, "seed": seed, "start": time.time()})
        if not s.wait_started():
            self.note(number, "did not start", open(s.stderr_path, errors="replace").read())
            s.terminate()
            return
        name = "mk_%d_%d" % (seed % 100000, number)
        got = s.add_record(name, str(number + 1))
        if got and got[-1].startswith("OK"):
            self.expected.add(name)
        rng = random.Random(seed)
        started = time.time()
        main = [a for a in actions if not a.get("tail")] if actions is not None else None
        tail = [a for a in actions if a.get("tail")] if actions is not None else None
        count = len(main) if main is not None else self.args.actions
        i = -1
        for i in range(count):
            if main is None and self.args.minutes and time.time() - self.run_started > self.args.minutes * 60:
                break
            action = main[i] if main is not None else choose_action(rng, s.windows())
            log_line(self.log, {"session": number, "seed": seed, "i": i, "action": action})
            if not s.alive():
                break
            perform(screen, s, action)
            time.sleep(self.args.pause)
            if i % self.args.check_every == self.args.check_every - 1 and s.alive() and not s.answers():
                self.note(number, "does not answer", "after action %d" % i)
                s.stacks(os.path.join(self.args.work, "session-%03d.stall-stacks" % number))
                break
        # A record written just before the end must be in the file after it.
        if s.alive() and s.answers():
            end_name = "mk_end_%d_%d" % (seed % 100000, number)
            got = s.add_record(end_name, "7")
            if got and got[-1].startswith("OK"):
                self.expected.add(end_name)
        # The signal comes in whatever state the last few actions leave.
        if tail is None:
            tail = [choose_tail_action(rng, s.windows()) for _ in range(rng.randrange(0, 4))]
        for action in tail:
            i += 1
            log_line(self.log, {"session": number, "seed": seed, "i": i, "action": action})
            if s.alive():
                perform(screen, s, action)
                time.sleep(0.3)
        ended_itself = not s.alive()
        code = s.terminate()
        report = s.sanitizer_report()
        if report:
            self.note(number, "sanitizer report", report)
        if code is None:
            self.note(number, "not ended %d s after SIGTERM (stacks taken)" % END_WAIT_S)
        elif code != 0:
            self.note(number, "exit code %d%s" % (code, " (ended by itself)" if ended_itself else ""))
        # Random clicks may delete or change records on purpose; the one
        # written last, just before the signal, must be read back as written.
        end_names = {n for n in self.expected if n.startswith("mk_end_%d_%d" % (seed % 100000, number))}
        written = collection_records(self.args.program, self.args.data, end_names)
        if written.get("(errors)"):
            self.note(number, "collection read-back errors", "; ".join(written["(errors)"]))
        missing = {n for n in end_names if written.get(n) != "7"}
        if missing:
            self.note(number, "records lost", " ".join(sorted(missing)))
        if not os.path.exists(os.path.join(self.args.data, "Quandrelix.ini")):
            self.note(number, "no settings file")
        log_line(self.log, {"session": number, "end": time.time(), "code": code, "actions_s": time.time() - started})

    def replay_plan(self):
        sessions = {}
        order = []
        drop = set()
        for part in (self.args.drop or "").split(","):
            if not part:
                continue
            s, _, rng_text = part.partition(":")
            lo, _, hi = rng_text.partition("-")
            for i in range(int(lo), int(hi or lo) + 1):
                drop.add((int(s), i))
        with open(self.args.replay) as f:
            for line in f:
                r = json.loads(line)
                if "session" not in r:
                    continue
                if "action" not in r:
                    if "seed" in r and r["session"] not in sessions:
                        sessions[r["session"]] = (r["seed"], [])
                        order.append(r["session"])
                    continue
                if (r["session"], r["i"]) in drop:
                    continue
                if self.args.only_session is not None and r["session"] != self.args.only_session:
                    continue
                sessions[r["session"]][1].append(r["action"])
        if self.args.only_session is not None:
            order = [self.args.only_session]
        return [(n, sessions[n][0], sessions[n][1]) for n in order]

    def main(self):
        os.makedirs(self.args.work, exist_ok=True)
        os.makedirs(self.args.data, exist_ok=True)
        screen = Screen(self.args.display, self.args.work)
        self.run_started = time.time()
        try:
            if self.args.replay:
                self.log.close()
                self.log = open(os.path.join(self.args.work, "replay.log"), "w")
                for number, seed, actions in self.replay_plan():
                    self.session(screen, number, seed, actions)
            else:
                number = 0
                while True:
                    if self.args.minutes and time.time() - self.run_started > self.args.minutes * 60:
                        break
                    if not self.args.minutes and number >= self.args.sessions:
                        break
                    self.session(screen, number, self.args.seed * 1000 + number, None)
                    number += 1
        finally:
            screen.close()
        summary = {"summary": True, "seed": self.args.seed, "replay": self.args.replay, "minutes": round((time.time() - self.run_started) / 60, 1),
                   "findings": [f["finding"] for f in self.findings]}
        log_line(self.log, summary)
        print(json.dumps(summary))
        return 1 if self.findings else 0


def parse():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--program", default=os.path.join(root, "build-asan-app", "bin", "quandrelix"))
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--sessions", type=int, default=3, help="sessions when --minutes is not given")
    p.add_argument("--actions", type=int, default=300, help="actions per session")
    p.add_argument("--minutes", type=float, default=0, help="run for this long (whole sessions)")
    p.add_argument("--pause", type=float, default=0.05, help="seconds between actions")
    p.add_argument("--check-every", type=int, default=50, help="liveness check every N actions")
    p.add_argument("--display", default=":79")
    p.add_argument("--work", default=None, help="folder for logs, stderr and stacks (a new one if not given)")
    p.add_argument("--data", default=None, help="the program's data folder (kept across sessions)")
    p.add_argument("--log", default=None)
    p.add_argument("--replay", default=None, help="a log to replay")
    p.add_argument("--only-session", type=int, default=None, help="replay only this session")
    p.add_argument("--drop", default=None, help="actions left out of a replay: SESSION:I[-J],...")
    args = p.parse_args()
    if args.work is None:
        args.work = tempfile.mkdtemp(prefix="qx-monkey-")
    if args.data is None:
        args.data = os.path.join(args.work, "data")
    if args.log is None:
        args.log = os.path.join(args.work, "actions.log")
    os.makedirs(args.work, exist_ok=True)
    for tool in ("Xvfb", "openbox", "xdotool", "xclip", "gdb"):
        if not shutil.which(tool):
            p.error("%s is not installed" % tool)
    print("work folder: %s" % args.work, file=sys.stderr)
    return args


if __name__ == "__main__":
    if len(sys.argv) > 2 and sys.argv[1] == "--read-back":
        rest = sys.argv[3:]
        cut = rest.index("--")
        read_back(sys.argv[2], rest[:cut], rest[cut + 1:])
        sys.exit(0)
    sys.exit(Run(parse()).main())
