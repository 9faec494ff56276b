#!/usr/bin/env python3
"""The C++20 module (modules/trevolt.cppm) as its users see it.

  run.py exports [--clang CLANGXX]
      Every operation object the umbrella's headers declare (`inline constexpr X_fn X{};`) must be
      exported by a `using trevolt::X;` of the module. With a clang, also every other name in
      namespace trevolt that qualified lookup finds (types, concepts, traits, free functions),
      listed by the compiler itself, so that a new public name cannot be forgotten either (the
      operation objects' types, `X_fn`, are left out: users call the objects).
  run.py import --clang CLANGXX --binary-dir DIR
      Precompiles the module, then builds and runs the consumers' program with `import trevolt;`
      in place of the #include, a translation unit that names every operation object through the
      import, and every_family.cpp, which includes nothing and uses every family (also with
      libc++ where clang can use it). Without the compiler it prints a SKIPPED line and exits 77.
  run.py installed --clang CLANGXX --prefix PREFIX --binary-dir DIR
      The same, but for every_operation, with the module interface unit an install put under
      PREFIX, built against the installed headers alone.
"""

import argparse
import pathlib
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True
HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent.parent.parent / "scripts"))
from trevolt_headers import INCLUDE, ROOT, UMBRELLA, umbrella_operations  # noqa: E402

MODULE = ROOT / "modules" / "trevolt.cppm"
# Where `cmake --install` and the .deb put it, under the prefix.
INSTALLED_MODULE = "share/trevolt/modules/trevolt.cppm"
CONSUMER = HERE.parent / "consumer_main.cpp"
SKIP = 77
FLAGS = ["-std=c++20", "-Wall", "-Wextra", "-Werror"]


def exported_names():
    text = MODULE.read_text(encoding="utf-8")
    return set(re.findall(r"^\s*using\s+trevolt::([A-Za-z_][A-Za-z_0-9]*|operator\s*\S+?)\s*;",
                          text, re.M))


def run(cmd, **kw):
    print("+ " + " ".join(str(c) for c in cmd), flush=True)
    return subprocess.run([str(c) for c in cmd], **kw)


def public_names(clang):
    """Names directly in namespace trevolt (inline namespaces included) that qualified lookup
    finds: the compiler lists every declaration, and a probe keeps those a using-declaration can
    name (not template parameters, hidden friends, namespaces or deduction guides)."""
    listing = subprocess.run(
        [clang, "-std=c++20", "-fsyntax-only", "-Xclang", "-ast-list", f"-I{INCLUDE}", "-x", "c++",
         "-"], input=f"#include <{UMBRELLA}>\n", capture_output=True, text=True)
    if listing.returncode != 0:
        raise SystemExit(f"{clang} cannot compile the umbrella header:\n{listing.stderr}")
    listed = listing.stdout
    candidates = set()
    for line in listed.splitlines():
        parts = line.strip().split("::")
        if len(parts) < 2 or parts[0] != "trevolt" or "detail" in parts:
            continue
        name = parts[-1]
        if re.fullmatch(r"[A-Za-z_][A-Za-z_0-9]*", name) and len(name) > 1:
            candidates.add(name)
        elif re.fullmatch(r"operator\s*(==|<=>|<|>|<=|>=|!=|\+|-|<<|>>)", name):
            candidates.add(name.replace(" ", ""))
    ordered = sorted(candidates)
    probe = [f"#include <{UMBRELLA}>", "namespace probe {"]
    probe += [f"using trevolt::{n};" for n in ordered]
    probe += ["} // namespace probe"]
    result = subprocess.run(
        [clang, "-std=c++20", "-fsyntax-only", "-ferror-limit=0", f"-I{INCLUDE}", "-x", "c++", "-"],
        input="\n".join(probe) + "\n", capture_output=True, text=True)
    failed = set()
    for m in re.finditer(r"<stdin>:(\d+):\d+: error:", result.stderr):
        index = int(m.group(1)) - 3  # line 3 holds the first using-declaration
        if 0 <= index < len(ordered):
            failed.add(ordered[index])
    return candidates - failed


