#!/usr/bin/env python3
"""Opening very large files, beside vim: the time from start to the first
screen that shows the file (its first line, and for the editor its size in
the status line) and the peak memory (maximum resident set size) of the
program until it quits. The editor then also saves the file after an edit
that is taken back (the time until the status line no longer shows MOD), so
its peak memory covers a save too; the file must come back byte for byte. Each program runs in its own tmux server on an
80x25 pane; a small wrapper waits for it and reports its rusage.

Usage: bench/large_open_compare.py [pennix binary] [sizes in MiB ...]
       (defaults: build/pennix, 300 1024; vim is skipped when not installed)
"""
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

WRAPPER = r'''
import os, resource, sys
pid = os.fork()
if pid == 0:
    os.execvp(sys.argv[2], sys.argv[2:])
os.waitpid(pid, 0)
with open(sys.argv[1], "w") as out:
    out.write(str(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss))
'''


def make_file(path, mib):
    line_block = "".join("line %d of the large file, with some text to make it longer\n" % i for i in range(20000))
    block = (line_block * ((1 << 20) // len(line_block) + 1))[: 1 << 20]
    block = block[:-1] + "\n"
    data = block.encode()
    with open(path, "wb") as f:
        for _ in range(mib):
            f.write(data)


def digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for chunk in iter(lambda: f.read(1 << 20), b""):
            h.update(chunk)
    return h.hexdigest()


def tmux(sock, *args):
    return subprocess.run(["tmux", "-L", sock] + list(args), capture_output=True, text=True).stdout


def wait_for(sock, test, limit=600):
    start = time.monotonic()
    while time.monotonic() - start < limit:
        if test(tmux(sock, "capture-pane", "-p")):
            return time.monotonic() - start
        time.sleep(0.01)
    return None


def save_unchanged(sock):
    """An edit taken back, then File Save; answers the seconds until saved."""
    tmux(sock, "send-keys", "End")
    tmux(sock, "send-keys", "-l", "x")
    wait_for(sock, lambda screen: "MOD" in screen, 60)
    tmux(sock, "send-keys", "BSpace")
    tmux(sock, "send-keys", "C-s")
    return wait_for(sock, lambda screen: "MOD" not in screen)


def measure(name, command, wanted, quit_keys, workdir, after_first_screen=None):
    sock = "pennix-bench-%d-%s" % (os.getpid(), name)
    rss_file = os.path.join(workdir, name + ".rss")
    wrapper = os.path.join(workdir, "wrapper.py")
    with open(wrapper, "w") as f:
        f.write(WRAPPER)
    shell = "cd %s && TERM=xterm-256color python3 %s %s %s; sleep 1000" % (workdir, wrapper, rss_file, command)
    if os.path.exists(rss_file):
        os.remove(rss_file)
    tmux(sock, "new-session", "-d", "-x", "80", "-y", "25", shell)
    first_screen = wait_for(sock, lambda screen: all(w in screen for w in wanted))
    extra = after_first_screen(sock) if after_first_screen is not None and first_screen is not None else None
    for keys in quit_keys:
        tmux(sock, "send-keys", *keys)
        time.sleep(0.2)
    deadline = time.monotonic() + 120
    while not os.path.exists(rss_file) and time.monotonic() < deadline:
        time.sleep(0.05)
    rss_kib = int(open(rss_file).read()) if os.path.exists(rss_file) else None
    tmux(sock, "kill-server")
    return first_screen, rss_kib, extra


def main():
    binary = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/pennix")
    sizes = [int(s) for s in sys.argv[2:]] or [300, 1024]
    vim = shutil.which("vim")
    workdir = tempfile.mkdtemp(prefix="pennix-large-", dir=os.environ.get("TMPDIR", "/var/tmp"))
    try:
        print("%-8s %-7s %16s %16s %10s %9s %10s" % ("file", "program", "first screen (s)", "peak RSS (MiB)",
                                                     "RSS/size", "save (s)", "byte-exact"))
        for mib in sizes:
            path = os.path.join(workdir, "large%d.txt" % mib)
            make_file(path, mib)
            size = os.path.getsize(path)
            original = digest(path)
            subprocess.run(["cat", path], stdout=subprocess.DEVNULL)  # both start from a warm page cache
            programs = [("pennix", "%s %s" % (binary, path), ["line 0 of the large", "Size: %d" % size],
                         [("M-x",)], save_unchanged)]
            if vim:
                programs.append(("vim", "%s -n -i NONE --not-a-term %s" % (vim, path), ["line 0 of the large"],
                                 [("Escape",), (":qa!", "Enter")], None))
            for name, command, wanted, quit_keys, then in programs:
                seconds, rss, saved = measure(name, command, wanted, quit_keys, workdir, then)
                shown = "%.2f" % seconds if seconds is not None else "timeout"
                rss_mib = rss / 1024 if rss is not None else float("nan")
                save = "%.2f" % saved if saved is not None else "-"
                exact = ("yes" if digest(path) == original else "NO") if then is not None else "-"
                print("%-8s %-7s %16s %16.0f %10.2f %9s %10s" % ("%d MiB" % mib, name, shown, rss_mib, rss_mib / mib,
                                                                save, exact))
                sys.stdout.flush()
            os.remove(path)
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    main()
