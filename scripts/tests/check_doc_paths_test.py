#!/usr/bin/env python3
"""What the path check (scripts/check-doc-paths) reads as a path of the tree, line by line: a path given with its
line (`sales/procedures.cpp:12`), as editors and compilers print it, is the path, found or named as missing."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check-doc-paths")

# (a line of a document, the path the check names as missing or None when the line holds only paths of the tree)
CASES = [
    ("see `sales/procedures.cpp:12`", None),
    ("see sales/procedures.cpp:12:5, then", None),
    ("the browse, `boleta_browse.cpp:40`", None),
    ("a folder, `scripts/`", None),
    ("see `sales/no_such_file.cpp:12`", "sales/no_such_file.cpp"),
    ("see `no_such_name.cpp:7`", "no_such_name.cpp"),
    ("see `sales/no_such_file.cpp`", "sales/no_such_file.cpp"),
]


class CheckDocPathsTest(unittest.TestCase):
    def test_each_line_is_read_as_its_paths(self):
        for line, missing in CASES:
            with self.subTest(line=line), tempfile.NamedTemporaryFile("w", suffix=".md", encoding="utf-8") as doc:
                doc.write(line + "\n")
                doc.flush()
                run = subprocess.run([sys.executable, CHECK, doc.name], capture_output=True, text=True)
                if missing is None:
                    self.assertEqual(run.returncode, 0, run.stdout)
                else:
                    self.assertNotEqual(run.returncode, 0, run.stdout)
                    self.assertIn(f"names {missing}, which", run.stdout)


if __name__ == "__main__":
    unittest.main()
