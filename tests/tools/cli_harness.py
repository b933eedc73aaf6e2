"""What the command-line test scripts share: the failure they raise, running the quarn binary,
reading a report without the lines that name files or the time, and the case runner.

A script defines its cases as functions `case_NAME(folder)` and ends with
`sys.exit(cli_harness.main(globals(), first_case_argument))`; each case gets a fresh temporary
folder, and the runner closes with the plain "N passed, N failed" line.
"""
import os
import shutil
import subprocess
import sys
import tempfile


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(quarn, args, cwd, stdin=None, timeout=600):
    return subprocess.run([quarn] + args, cwd=cwd, capture_output=True, text=True, input=stdin,
                          timeout=timeout)


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


# The report's header lines that name the input file and its folder, and the time of the run.
VARYING_REPORT_LINES = (b"Path to file locations", b"Name of input data file", b"Date:")


def report_body(path, also=()):
    """The report's lines but those of VARYING_REPORT_LINES (and of `also`)."""
    varying = VARYING_REPORT_LINES + tuple(also)
    return [l for l in read_bytes(path).split(b"\n") if not any(v in l for v in varying)]


def main(namespace, first_case_argument):
    """Runs the cases named on the command line (all when none is), each in a folder of its own."""
    cases = {name[len("case_"):]: f for name, f in namespace.items() if name.startswith("case_")}
    wanted = sys.argv[first_case_argument:] or sorted(cases)
    passed = failed = 0
    for name in wanted:
        folder = tempfile.mkdtemp(prefix="quarn-cli-")
        try:
            cases[name](folder)
            passed += 1
            print(f"ok {name}")
        except (Failure, AssertionError, subprocess.SubprocessError, OSError, ValueError,
                IndexError, KeyError) as e:
            failed += 1
            print(f"FAILED {name}: {type(e).__name__}: {e}")
        finally:
            shutil.rmtree(folder, ignore_errors=True)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0
