#!/usr/bin/env python3
"""Runs Qt's moc through a cache shared by every clone of the project on the machine.

moc reads every header a file includes, Qt's and the standard library's too, to expand their macros: about a
second of processor for each of the 260 files with Q_OBJECT, and a clean clone runs it for all of them. Its
output depends only on its options and the bytes of the files it read, which its dependency file lists, so
the cache keeps, under the options and the file moc was given, each output with the files it read and their
checksums, and serves it only while every one of them still has that checksum (as ccache serves an object).
Paths under the clone are kept relative to its top, so one clone is served what another made. As with
ccache's direct mode, a header added where an include would now find it before the file moc read is not
seen; a clean build folder never runs into that, and `VELMOR_MOC_CACHE=off` runs moc alone.

Called as: moc_cache.py REAL_MOC CLONE_TOP moc-arguments...
Anything it does not recognise (no -o, no single input, no dependency file, an @option file) runs moc itself,
uncached.
"""

import hashlib
import json
import os
import random
import re
import subprocess
import sys
import tempfile
import time

TOP_MARK = "@TOP@"
VARIANTS_KEPT = 4
UNUSED_DAYS = 14
VALUE_OPTIONS = {"-o", "--include", "-I", "-F", "-D", "-U", "-M", "-p", "-f", "-b", "--compiler-flavor",
                 "--dep-file-path", "--dep-file-rule-name"}


def run_moc(real_moc, args):
    return subprocess.run([real_moc] + args).returncode


def parse(args):
    """The output and moc's dependency file; None for a call this cache cannot check: without a dependency
    file nothing tells which files a kept output depends on."""
    output = dep_path = None
    inputs = []
    wants_deps = False
    index = 0
    while index < len(args):
        arg = args[index]
        if arg.startswith("@"):
            return None
        if arg in VALUE_OPTIONS:
            if index + 1 >= len(args):
                return None
            value = args[index + 1]
            if arg == "-o":
                output = value
            elif arg == "--dep-file-path":
                dep_path = value
            index += 2
            continue
        if arg == "--output-dep-file":
            wants_deps = True
        elif not arg.startswith("-"):
            inputs.append(arg)
        index += 1
    if output is None or len(inputs) != 1 or not wants_deps:
        return None
    return output, dep_path or output + ".d"


# Files are handled as bytes, held in Latin-1 strings so that any byte comes back as it was.
def text_of(path):
    with open(path, "rb") as file:
        return file.read().decode("latin-1")


def write_atomically(path, text):
    folder = os.path.dirname(path) or "."
    os.makedirs(folder, exist_ok=True)
    handle, temporary = tempfile.mkstemp(dir=folder, prefix=".tmp-")
    with os.fdopen(handle, "wb") as file:
        file.write(text.encode("latin-1"))
    os.replace(temporary, path)


class Paths:
    """The clone's top written as a mark and back: a path under it, or the top itself (an -I option)."""

    def __init__(self, top):
        self.top = os.fsencode(top.rstrip("/")).decode("latin-1")
        self.pattern = re.compile(re.escape(self.top) + r"(?=/|\s|$)")

    def relative(self, text):
        return self.pattern.sub(TOP_MARK, text)

    def here(self, text):
        return text.replace(TOP_MARK, self.top)


def checksum(path, memo):
    if path not in memo:
        try:
            with open(path, "rb") as file:
                memo[path] = hashlib.sha256(file.read()).hexdigest()
        except OSError:
            memo[path] = None
    return memo[path]


def files_read(dep_text):
    """The files a make-style dependency file names after its rule."""
    body = dep_text.replace("\\\n", " ")
    _, _, after = body.partition(": ")
    paths = []
    token = ""
    index = 0
    while index < len(after):
        char = after[index]
        if char == "\\" and index + 1 < len(after) and after[index + 1] == " ":
            token += " "
            index += 2
            continue
        if char.isspace():
            if token:
                paths.append(token)
            token = ""
        else:
            token += char
        index += 1
    if token:
        paths.append(token)
    return paths


def entry_key(real_moc, args, paths):
    stat = os.stat(real_moc)
    digest = hashlib.sha256()
    for part in [real_moc, str(stat.st_size), str(stat.st_mtime_ns)]:
        digest.update(os.fsencode(part) + b"\0")
    for arg in args:
        digest.update(paths.relative(os.fsencode(arg).decode("latin-1")).encode("latin-1") + b"\0")
    return digest.hexdigest()


def serve(folder, paths, output, dep_path):
    """Writes a kept output whose every file read is unchanged; false when there is none."""
    try:
        names = sorted(os.listdir(folder), reverse=True)
    except OSError:
        return False
    memo = {}
    for name in names:
        if not name.endswith(".json"):
            continue
        try:
            with open(os.path.join(folder, name), encoding="utf-8") as file:
                kept = json.load(file)
        except (OSError, ValueError):
            continue
        if any(checksum(os.fsdecode(paths.here(path).encode("latin-1")), memo) != sum_ for path, sum_ in kept["read"]):
            continue
        write_atomically(output, paths.here(kept["output"]))
        if dep_path is not None:
            write_atomically(dep_path, paths.here(kept["deps"]))
        os.utime(os.path.join(folder, name))
        return True
    return False


def keep(folder, paths, output, dep_path):
    made = text_of(output)
    deps = text_of(dep_path)
    read = []
    memo = {}
    for path in files_read(deps):
        sum_ = checksum(os.fsdecode(path.encode("latin-1")), memo)
        if sum_ is None:
            return
        read.append([paths.relative(path), sum_])
    record = {"read": read, "output": paths.relative(made), "deps": paths.relative(deps)}
    name = "%d-%s.json" % (time.time_ns(), hashlib.sha256(json.dumps(read).encode()).hexdigest()[:16])
    write_atomically(os.path.join(folder, name), json.dumps(record))
    for old in sorted(n for n in os.listdir(folder) if n.endswith(".json"))[:-VARIANTS_KEPT]:
        try:
            os.remove(os.path.join(folder, old))
        except OSError:
            pass


def forget_unused(root):
    """Now and then, the entries no build has used for a while go."""
    if random.random() > 0.01:
        return
    limit = time.time() - UNUSED_DAYS * 86400
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            try:
                if os.stat(path).st_mtime < limit:
                    os.remove(path)
            except OSError:
                pass


def main():
    real_moc, top, args = sys.argv[1], sys.argv[2], sys.argv[3:]
    call = parse(args)
    cache = os.environ.get("VELMOR_MOC_CACHE") or os.path.join(
        os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "velmor-moc")
    if call is None or os.environ.get("VELMOR_MOC_CACHE") == "off":
        return run_moc(real_moc, args)
    output, dep_path = call
    paths = Paths(top)
    try:
        key = entry_key(real_moc, args, paths)
        folder = os.path.join(cache, key[:2], key)
        if serve(folder, paths, output, dep_path):
            return 0
    except Exception:  # a damaged cache never stops a build: moc runs
        folder = None
    result = subprocess.run([real_moc] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    sys.stdout.buffer.write(result.stdout)
    sys.stderr.buffer.write(result.stderr)
    # An output with warnings is not kept, so that every build shows them.
    if folder and result.returncode == 0 and not result.stderr and not result.stdout:
        try:
            keep(folder, paths, output, dep_path)
            forget_unused(cache)
        except Exception:
            pass
    return result.returncode


if __name__ == "__main__":
    sys.exit(main())
