#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Start-up time of the real program: exec to the main window's first painted frame.

Runs the built binary under its own Xvfb display (with openbox when it is installed, as on a
desktop) and reads the program's "painted" line (TESSARON_STARTUP_MARK=quit: the line comes
once the board's first frame is out, then the window closes itself the ordinary way).

  first start: fresh XDG config, data, cache and runtime folders every run (the runtime folder
               on /dev/shm, a memory file system like a session's /run/user/UID)
  warm start:  the folders a previous run has left behind

Prints the median, the spread and the peak RSS of each; nothing is asserted.

  bench/startup.py [--binary build/src/app/tessaron] [--runs 15]

Several --binary options are run interleaved, for a side-by-side comparison.
"""
import argparse
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def start_display(tmp):
    for n in range(90, 200):
        if os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock"):
            continue
        xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                break
            if xvfb.poll() is not None:
                break
            time.sleep(0.02)
        if xvfb.poll() is None:
            return xvfb, f":{n}"
    sys.exit("no free display for Xvfb")


def one_run(binary, env, timeout=20.0):
    t0 = time.perf_counter()
    proc = subprocess.Popen([binary], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True)
    painted = None
    for line in proc.stderr:
        if line.startswith("tessaron: painted"):
            painted = time.perf_counter() - t0
            break
    try:
        proc.stderr.read()
    except Exception:
        pass
    # wait4 gives this child's own peak RSS.
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    if painted is None:
        sys.exit(f"{binary} never reported a painted window (exit {proc.returncode})")
    return painted * 1000.0, usage.ru_maxrss / 1024.0


def memory_root():
    """A folder on a memory file system, as a desktop session's runtime folder is (/run/user/UID):
    a lock or a socket there costs no disk write. None when the machine has no /dev/shm."""
    try:
        with open("/proc/mounts") as mounts:
            if any(line.split()[1] == "/dev/shm" and line.split()[2] == "tmpfs" for line in mounts):
                return tempfile.mkdtemp(prefix="tessaron-startup-", dir="/dev/shm")
    except OSError:
        pass
    return None


def folders(root, runtime_root=None):
    env = {}
    for key, name in (("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                      ("XDG_CACHE_HOME", "cache"), ("XDG_RUNTIME_DIR", "runtime")):
        path = os.path.join(root, name)
        if key == "XDG_RUNTIME_DIR" and runtime_root:
            path = os.path.join(runtime_root, os.path.basename(root))
        os.makedirs(path, mode=0o700, exist_ok=True)
        env[key] = path
    return env


def summary(label, samples):
    ms = sorted(s[0] for s in samples)
    rss = max(s[1] for s in samples)
    print(f"{label:12s} median {statistics.median(ms):6.1f} ms   min {ms[0]:6.1f}   max {ms[-1]:6.1f}"
          f"   ({len(ms)} runs, peak RSS {rss:.1f} MB)")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", action="append")
    ap.add_argument("--runs", type=int, default=15)
    args = ap.parse_args()
    binaries = [os.path.abspath(b) for b in (args.binary or [os.path.join(here, "..", "build", "src", "app", "tessaron")])]
    for binary in binaries:
        if not os.access(binary, os.X_OK):
            sys.exit(f"no program at {binary}: build it first")

    tmp = tempfile.mkdtemp(prefix="tessaron-startup-")
    shm = memory_root()
    place = lambda name: folders(os.path.join(tmp, name), shm)
    xvfb, display = start_display(tmp)
    wm = None
    try:
        base = {k: v for k, v in os.environ.items()
                if not k.startswith(("QT_", "XDG_", "WAYLAND", "DBUS_SESSION"))}
        base.update(DISPLAY=display, TESSARON_STARTUP_MARK="quit", HOME=tmp, QT_QPA_PLATFORM="xcb")
        if shutil.which("openbox"):
            wm = subprocess.Popen(["openbox"], env=base, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(0.5)

        warm_env, first, warm = [], [], []
        for b, binary in enumerate(binaries):
            one_run(binary, dict(base, **place(f"discard{b}")))  # page cache warm
            warm_env.append(dict(base, **place(f"warm{b}")))
            one_run(binary, warm_env[b])  # leaves its settings and association behind
            first.append([])
            warm.append([])

        for i in range(args.runs):  # interleaved, so a busy moment hits every figure alike
            for b, binary in enumerate(binaries):
                first[b].append(one_run(binary, dict(base, **place(f"first{b}-{i}"))))
                warm[b].append(one_run(binary, warm_env[b]))

        for b, binary in enumerate(binaries):
            print(f"start -> painted main window, {os.path.relpath(binary)} on Xvfb {display}"
                  f"{' with openbox' if wm else ' (no window manager)'}")
            summary("first start", first[b])
            summary("warm start", warm[b])
    finally:
        for p in (wm, xvfb):
            if p and p.poll() is None:
                p.terminate()
                p.wait()
        shutil.rmtree(tmp, ignore_errors=True)
        if shm:
            shutil.rmtree(shm, ignore_errors=True)


if __name__ == "__main__":
    main()
