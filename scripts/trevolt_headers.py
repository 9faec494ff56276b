"""What the packaging scripts read from the library's headers: which headers the umbrella takes in,
in dependency order, and the operation objects they declare with their doc comments.

Used by scripts/amalgamate, scripts/docs (through scripts/doxygen-filter), scripts/compile-cost
and the module tests under tests/consumers/module. Standard library only.
"""

import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
INCLUDE = ROOT / "include"
UMBRELLA = "Data/List/Trevolt.hpp"

INCLUDE_RE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
OPEN_RE = re.compile(r"^\s*#\s*if(n?def)?\b")
CLOSE_RE = re.compile(r"^\s*#\s*endif\b")
# `inline constexpr name_fn name{};`, the declaration every operation object has (the type may be
# qualified, e.g. detail::fmap_fn).
OPERATION_RE = re.compile(
    r"^\s*inline\s+constexpr\s+([A-Za-z_][A-Za-z_0-9:<>]*)\s+([A-Za-z_][A-Za-z_0-9]*)\s*\{\s*\}\s*;")
# `namespace a {`, `inline namespace a {`, `namespace a::inline b::c {`; group 1 says whether the
# namespace is inline as a whole, group 2 is its (nested) name.
_NESTED_NAME = r"(?:inline\s+)?[A-Za-z_]\w*(?:\s*::\s*(?:inline\s+)?[A-Za-z_]\w*)*"
NAMESPACE_OPEN_RE = re.compile(rf"^\s*(inline\s+)?namespace\s+({_NESTED_NAME})\s*\{{")
NAMESPACE_CLOSE_RE = re.compile(rf"^\s*\}}\s*//\s*namespace\s+({_NESTED_NAME})")


def namespace_parts(name: str):
    """The components of a nested namespace name, without `inline`: a::inline b -> [a, b]."""
    return [re.sub(r"^inline\s+", "", p.strip()) for p in name.split("::")]


class HeaderError(Exception):
    pass


def header_name(path: pathlib.Path) -> str:
    return path.relative_to(INCLUDE).as_posix()


def is_integration(name: str) -> bool:
    return "/ext/" in f"/{name}"


def library_include(line: str, including: pathlib.Path):
    """(target path, quoted) when the line includes one of the library's headers, else None."""
    m = INCLUDE_RE.match(line)
    if not m:
        return None
    target, quoted = m.group(2), m.group(1) == '"'
    if quoted:
        local = (including.parent / target).resolve()
        if local.is_file() and INCLUDE in local.parents:
            return local
    if target.startswith("Data/List/"):
        path = (INCLUDE / target).resolve()
        if not path.is_file():
            raise HeaderError(f"{header_name(including)}: no header {target} under include/")
        return path
    return None


def reachable_headers(start: str = UMBRELLA):
    """The library headers that `start` takes in, itself last: a depth-first walk in the order of
    the #include lines, each header after every library header it includes."""
    order, seen = [], set()

    def visit(path: pathlib.Path):
        if path in seen:
            return
        seen.add(path)
        for line in path.read_text(encoding="utf-8").splitlines():
            lib = library_include(line, path)
            if lib is not None:
                visit(lib)
        order.append(path)

    visit((INCLUDE / start).resolve())
    return order


class Operation:
    """An operation object: `inline constexpr <type> <name>{};` outside namespace detail."""

    def __init__(self, name, type_name, header, line, doc, struct_lines):
        self.name = name
        self.type_name = type_name
        self.header = header  # e.g. Data/List/Trevolt/Navigation.hpp
        self.line = line  # 1-based line of the object's declaration
        self.doc = doc  # the /// comment of its type (or of the object), without the slashes
        self.struct_lines = struct_lines  # (first, last) lines of `struct <type> {...};`, or None


def _doc_above(lines, index):
    """The /// lines right above lines[index], without their slashes."""
    doc = []
    i = index - 1
    while i >= 0 and lines[i].lstrip().startswith("///"):
        doc.append(re.sub(r"^\s*/// ?", "", lines[i]))
        i -= 1
    return list(reversed(doc)), i + 1


def struct_extent(lines, type_name, before):
    """(first, last) 0-based lines of `struct type_name {` ... `};` above line `before`, where the
    struct's own line starts at column 0 as the headers are formatted; None when not found."""
    short = type_name.split("::")[-1]
    head = re.compile(rf"^(struct|class)\s+{re.escape(short)}\b(?!\s*;)")
    for i in range(before - 1, -1, -1):
        if head.match(lines[i]):
            start = i
            # A template head and requires-clause above the struct belong to it.
            while start > 0 and re.match(r"^(template\s*<|requires\b)", lines[start - 1]):
                start -= 1
            depth = 0
            for j in range(i, before):
                depth += lines[j].count("{") - lines[j].count("}")
                if depth == 0 and lines[j].rstrip().endswith("};"):
                    return start, j
            return None
    return None


def operations(paths):
    """Every operation object the headers declare, in header order, then line order."""
    found = []
    for path in paths:
        name = header_name(path)
        lines = path.read_text(encoding="utf-8").splitlines()
        stack = []
        for i, line in enumerate(lines):
            m = NAMESPACE_OPEN_RE.match(line)
            if m and not line.rstrip().endswith("}"):
                stack.extend(namespace_parts(m.group(2)))
                stack.append(None)  # where this opening ends, for its closing brace
                continue
            m = NAMESPACE_CLOSE_RE.match(line)
            if m:
                if stack:
                    stack.pop()
                while stack and stack[-1] is not None:
                    stack.pop()
                continue
            m = OPERATION_RE.match(line)
            if not m or "detail" in stack:
                continue
            type_name, obj = m.group(1), m.group(2)
            extent = None
            doc, _ = _doc_above(lines, i)
            if type_name.endswith("_fn") and "::" not in type_name:
                extent = struct_extent(lines, type_name, i)
                if not doc and extent is not None:
                    doc, _ = _doc_above(lines, extent[0])
            found.append(Operation(obj, type_name, name, i + 1, doc, extent))
    return found


def umbrella_operations():
    return operations(reachable_headers())
