"""pip install --no-build-isolation .  builds the Python module ombrivax with
CMake (the library and the module only) and installs it, for a virtual
environment; Debian's setuptools, pybind11-dev and python3-dev, no download.
The Debian package and cmake --install carry the same module."""

import os
import pathlib
import re
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = pathlib.Path(__file__).resolve().parent


def ProjectVersion():
    """The VERSION of project() in CMakeLists.txt, the one place it is written."""
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    found = re.search(r"^project\(\s*Ombrivax\s+VERSION\s+([0-9.]+)", text, re.MULTILINE)
    if not found:
        sys.exit("setup.py: no project(Ombrivax VERSION ...) in CMakeLists.txt")
    return found.group(1)


class CMakeExtension(Extension):
    def __init__(self, name):
        super().__init__(name, sources=[])


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        target = pathlib.Path(self.get_ext_fullpath(ext.name)).resolve().parent
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                        "-DOMBRIVAX_WINDOW=OFF", f"-DPython_EXECUTABLE={sys.executable}"], check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "_ombrivax", f"-j{os.cpu_count() or 2}"],
                       check=True)
        built = build / "python" / "package" / "ombrivax"
        target.mkdir(parents=True, exist_ok=True)
        for f in built.iterdir():
            if f.name.startswith("_ombrivax"):
                self.copy_file(str(f), str(target / f.name))


setup(
    name="ombrivax",
    version=ProjectVersion(),
    description=("Crystal symmetry from Python: operation lookups, exact tensor forms under point and magnetic "
                 "groups, representations, phase transitions and domains, crystals from CIF files, numeric "
                 "tensors, stereograms and property surfaces"),
    packages=["ombrivax"],
    package_dir={"": "python"},
    package_data={"ombrivax": ["__init__.pyi", "py.typed"]},
    ext_modules=[CMakeExtension("ombrivax._ombrivax")],
    cmdclass={"build_ext": CMakeBuild},
    python_requires=">=3.9",
    zip_safe=False,
)
