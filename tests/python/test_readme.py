"""The Python session of the README runs as it is printed there."""

import doctest
import os

import numpy

README = os.path.join(os.path.dirname(__file__), "..", "..", "README.md")


def test_the_readme_session_runs():
    text = open(README, encoding="utf-8").read()
    section = text[text.index("## Python\n"):]
    section = section[:section.index("\n## ", 1)]
    session = "\n".join(line[4:] if line.startswith("    ") else "" for line in section.splitlines())
    numpy.set_printoptions(legacy=False)
    parser = doctest.DocTestParser()
    test = parser.get_doctest(session, {}, "README", README, 0)
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS | doctest.NORMALIZE_WHITESPACE)
    runner.run(test)
    assert runner.failures == 0 and runner.tries >= 10
