"""The Python session of the guide's page on the module runs as it is printed there."""

import doctest
import os

import numpy

PAGE = os.path.join(os.path.dirname(__file__), "..", "..", "docs", "python.md")


def test_the_guide_session_runs():
    section = open(PAGE, encoding="utf-8").read()
    session = "\n".join(line[4:] if line.startswith("    ") else "" for line in section.splitlines())
    numpy.set_printoptions(legacy=False)
    parser = doctest.DocTestParser()
    test = parser.get_doctest(session, {}, "python.md", PAGE, 0)
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS | doctest.NORMALIZE_WHITESPACE)
    runner.run(test)
    assert runner.failures == 0 and runner.tries >= 10
