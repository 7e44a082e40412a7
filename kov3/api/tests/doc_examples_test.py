# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the example programs of docs/api.md: each C++ block holding a main()
is compiled against the build's library and run, each Python block importing
vantrel is run with the build's module. An example passes when it exits 0 and
prints something.

Usage: doc_examples_test.py DOC SCRATCH CXX INCLUDE_DIRS LIB_DIR PRECISE [PYTHON MODULE_DIR]
INCLUDE_DIRS is ';'-separated; PRECISE is 1 when the build has the precise
model, which the C++ examples use (they are compiled in any case)."""
import pathlib
import re
import subprocess
import sys


def blocks(text, language):
    return re.findall(r"^```" + language + r"\n(.*?)^```", text, re.S | re.M)


def run(command, what, **options):
    done = subprocess.run(command, capture_output=True, text=True, **options)
    if done.returncode != 0 or (what and not done.stdout.strip()):
        print(f"FAIL: {what or ' '.join(command)} exited {done.returncode}\n"
              f"{done.stdout}{done.stderr}")
        return False
    return True


def main():
    doc, scratch, cxx, includes, libdir, precise = sys.argv[1:7]
    python, module_dir = (sys.argv[7:9] + ["", ""])[:2]
    text = pathlib.Path(doc).read_text()
    scratch = pathlib.Path(scratch)
    scratch.mkdir(parents=True, exist_ok=True)
    ok = True
    programs = [b for b in blocks(text, "cpp") if "int main" in b]
    scripts = [b for b in blocks(text, "python") if "import vantrel" in b]
    if not programs:
        print("FAIL: no C++ example in", doc)
        ok = False
    for number, source in enumerate(programs, 1):
        path = scratch / f"example{number}.cpp"
        path.write_text(source)
        program = scratch / f"example{number}"
        flags = [f"-I{d}" for d in includes.split(";") if d]
        if not run([cxx, "-std=c++20", *flags, str(path), f"-L{libdir}", "-lvantrel",
                    f"-Wl,-rpath,{libdir}", "-o", str(program)], ""):
            ok = False
            continue
        if precise == "1":
            ok = run([str(program)], f"C++ example {number}") and ok
            print(f"ok: C++ example {number}")
        else:
            print(f"ok: C++ example {number} compiled (not run: no precise model)")
    if python and module_dir:
        if not scripts:
            print("FAIL: no Python example in", doc)
            ok = False
        for number, source in enumerate(scripts, 1):
            if precise != "1":
                print(f"skipped: Python example {number} (no precise model)")
                continue
            ok = run([python, "-c", source], f"Python example {number}",
                     env={"PYTHONPATH": module_dir, "PATH": "/usr/bin:/bin"}) and ok
            print(f"ok: Python example {number}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
