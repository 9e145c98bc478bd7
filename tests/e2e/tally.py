"""What the scripted tests of scrutext-view share: a tally of their checks,
closed by the line that test runners read, and a run of the viewer."""

import subprocess
import sys


class Tally:
    def __init__(self):
        self.passed = self.failed = 0

    def ok(self, condition, what):
        if condition:
            self.passed += 1
        else:
            self.failed += 1
            print("FAIL: " + what)

    def close(self):
        print(f"{self.passed} passed, {self.failed} failed")
        sys.exit(1 if self.failed else 0)


def run_in(folder, program, *args):
    """program run in folder: (status, standard output, error stream)."""
    p = subprocess.run([program, *args], cwd=folder, capture_output=True)
    return p.returncode, p.stdout.decode(), p.stderr.decode()
