"""Many structure files screened from Python, without pandas: the files of
each space group and the files that gave no report, with the reason.

    python3 screen.py PATH...    (a folder stands for its *.cif and *.mcif files)
"""
import collections
import sys

import ombrivax

counts = collections.Counter()
failed = []
last = {}


def progress(done, total, failures):
    last.update(done=done, total=total, failures=failures)  # a progress bar would be drawn here


for report in ombrivax.crystals(sys.argv[1:], processes=2, tensor="piezoelectric", progress=progress):
    record = report.to_dict()
    if "failure" in record:
        failed.append((record["file"], record["failure"], record["error"]))
        continue
    group = record["space_group"]
    free = len(record["tensor"]["free"])
    counts[group["number"], group["symbol"], record["point_group"]["symbol"], free] += 1

print(f"{last['done']} of {last['total']} files, {last['failures']} without a report")
print("space group  point group  piezoelectric components  files")
for (number, symbol, point_group, free), files in sorted(counts.items()):
    print(f"{number:>3} {symbol:<8} {point_group:<12} {free:<25} {files}")
for file, failure, error in sorted(failed):
    print(f"{file}: {failure}: {error}")
