#!/usr/bin/env python3
"""The two caches a build goes through: moc's, shared by every clone, and the checksum beside each precompiled
header, which ccache trusts instead of the header. Either one wrong serves a unit something stale, so each is
tried where it could go wrong: a header read through an include that changed, another clone, a failed compile.

Run as: build_caches_test.py REAL_MOC
"""

import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
MOC_CACHE = os.path.join(HERE, "..", "moc_cache.py")
PCH_CHECKSUM = os.path.join(HERE, "..", "pch_checksum.sh")
REAL_MOC = sys.argv[1] if len(sys.argv) > 1 else "/usr/lib/qt6/libexec/moc"

WINDOW = """#pragma once
#include <QObject>
#include "names.h"
class Ventana : public QObject {
    Q_OBJECT
    Q_CLASSINFO("titulo", TITULO)
public:
    void nada() { }
};
"""


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as file:
        file.write(text)


def read(path):
    with open(path, "rb") as file:
        return file.read()


class Clone:
    """A clone's top folder holding a header with Q_OBJECT that takes a macro from another header."""

    def __init__(self, parent, name, title="AÑO DE GESTIÓN"):
        self.top = os.path.join(parent, name)
        write(os.path.join(self.top, "windows", "names.h"), '#define TITULO "%s"\n' % title)
        write(os.path.join(self.top, "windows", "ventana.h"), WINDOW)
        self.output = os.path.join(self.top, "build", "autogen", "moc_ventana.cpp")
        os.makedirs(os.path.dirname(self.output))

    def moc(self, cache, through_cache=True):
        qt = "/usr/include/x86_64-linux-gnu/qt6"
        args = ["-I" + self.top, "-I" + qt, "-I" + qt + "/QtCore", "--output-dep-file", "-o", self.output,
                os.path.join(self.top, "windows", "ventana.h")]
        command = ([sys.executable, MOC_CACHE, REAL_MOC, self.top] if through_cache else [REAL_MOC]) + args
        env = dict(os.environ, VELMOR_MOC_CACHE=cache)
        subprocess.run(command, check=True, env=env)
        return read(self.output), read(self.output + ".d")


@unittest.skipUnless(os.access(REAL_MOC, os.X_OK), "Qt's moc is not installed")
class MocCacheTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.cache = os.path.join(self.folder, "cache")

    def tearDown(self):
        shutil.rmtree(self.folder)

    def kept_outputs(self):
        return sum(len([n for n in names if n.endswith(".json")]) for _, _, names in os.walk(self.cache))

    def test_a_second_run_is_served_what_moc_itself_writes(self):
        clone = Clone(self.folder, "uno")
        first = clone.moc(self.cache)
        os.remove(clone.output)
        served = clone.moc(self.cache)
        self.assertEqual(served, first)
        self.assertEqual(served, clone.moc(self.cache, through_cache=False))
        self.assertEqual(self.kept_outputs(), 1)

    def test_a_changed_header_that_the_file_includes_is_never_served_the_old_output(self):
        clone = Clone(self.folder, "uno")
        before, _ = clone.moc(self.cache)
        write(os.path.join(clone.top, "windows", "names.h"), '#define TITULO "OTRO TÍTULO"\n')
        after, _ = clone.moc(self.cache)
        self.assertNotEqual(after, before)
        self.assertIn("OTRO T".encode(), after)
        self.assertEqual(after, clone.moc(self.cache, through_cache=False)[0])

    def test_another_clone_is_served_with_its_own_paths(self):
        Clone(self.folder, "uno").moc(self.cache)
        other = Clone(self.folder, "otro")
        served, deps = other.moc(self.cache)
        self.assertEqual(self.kept_outputs(), 1)  # served, not made again
        self.assertEqual((served, deps), other.moc(self.cache, through_cache=False))
        self.assertIn(other.top.encode(), deps)
        self.assertNotIn(os.path.join(self.folder, "uno").encode() + b"/", deps)

    def test_a_damaged_cache_runs_moc(self):
        clone = Clone(self.folder, "uno")
        clone.moc(self.cache)
        for folder, _, names in os.walk(self.cache):
            for name in names:
                write(os.path.join(folder, name), "{no es json")
        self.assertEqual(clone.moc(self.cache), clone.moc(self.cache, through_cache=False))

    def test_a_call_it_does_not_know_runs_moc_alone(self):
        result = subprocess.run([sys.executable, MOC_CACHE, REAL_MOC, self.folder, "-v"], capture_output=True,
                                env=dict(os.environ, VELMOR_MOC_CACHE=self.cache))
        self.assertEqual(result.returncode, 0)
        self.assertIn(b"moc", result.stdout + result.stderr)
        self.assertFalse(os.path.exists(self.cache))


class PchChecksumTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.header = os.path.join(self.folder, "cmake_pch.hxx.gch")

    def tearDown(self):
        shutil.rmtree(self.folder)

    def launch(self, script, output=None):
        """Runs a stand-in for the compiler through the launcher: `script` gets the output as $2."""
        command = [PCH_CHECKSUM, "sh", "-c", script, "sh", "-o", output or self.header]
        return subprocess.run(command).returncode

    def compile(self, made, succeeds=True):
        # Writes the header it is given, then succeeds or fails.
        return self.launch('printf %%s "%s" > "$2"; %s' % (made, "true" if succeeds else "false"))

    def test_the_checksum_is_of_the_header_just_made(self):
        for made in ["primera cabecera", "segunda cabecera"]:
            self.assertEqual(self.compile(made), 0)
            with open(self.header + ".sum", encoding="ascii") as file:
                self.assertEqual(file.read().strip(), hashlib.sha256(made.encode()).hexdigest())

    def test_a_header_made_again_is_made_without_the_old_one_beside_it(self):
        self.compile("primera cabecera")
        # This stand-in refuses to run where an old header would be taken for one the compile uses.
        self.assertEqual(self.launch('[ -e "$2" ] && exit 3; printf segunda > "$2"'), 0)
        self.assertEqual(read(self.header), b"segunda")

    def test_a_failed_compile_leaves_no_checksum_to_vouch_for_its_header(self):
        self.compile("primera cabecera")
        self.assertNotEqual(self.compile("a medias", succeeds=False), 0)
        self.assertFalse(os.path.exists(self.header + ".sum"))

    def test_other_compiles_are_run_as_they_are(self):
        target = os.path.join(self.folder, "unit.o")
        self.assertEqual(self.launch('echo hecho > "$2"', target), 0)
        self.assertEqual(read(target), b"hecho\n")
        self.assertFalse(os.path.exists(target + ".sum"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
