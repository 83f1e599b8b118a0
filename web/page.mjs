// The page: a command line as ombrivax-cli takes it, files from the user's
// disk, a form per command, and the answer with its link and downloads.
// The commands run in a Web Worker (worker.mjs).
import { SplitWords, JoinWords } from "./words.mjs";
import { MakeForm, FormWords } from "./forms.mjs";

const $ = (id) => document.getElementById(id);
const worker = new Worker(new URL("./worker.mjs", import.meta.url), { type: "module" });
const pending = new Map();
let next = 0;
function Ask(message, transfer = []) {
  const id = next++;
  return new Promise((resolve) => {
    pending.set(id, resolve);
    worker.postMessage({ id, ...message }, transfer);
  });
}
worker.onmessage = ({ data }) => {
  pending.get(data.id)(data);
  pending.delete(data.id);
};

worker.onerror = (event) => {
  $("state").textContent = `The module could not be loaded: ${event.message ?? "see the browser's console"}`;
};

let table = [];
let last = null;
let pictureUrl = null;
let writtenUrls = [];

// A picture command's SVG on standard output is shown as the picture; its
// text stays in #stdout, hidden.
const IsSvg = (text) => /^(<\?xml[^>]*>\s*)?<svg[\s>]/.test(text);

function ShowPicture(svg) {
  if (pictureUrl) URL.revokeObjectURL(pictureUrl);
  pictureUrl = svg ? URL.createObjectURL(new Blob([svg], { type: "image/svg+xml" })) : null;
  $("picture").hidden = !svg;
  if (svg) $("picture").src = pictureUrl;
  else $("picture").removeAttribute("src");
  $("download-picture").hidden = !svg;
  $("stdout").hidden = Boolean(svg);
}

// The files the command wrote, each a link that downloads it under its name.
function ShowWritten(written = []) {
  for (const url of writtenUrls) URL.revokeObjectURL(url);
  writtenUrls = written.map((f) => URL.createObjectURL(new Blob([f.bytes])));
  const items = written.map((f, i) => {
    const a = document.createElement("a");
    a.href = writtenUrls[i];
    a.download = f.name.split("/").pop();
    a.textContent = f.name;
    const item = document.createElement("li");
    item.append(a, ` (${f.bytes.byteLength} bytes)`);
    return item;
  });
  $("written-list").replaceChildren(...items);
  $("written").hidden = items.length === 0;
}

function Show(line, answer) {
  last = { line, ...answer };
  $("stdout").textContent = answer.stdout;
  ShowPicture(IsSvg(answer.stdout) ? answer.stdout : null);
  $("stderr").textContent = answer.stderr;
  ShowWritten(answer.written);
  $("state").textContent = `exit status ${answer.status}, ${answer.ms.toFixed(1)} ms`;
  $("state").dataset.status = answer.status;
  $("link").href = `#cmd=${encodeURIComponent(line)}`;
  $("actions").hidden = false;
  $("download-json").hidden = !CommandOf(line)?.parameters.some((p) => p.key === "json");
  document.body.dataset.ran = String(Number(document.body.dataset.ran || 0) + 1);
}

async function RunLine(line) {
  let words;
  try {
    words = SplitWords(line);
  } catch (e) {
    Show(line, { status: 2, stdout: "", stderr: `ombrivax-cli: ${e.message}\n`, ms: 0 });
    return;
  }
  $("state").textContent = "Running…";
  Show(line, await Ask({ type: "run", words }));
  history.replaceState(null, "", `#cmd=${encodeURIComponent(line)}`);
}

function Download(name, text, type) {
  const a = document.createElement("a");
  a.href = URL.createObjectURL(new Blob([text], { type }));
  a.download = name;
  a.click();
  URL.revokeObjectURL(a.href);
}

function CommandOf(line) {
  try {
    return table.find((c) => c.name === SplitWords(line)[0]);
  } catch {
    return undefined;
  }
}

async function AddFiles(files) {
  for (const file of files) {
    const bytes = await file.arrayBuffer();
    await Ask({ type: "file", name: file.name, bytes }, [bytes]);
    const item = document.createElement("li");
    item.textContent = file.name;
    $("file-list").append(item);
  }
}

function ShowForm() {
  const command = table.find((c) => c.name === $("command-choice").value);
  const form = MakeForm(command);
  form.addEventListener("submit", (event) => {
    event.preventDefault();
    const line = JoinWords(FormWords(form, command));
    $("line").value = line;
    RunLine(line);
  });
  $("form").replaceChildren(form);
}

function LineOfAddress() {
  const match = location.hash.match(/^#cmd=(.*)$/);
  return match ? decodeURIComponent(match[1]) : null;
}

async function Start() {
  const answer = await Ask({ type: "table" });
  table = answer.table;
  for (const c of table) $("command-choice").append(new Option(c.name, c.name));
  $("command-choice").addEventListener("change", ShowForm);
  ShowForm();
  $("command-line").addEventListener("submit", (event) => {
    event.preventDefault();
    RunLine($("line").value);
  });
  $("picker").addEventListener("change", () => AddFiles($("picker").files));
  const drop = $("files");
  drop.addEventListener("dragover", (event) => { event.preventDefault(); drop.classList.add("over"); });
  drop.addEventListener("dragleave", () => drop.classList.remove("over"));
  drop.addEventListener("drop", (event) => {
    event.preventDefault();
    drop.classList.remove("over");
    AddFiles(event.dataTransfer.files);
  });
  $("download-text").addEventListener("click", () => Download("ombrivax.txt", last.stdout + last.stderr, "text/plain"));
  $("download-picture").addEventListener("click", () => Download("ombrivax.svg", last.stdout, "image/svg+xml"));
  $("download-json").addEventListener("click", async () => {
    const words = [...SplitWords(last.line)];
    const command = CommandOf(last.line);
    if (!command?.parameters.some((p) => p.key === "json")) return;
    if (!words.includes("--json")) words.push("--json");
    const json = await Ask({ type: "run", words });
    Download("ombrivax.json", json.stdout || json.stderr, "application/json");
  });
  window.addEventListener("hashchange", () => {
    const line = LineOfAddress();
    if (line !== null && line !== last?.line) { $("line").value = line; RunLine(line); }
  });
  $("line").disabled = $("run").disabled = false;
  $("state").textContent = `Ready (the module took ${answer.loadMs.toFixed(0)} ms to load).`;
  document.body.dataset.ready = "true";
  const line = LineOfAddress();
  if (line !== null) { $("line").value = line; RunLine(line); }
}

Start();
