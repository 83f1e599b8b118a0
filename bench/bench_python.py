"""The Python module's speed beside the library's: every preset in every
setting from Python and from C++ (bench_solve_all), `import ombrivax` in a
fresh interpreter, and the per-call cost of TensorForm.full(), and directional on 10^6 directions
beside vectorised numpy.

    PYTHONPATH=build/python/package python3 bench/bench_python.py build/bench/bench_solve_all
"""

import statistics
import subprocess
import sys
import time


def best_of(n, f):
    return min(f() for _ in range(n))


def main():
    baseline = sys.argv[1]
    import ombrivax

    def solve_all():  # processor time, as bench_solve_all measures it
        start = time.process_time()
        for t in ombrivax.tensor_types():
            for g in ombrivax.point_groups():
                ombrivax.tensor(t, g)
        return (time.process_time() - start) * 1e3

    forms = len(ombrivax.tensor_types()) * len(ombrivax.point_groups())
    python_ms = best_of(5, solve_all)
    count, cpp_ms = subprocess.run([baseline], capture_output=True, text=True, check=True).stdout.split()
    assert int(count) == forms
    cpp_ms = float(cpp_ms)
    print(f"every preset in every setting ({forms} forms, processor time, best of 5): Python {python_ms:.1f} ms, C++ {cpp_ms:.1f} ms, "
          f"ratio {python_ms / cpp_ms:.3f} (goal: at most 1.3)")

    def import_ms():
        out = subprocess.run([sys.executable, "-c", "import time; t = time.perf_counter(); import ombrivax; "
                              "print((time.perf_counter() - t) * 1e3)"], capture_output=True, text=True, check=True)
        return float(out.stdout)

    imports = [import_ms() for _ in range(7)]
    print(f"import ombrivax: median {statistics.median(imports):.1f} ms, best {min(imports):.1f} ms "
          f"over 7 fresh interpreters (goal: under 50 ms)")

    form = ombrivax.tensor("piezoelectric", "32")
    values = {"d11": 2.3, "d14": 0.7}
    calls = 100_000

    def full_us():
        start = time.perf_counter()
        for _ in range(calls):
            form.full(values)
        return (time.perf_counter() - start) / calls * 1e6

    print(f"tensor('piezoelectric', '32').full(dict) {calls} calls: {best_of(3, full_us):.2f} us a call")
    listed = [2.3, 0.7]

    def full_list_us():
        start = time.perf_counter()
        for _ in range(calls):
            form.full(listed)
        return (time.perf_counter() - start) / calls * 1e6

    print(f"the same with a list of the free values: {best_of(3, full_list_us):.2f} us a call")
    directional_against_numpy()


def directional_against_numpy():
    """directional on 10^6 directions as an n x 3 array beside vectorised numpy's T_ij n_i n_j, and the
    list form on 10^5."""
    import numpy
    import ombrivax

    t = numpy.array([[2.0, 0.3, 0.1], [0.3, 3.0, 0.2], [0.1, 0.2, 5.0]])
    d = numpy.random.default_rng(7).normal(size=(1_000_000, 3))

    def ours():
        start = time.perf_counter()
        ombrivax.directional("permittivity", t, d)
        return (time.perf_counter() - start) * 1e3

    def theirs():
        start = time.perf_counter()
        u = d / numpy.linalg.norm(d, axis=1)[:, None]
        numpy.einsum("ni,ij,nj->n", u, t, u)
        return (time.perf_counter() - start) * 1e3

    runs = [(ours(), theirs()) for _ in range(7)]  # alternating
    a, b = statistics.median(r[0] for r in runs), statistics.median(r[1] for r in runs)
    print(f"directional, 10^6 directions as an array (values and extremes): {a:.1f} ms; numpy's vectorised values "
          f"alone {b:.1f} ms; ratio {a / b:.2f} (goal: at most 2), medians of 7 alternating runs")
    listed = d[:100_000].tolist()
    start = time.perf_counter()
    ombrivax.directional("permittivity", t, listed)
    print(f"the list form on 10^5 directions (a dict per value): {(time.perf_counter() - start) * 1e3:.1f} ms")


if __name__ == "__main__":
    main()
