#!/usr/bin/env python3
"""Runs the examples of the README and the guide (docs/*.md) and compares
what they print with what the pages show, or writes it into the pages.

    python3 scripts/docs.py check  [BUILD]     # exit 1 and a diff where a page differs
    python3 scripts/docs.py update [BUILD]     # the pages get what the commands print now

An example is a ```console block: each line that starts with "$ " is a
command (a line ending with a backslash goes on in the next one), the lines
after it what it prints, standard output and standard error together, as a
terminal shows them. The commands of one page run one after the other in a
folder of their own, so that a file one writes is there for the next; the
folder starts with the shipped data file (b.txt), the files of
docs/examples and the structure files of the tests. ombrivax-cli is the build's (BUILD, default build/), the
locale C.UTF-8, and the Python module the build's.
"""

import difflib
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
FENCE = "```console"


def Pages():
    return [ROOT / "README.md"] + sorted((ROOT / "docs").glob("*.md"))


def Blocks(lines):
    """(first, last) line indices of each console block's body."""
    blocks, start = [], None
    for i, line in enumerate(lines):
        if start is None and line.strip() == FENCE:
            start = i + 1
        elif start is not None and line.strip() == "```":
            blocks.append((start, i))
            start = None
    if start is not None:
        raise SystemExit(f"a {FENCE} block is not closed")
    return blocks


def Examples(body):
    """The commands of a block with the lines shown after each."""
    examples, i = [], 0
    while i < len(body):
        if not body[i].startswith("$ "):
            raise ValueError(f"a block must start with a command: {body[i]!r}")
        command = [body[i][2:]]
        while command[-1].endswith("\\") and i + 1 < len(body):
            i += 1
            command.append(body[i])
        i += 1
        shown = []
        while i < len(body) and not body[i].startswith("$ "):
            shown.append(body[i])
            i += 1
        examples.append(("\n".join(command), shown))
    return examples


def Environment(build):
    env = {k: v for k, v in os.environ.items() if not k.startswith(("LC_", "LANG"))}
    env.update(LC_ALL="C.UTF-8", LANG="C.UTF-8", TERM="dumb", COLUMNS="80", QT_QPA_PLATFORM="offscreen",
               PATH=f"{build / 'cli'}:{os.environ.get('PATH', '/usr/bin:/bin')}",
               PYTHONPATH=str(build / "python" / "package"))
    return env


def Run(command, folder, env):
    result = subprocess.run(["bash", "-c", command], cwd=folder, env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, timeout=600)
    text = result.stdout.decode("utf-8", errors="replace")
    return text[:-1].split("\n") if text.endswith("\n") else (text.split("\n") if text else [])


def Page(path, build, update):
    """The page's lines with what its commands print, and whether it differed."""
    lines = path.read_text(encoding="utf-8").split("\n")
    blocks = Blocks(lines)
    if not blocks:
        return lines, False
    env = Environment(build)
    out, done, differs = [], 0, False
    with tempfile.TemporaryDirectory(prefix="ombrivax-docs-") as folder:
        shutil.copy(ROOT / "data" / "b.txt", folder)
        for examples in (ROOT / "docs" / "examples", ROOT / "tests" / "data" / "structures"):
            for f in examples.iterdir():
                if f.is_file():
                    shutil.copy(f, folder)
        for first, last in blocks:
            out += lines[done:first]
            for command, shown in Examples(lines[first:last]):
                printed = Run(command, folder, env)
                if printed != shown:
                    differs = True
                    where = f"{path.relative_to(ROOT)}: $ {command}"
                    if not update:
                        sys.stdout.writelines(difflib.unified_diff(
                            [s + "\n" for s in shown], [s + "\n" for s in printed], where + " (page)",
                            where + " (now)"))
                out.append("$ " + command)
                out += printed
            done = last
    out += lines[done:]
    return out, differs


def main():
    if len(sys.argv) < 2 or sys.argv[1] not in ("check", "update"):
        raise SystemExit(__doc__)
    update = sys.argv[1] == "update"
    build = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else ROOT / "build").resolve()
    if not (build / "cli" / "ombrivax-cli").exists():
        raise SystemExit(f"no ombrivax-cli in {build}/cli: build first")
    failed = []
    for path in Pages():
        lines, differs = Page(path, build, update)
        if differs and update:
            # A whole page or none: written beside it, then put in its place.
            new = path.with_name(path.name + ".new")
            new.write_text("\n".join(lines), encoding="utf-8")
            os.replace(new, path)
            print(f"updated {path.relative_to(ROOT)}")
        elif differs:
            failed.append(str(path.relative_to(ROOT)))
    if failed:
        print("the examples of " + ", ".join(failed) + " print something else now: "
              "python3 scripts/docs.py update, and read the change")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
