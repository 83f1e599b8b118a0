"""Many structure files screened on a Dask cluster: a dask.bag of the paths
mapped by ombrivax.crystal, each file read on whichever worker is free, the
records written as ombrivax-cli crystal writes them for many files (JSON
Lines in the order of the paths), so that ombrivax-cli summary counts them.

    python3 screen_dask.py OUTPUT.jsonl PATH... [--scheduler tcp://HOST:8786]

Without --scheduler, a cluster of two worker processes on this machine.
Each worker needs the ombrivax module; the paths are read where the workers
run, so they name files of a shared folder.
"""
import json
import sys

import dask.bag
import distributed

import ombrivax


def record(path):
    """One file's record: its report, or its failure with the message."""
    try:
        return ombrivax.crystal(path).to_dict()
    except ombrivax.Error as e:
        return {"file": path, "failure": "error", "error": str(e)}


def main(output, paths, scheduler=None):
    if scheduler:
        cluster = None
        client = distributed.Client(scheduler)
    else:
        cluster = distributed.LocalCluster(n_workers=2, threads_per_worker=1, dashboard_address=None,
                                           silence_logs=50)
        client = distributed.Client(cluster)
    with client:
        workers = len(client.scheduler_info()["workers"])
        records = dask.bag.from_sequence(paths, partition_size=8).map(record).compute()
    if cluster:
        cluster.close()
    with open(output, "w", encoding="utf-8") as f:
        for r in records:
            f.write(json.dumps(r, ensure_ascii=False, separators=(",", ":")) + "\n")
    print(f"{len(records)} records written to {output} by {workers} workers")


if __name__ == "__main__":
    args = sys.argv[1:]
    scheduler = None
    if "--scheduler" in args:
        i = args.index("--scheduler")
        scheduler = args[i + 1]
        del args[i:i + 2]
    main(args[0], args[1:], scheduler)
