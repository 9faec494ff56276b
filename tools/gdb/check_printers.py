# Run by the gdb_printers test:  gdb -batch -nx -ex "source trevolt_printers.py"
#                                    -x check_printers.py printers_demo
# Stops in the demo program, prints each value and compares gdb's text with the expected one.
# Prints "SKIPPED:" (the test's skip pattern) where gdb cannot run a program, as in some
# containers that forbid ptrace.

import gdb

EXPECTED = [
    ("z", "trevolt::Trevolt of length 5, focus at 2 = {_before = {1, 2}, _current = 3, "
          "_after = {4, 5}}"),
    ("single", "trevolt::Trevolt of length 1, focus at 0 = {_before = {}, _current = 7, "
               "_after = {}}"),
    # An edit in the middle leaves a gap in the buffer; the printer reads across it.
    ("edited", "trevolt::Trevolt of length 6, focus at 1 = {_before = {1}, _current = 2, "
               "_after = {3, 9, 4, 5}}"),
    ("view", "trevolt::ListView of length 4 = {3, 9, 4, 5}"),
    ("empty", "trevolt::List of length 0"),
    ("shifted", "trevolt::List of length 4 = {4, 5, 20, 30}"),
    ("nested", "trevolt::Trevolt of length 2, focus at 0 = {_before = {}, _current = "
               "trevolt::Trevolt of length 1, focus at 0 = {_before = {}, _current = 7, "
               "_after = {}}, _after = {trevolt::Trevolt of length 5, focus at 2 = {_before = "
               "{1, 2}, _current = 3, _after = {4, 5}}}}"),
]


def printed(expression):
    text = gdb.execute("print " + expression, to_string=True).strip()
    return text.split(" = ", 1)[1] if text.startswith("$") else text


def main():
    gdb.execute("set confirm off")
    gdb.execute("set startup-with-shell off")
    gdb.execute("set disable-randomization off")
    gdb.execute("set print pretty off")
    gdb.execute("set width unlimited")
    gdb.execute("break inspect")
    try:
        gdb.execute("run")
    except gdb.error as error:
        print("SKIPPED: gdb cannot run the program here: %s" % error)
        return 0
    gdb.execute("up")

    failures = 0
    checks = list(EXPECTED)
    for expression, want in checks:
        got = printed(expression)
        if got != want:
            failures += 1
            print("FAILED: print %s\n  got:  %s\n  want: %s" % (expression, got, want))

    # The element limit is honoured, and the printer does not read what it does not show.
    gdb.execute("set print elements 3")
    got = printed("many")
    want = "trevolt::List of length 1000 = {0, 1, 2...}"
    if got != want:
        failures += 1
        print("FAILED: print many (elements 3)\n  got:  %s\n  want: %s" % (got, want))

    print("checked %d printed values, %d failed" % (len(checks) + 1, failures))
    return 1 if failures else 0


try:
    status = main()
except Exception as error:  # any Python error is a failed test, not a gdb message
    print("FAILED: %s: %s" % (type(error).__name__, error))
    status = 1
if gdb.selected_inferior().pid:
    gdb.execute("kill")
gdb.execute("quit %d" % status)
