# gdb pretty printers for trevolt::List<T> and trevolt::Trevolt<T>.
#
#   (gdb) source <trevolt>/tools/gdb/trevolt_printers.py
#   (gdb) print z
#   $1 = trevolt::Trevolt of length 5, focus at 2 = {_before = trevolt::List of length 2 = {1, 2},
#     _current = 3, _after = trevolt::List of length 2 = {4, 5}}
#
# Sourcing the file registers the printers for every program; from Python, call
# register_printers(objfile) to register them for one object file only. The elements are printed
# by whatever printers their own types have; `set print elements N` limits how many are shown.
# The List printer reads List's private members buffer_, first_ and size_: the elements are
# buffer_[first_] .. buffer_[first_ + size_ - 1].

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


class TrevoltPrinter:
    """trevolt::Trevolt<T>: its length and focus position, then its three fields."""

    def __init__(self, val):
        self.val = val

    def to_string(self):
        before = int(self.val["_before"]["size_"])
        after = int(self.val["_after"]["size_"])
        return "trevolt::Trevolt of length %d, focus at %d" % (before + 1 + after, before)

    def children(self):
        for field in ("_before", "_current", "_after"):
            yield field, self.val[field]


def build_pretty_printer():
    printer = gdb.printing.RegexpCollectionPrettyPrinter("trevolt")
    printer.add_printer("List", "^trevolt::List<.*>$", ListPrinter)
    printer.add_printer("Trevolt", "^trevolt::Trevolt<.*>$", TrevoltPrinter)
    return printer


def register_printers(objfile=None):
    """Registers the printers for objfile, or for every program when objfile is None."""
    gdb.printing.register_pretty_printer(objfile, build_pretty_printer(), replace=True)


if __name__ == "__main__":
    register_printers(None)