def exports(args):
    exported = exported_names()
    ops = umbrella_operations()
    missing = [f"{o.name} ({o.header}:{o.line})" for o in ops if o.name not in exported]
    print(f"{len(ops)} operation objects in the umbrella's headers, {len(exported)} names exported")
    status = 0
    if missing:
        print("modules/trevolt.cppm does not export these operation objects; add a "
              "`using trevolt::NAME;` for each to its family's block:\n  " + "\n  ".join(missing))
        status = 1
    if args.clang:
        # The operation objects' own types are the objects' business: users call the objects.
        names = public_names(args.clang) - {o.type_name.split("::")[-1] for o in ops}
        others = sorted(names - exported)
        print(f"{len(names)} public names in namespace trevolt, as {args.clang} lists them")
        if others:
            print("modules/trevolt.cppm does not export these public names of namespace trevolt: "
                  + ", ".join(others))
            status = 1
        stale = sorted(exported - names)
        if stale:
            print("modules/trevolt.cppm exports names the headers no longer declare: "
                  + ", ".join(stale))
            status = 1
    else:
        print("no clang given: only the operation objects were checked")
    if status == 0:
        print("every public name is exported")
    return status


def consumer_source():
    """The consumers' program with `import trevolt;` after its standard includes."""
    lines = CONSUMER.read_text(encoding="utf-8").splitlines()
    include = f"#include <{UMBRELLA}>"
    if include not in lines:
        raise SystemExit(f"{CONSUMER.name} no longer includes {include}")
    lines.remove(include)
    last = max(i for i, line in enumerate(lines) if line.startswith("#include"))
    lines.insert(last + 1, "import trevolt;")
    return "\n".join(lines) + "\n"


def every_operation_source():
    ops = umbrella_operations()
    body = [f'      {{"{o.name}", static_cast<const void*>(&trevolt::{o.name})}},' for o in ops]
    return "\n".join([
        "// Generated by tests/consumers/module/run.py: names every operation object through the",
        "// import, so that one the module does not export fails to compile.",
        "#include <cstddef>",
        "#include <utility>",
        "#include <vector>",
        "import trevolt;",
        "",
        "std::size_t operationCount() {",
        "  const std::vector<std::pair<const char*, const void*>> objects{",
        *body,
        "  };",
        "  return objects.size();",
        "}",
        "",
    ])


def build_module(clang, flags, include, interface, out):
    """Precompiles the module interface unit and compiles its object; (pcm, object) or None."""
    pcm, obj = out / "trevolt.pcm", out / "trevolt.o"
    # The standard library was chosen when the module was precompiled; naming it again is unused.
    codegen = [f for f in flags if not f.startswith("-stdlib=")]
    for cmd in ([clang, *flags, f"-I{include}", "--precompile", interface, "-o", pcm],
                [clang, *codegen, "-c", pcm, "-o", obj]):
        if run(cmd).returncode != 0:
            return None
    return pcm, obj


def build_and_run(clang, flags, module, sources, program):
    """Builds the program on `import trevolt;` from the sources and runs it; True if it passed."""
    pcm, obj = module
    if run([clang, *flags, f"-fmodule-file=trevolt={pcm}", *sources, obj, "-o",
            program]).returncode != 0:
        return False
    ran = run([program])
    if ran.returncode != 0:
        print(f"{program.name} gave wrong answers (exit code {ran.returncode})")
        return False
    return True


def has_libcxx(clang, out):
    """Whether clang builds and links a program against libc++ here."""
    probe = out / "libcxx_probe.cpp"
    probe.write_text("#include <string>\nint main() { return std::string(\"a\").size() - 1; }\n",
                     encoding="utf-8")
    built = subprocess.run([clang, "-std=c++20", "-stdlib=libc++", probe, "-o",
                            out / "libcxx_probe"], capture_output=True)
    return built.returncode == 0


