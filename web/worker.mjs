// The Web Worker that holds the module: it runs each command line the page
// sends, so that a long call never freezes the page. Files the page gives
// are written into the module's file system (in memory), in the folder the
// commands run in, beside the shipped data file b.txt.
import OmbrivaxModule from "./ombrivax.mjs";

const folder = "/work";
const ready = (async () => {
  const started = performance.now();
  const [module, data] = await Promise.all([OmbrivaxModule(), fetch("b.txt").then((r) => r.arrayBuffer())]);
  module.FS.mkdir(folder);
  module.FS.chdir(folder);
  module.FS.writeFile("b.txt", new Uint8Array(data));
  const table = JSON.parse(module.UTF8ToString(module.ccall("ombrivax_table", "number", [], [])));
  return { module, table, loadMs: performance.now() - started };
})();

const decoder = new TextDecoder();

// The files under the folder, by path relative to it, with their times of
// change and sizes.
function Listing(FS, dir = folder, prefix = "", into = new Map()) {
  for (const name of FS.readdir(dir)) {
    if (name === "." || name === "..") continue;
    const path = `${dir}/${name}`;
    const stat = FS.stat(path);
    if (FS.isDir(stat.mode)) Listing(FS, path, `${prefix}${name}/`, into);
    else into.set(`${prefix}${name}`, { time: stat.mtime.getTime(), size: stat.size });
  }
  return into;
}

// The files a command wrote (-o, --stereograms): new ones, and those whose
// time or size changed, or that were written since the run began.
function Written(FS, before, began) {
  const written = [];
  for (const [name, now] of Listing(FS)) {
    const old = before.get(name);
    if (!old || old.time !== now.time || old.size !== now.size || now.time >= began)
      written.push({ name, bytes: FS.readFile(`${folder}/${name}`) });
  }
  return written;
}

function Run(module, words) {
  const before = Listing(module.FS);
  const began = Date.now();
  const started = performance.now();
  const status = module.ccall("ombrivax_run", "number", ["string", "string", "string"],
                              [JSON.stringify(words), "/tmp/stdout", "/tmp/stderr"]);
  const ms = performance.now() - started;
  const read = (path) => decoder.decode(module.FS.readFile(path));
  return { status, stdout: read("/tmp/stdout"), stderr: read("/tmp/stderr"), ms,
           written: Written(module.FS, before, began) };
}

onmessage = async ({ data }) => {
  const { module, table, loadMs } = await ready;
  let reply;
  if (data.type === "table") reply = { table, loadMs };
  else if (data.type === "file") {
    module.FS.writeFile(data.name, new Uint8Array(data.bytes));
    reply = { name: data.name };
  } else if (data.type === "run") {
    // A failure the C++ code does not catch (the module running out of its
    // memory) leaves the module unusable: the page says so.
    try {
      reply = Run(module, data.words);
      postMessage({ id: data.id, ...reply }, reply.written.map((f) => f.bytes.buffer));
      return;
    } catch (e) {
      reply = { status: 2, stdout: "", stderr: `ombrivax-cli: the module stopped (${e}); reload the page\n`, ms: 0 };
    }
  }
  postMessage({ id: data.id, ...reply });
};
