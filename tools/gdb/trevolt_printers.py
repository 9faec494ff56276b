# gdb pretty printers for trevolt::List<T> and trevolt::Trevolt<T>.
#
#   (gdb) source <trevolt>/tools/gdb/trevolt_printers.py
#   (gdb) print z
#   $1 = trevolt::Trevolt of length 5, focus at 2 = {_before = {1, 2}, _current = 3,
#     _after = {4, 5}}
#
# A program that includes <Data/List/Trevolt/ext/GdbPrinters.hpp> in one of its files carries this
# script in its .debug_gdb_scripts section, and gdb loads it by itself (where gdb's auto-load
# safe-path allows the program's directory). Sourcing the file registers the printers for every
# program; from Python, call
# register_printers(objfile) to register them for one object file only. The elements are printed
# by whatever printers their own types have; `set print elements N` limits how many are shown.
# The List printer reads List's private members buffer_, first_ and size_: the elements are
# buffer_[first_] .. buffer_[first_ + size_ - 1]. The Trevolt printer reads the value's focus_ and
# its buffer's buf_, lo_, gap_, gapEnd_ and hi_: the sequence is the slots [lo_, gap_) followed by
# [gapEnd_, hi_), and the focused element is the one of index focus_.

import gdb
import gdb.printing


class ListPrinter:
    """trevolt::List<T>: its length, then its elements in order."""

    def __init__(self, val):
        self.val = val
        self.size = int(val["size_"])

    def to_string(self):
        return "trevolt::List of length %d" % self.size

    def display_hint(self):
        return "array"

    def children(self):
        # A generator, so gdb reads only the elements it is going to show.
        start = self.val["buffer_"] + int(self.val["first_"])
        for i in range(self.size):
            yield "[%d]" % i, (start + i).dereference()


def _element_limit():
    try:
        limit = gdb.parameter("print elements")
    except gdb.error:
        return None
    return None if limit in (None, 0) else int(limit)


class TrevoltPrinter:
    """trevolt::Trevolt<T>: its length and focus position, then its three fields."""

    def __init__(self, val):
        self.val = val
        items = val["items_"]
        self.buf = items["buf_"]
        self.lo = int(items["lo_"])
        self.gap = int(items["gap_"])
        self.gap_end = int(items["gapEnd_"])
        self.size = (self.gap - self.lo) + (int(items["hi_"]) - self.gap_end)
        self.focus = int(val["focus_"])

    def element(self, i):
        run_a = self.gap - self.lo
        slot = self.lo + i if i < run_a else self.gap_end + (i - run_a)
        return (self.buf + slot).dereference()

    def side(self, first, last):
        # Each element through its own printer; the `print elements` limit applies to each side.
        limit = _element_limit()
        shown = last - first if limit is None else min(last - first, limit)
        texts = [str(self.element(i)) for i in range(first, first + shown)]
        more = "..." if shown < last - first else ""
        return "{" + ", ".join(texts) + more + "}"

    def to_string(self):
        return "trevolt::Trevolt of length %d, focus at %d = {_before = %s, _current = %s, " \
               "_after = %s}" % (self.size, self.focus, self.side(0, self.focus),
                                 self.element(self.focus), self.side(self.focus + 1, self.size))


class ListViewPrinter:
    """trevolt::ListView<T>: its length, then its elements in order (over its two runs)."""

    def __init__(self, val):
        self.val = val
        self.size = int(val["size_"])
        self.split = int(val["split_"])

    def to_string(self):
        return "trevolt::ListView of length %d" % self.size

    def display_hint(self):
        return "array"

    def children(self):
        for i in range(self.size):
            if i < self.split:
                yield "[%d]" % i, (self.val["first_"] + i).dereference()
            else:
                yield "[%d]" % i, (self.val["second_"] + (i - self.split)).dereference()




def build_pretty_printer():
    printer = gdb.printing.RegexpCollectionPrettyPrinter("trevolt")
    printer.add_printer("List", "^trevolt::(v[0-9]+::)?List<.*>$", ListPrinter)
    printer.add_printer("Trevolt", "^trevolt::(v[0-9]+::)?Trevolt<.*>$", TrevoltPrinter)
    printer.add_printer("ListView", "^trevolt::(v[0-9]+::)?ListView<.*>$", ListViewPrinter)
    return printer


def register_printers(objfile=None):
    """Registers the printers for objfile, or for every program when objfile is None."""
    gdb.printing.register_pretty_printer(objfile, build_pretty_printer(), replace=True)


if __name__ == "__main__":
    # Loaded from a program's .debug_gdb_scripts section (Data/List/Trevolt/ext/GdbPrinters.hpp),
    # the printers serve that program; sourced by hand, every program.
    register_printers(gdb.current_objfile())