def check_imports(clang, include, interface, out, with_operations):
    """The module from `interface` (its headers under `include`), imported by the consumers'
    program, by a file that includes nothing and uses every family (with libstdc++, and with
    libc++ where there is one), and, with_operations, by one that names every operation object."""
    shutil.rmtree(out, ignore_errors=True)
    out.mkdir(parents=True)
    (out / "main.cpp").write_text(consumer_source(), encoding="utf-8")
    libraries = [("libstdc++", [])]
    if has_libcxx(clang, out):
        libraries.append(("libc++", ["-stdlib=libc++"]))
    else:
        print(f"{clang} cannot build against libc++ here: the libc++ import is not checked")
    for name, extra in libraries:
        flags = [*FLAGS, *extra]
        where = out / name
        where.mkdir()
        module = build_module(clang, flags, include, interface, where)
        if module is None:
            return 1
        if not build_and_run(clang, flags, module, [HERE / "every_family.cpp"],
                             where / "every_family"):
            return 1
        if name != "libstdc++":
            continue
        if not build_and_run(clang, flags, module, [out / "main.cpp"], where / "consumer"):
            return 1
        if with_operations:
            (out / "every_operation.cpp").write_text(every_operation_source(), encoding="utf-8")
            (out / "count.cpp").write_text(
                "#include <cstddef>\n#include <cstdio>\nstd::size_t operationCount();\n"
                "int main() { std::printf(\"%zu\\n\", operationCount()); }\n", encoding="utf-8")
            pcm, obj = module
            program = where / "every_operation"
            if run([clang, *flags, f"-fmodule-file=trevolt={pcm}", out / "every_operation.cpp",
                    out / "count.cpp", obj, "-o", program]).returncode != 0:
                return 1
            counted = run([program], capture_output=True, text=True)
            expected = len(umbrella_operations())
            if counted.returncode != 0 or counted.stdout.strip() != str(expected):
                print(f"every_operation: expected {expected}, got {counted.stdout.strip()!r}")
                return 1
            print(f"all {expected} operation objects were named through the import")
    print(f"import trevolt ({interface}): every family used through the import with "
          + " and ".join(name for name, _ in libraries) + "; the consumers' program ran")
    return 0


def find_clang(args):
    clang = shutil.which(args.clang) if args.clang else None
    if not clang:
        print(f"SKIPPED: no {args.clang or 'clang++-16'} here, which building the module needs")
    return clang


def import_test(args):
    clang = find_clang(args)
    if not clang:
        return SKIP
    return check_imports(clang, INCLUDE, MODULE, pathlib.Path(args.binary_dir), True)


def installed_test(args):
    """The module as an installed package holds it: its interface unit where the CMake package
    and the pkg-config file say, built against the installed headers alone."""
    clang = find_clang(args)
    if not clang:
        return SKIP
    prefix = pathlib.Path(args.prefix)
    interface = prefix / INSTALLED_MODULE
    if not interface.is_file():
        print(f"the install has no {INSTALLED_MODULE}")
        return 1
    config = (prefix / "share/cmake/trevolt/trevoltConfig.cmake").read_text(encoding="utf-8")
    pc = (prefix / "share/pkgconfig/trevolt.pc").read_text(encoding="utf-8")
    if INSTALLED_MODULE not in config.replace("${PACKAGE_PREFIX_DIR}/", "") or \
            f"module=${{prefix}}/{INSTALLED_MODULE}" not in pc:
        print(f"trevoltConfig.cmake or trevolt.pc does not name {INSTALLED_MODULE}")
        return 1
    return check_imports(clang, prefix / "include", interface, pathlib.Path(args.binary_dir),
                         False)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("command", choices=["exports", "import", "installed"])
    parser.add_argument("--clang", default="")
    parser.add_argument("--binary-dir", default="")
    parser.add_argument("--prefix", default="")
    args = parser.parse_args()
    return {"exports": exports, "import": import_test, "installed": installed_test}[args.command](
        args)


if __name__ == "__main__":
    sys.exit(main())
