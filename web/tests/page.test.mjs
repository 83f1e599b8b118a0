// The page against the native tool: for each command line the page's text
// (standard output, standard error, exit status) is the same as what
// ombrivax-cli gives, byte for byte; files come in through the file picker,
// a command through its form once; the page keeps working with the network
// cut once it is loaded.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { copyFileSync, mkdtempSync, readFileSync, readdirSync } from "node:fs";
import { join, basename, dirname } from "node:path";
import { tmpdir } from "node:os";
import { fileURLToPath } from "node:url";
import { Serve, Launch, Open, RunLine, Answer } from "./site.mjs";
import { SplitWords } from "../words.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const files = ["tests/data/structures/rutile.cif", "tests/data/structures/Cr2O3.mcif", "tests/data/structures/quartz.cif",
               "docs/examples/quartz.txt", "web/tests/data/triclinic-elastic.txt",
               "web/tests/data/triclinic-piezoelectric.txt"].map((f) => join(root, f));

// Every command of the web build, magnetic groups, files, usage mistakes
// and failures with their suggestions.
const lines = [
  "--help", "--version", "", "tensor --help", "frobnicate", "tensr piezoelectric 32",
  "key 111 3+", "template", "count", "query '[001]=>4+'", "reference", "explain '[111]=>3-'",
  "explain -y,x-y,z --axes hexagonal", "check",
  "tensor piezoelectric 32", "tensor third-order-elastic m-3m", "tensor magnetoelectric \"-3'm'\"",
  "tensor piezoelectric -43m --axes 'z=1,1,1 x=1,-1,0'", "tensor --list", "tensor piezoelectric 32 --json",
  "tensor piezoelectric 33", "tensor piezoelectric 32 --notaton tables", "tensor piezoelectric",
  "symmetrize piezoelectric 32 quartz.txt", "rotate piezoelectric triclinic-piezoelectric.txt --axis 0,0,1 --angle 30",
  "directional permittivity triclinic-piezoelectric.txt",
  "group \"-3'm'\"", "group m-3m --json", "subgroups m-3m", "species m-3m 4mm", "species m-3m 3m --pairs --tensor strain",
  "species 622 32 --pairs --first", "species \"m-3m1'\" \"4/mm'm'\"", "species --list",
  "characters -43m", "product 4/mmm Eg Eg", "decompose elastic m-3m",
  "crystal rutile.cif", "crystal Cr2O3.mcif --tensor magnetoelectric", "crystal quartz.cif --json", "crystal missing.cif",
  "stereogram m-3m", "stereogram \"4'/mm'm\" --size 120mm", "surface triclinic-elastic.txt --type elastic",
  "surface triclinic-piezoelectric.txt --type piezoelectric --section 0,0,1", "stereogram --help", "stereogram m-3n",
  "stereogram m-3m -o m-3m.jpg",
  // Searched numerically from sines and cosines of the library's own, the
  // same to the last bit on every machine.
  "elastic triclinic-elastic.txt --density 3 --direction 1,1,0", "elastic triclinic-elastic.txt --units kbar",
  "directional piezoelectric triclinic-piezoelectric.txt --direction 0,0,1",
];

let served, context, page, folder;

before(async () => {
  served = await Serve();
  context = await Launch();
  page = await Open(context, served.url);
  await page.setInputFiles("#picker", files);
  await page.waitForFunction((n) => document.querySelectorAll("#file-list li").length === n, files.length);
  // The native tool runs in a folder holding the same files and data file.
  folder = mkdtempSync(join(tmpdir(), "ombrivax-web-"));
  for (const f of [...files, join(root, "data/b.txt")]) copyFileSync(f, join(folder, basename(f)));
});

after(async () => {
  await context?.close();
  served?.server.close();
});

function Native(line) {
  const r = spawnSync(process.env.OMBRIVAX_CLI, SplitWords(line), { cwd: folder, encoding: "utf8",
                      env: { ...process.env, LC_ALL: "C.UTF-8" }, maxBuffer: 1 << 28 });
  return { status: r.status, stdout: r.stdout, stderr: r.stderr };
}

// The usage lists the commands (after a mistake by name only): the native
// tool has one more (completion).
const onlyNative = /^  ombrivax-cli completion .*\n|,(\n )? completion(?=\n)/gm;
const WithoutNativeOnly = (answer) => ({ ...answer, stderr: answer.stderr.replace(onlyNative, ""),
                                         stdout: answer.stdout.replace(onlyNative, "") });

for (const line of lines) {
  test(`ombrivax-cli ${line}`, async () => {
    const web = await RunLine(page, line);
    assert.deepEqual(web, WithoutNativeOnly(Native(line)));
  });
}

// A picture on standard output is shown as one, and downloads as the SVG;
// PDF and PNG are not in the web build.
test("an SVG answer is shown as a picture and downloads", async () => {
  for (const line of ["stereogram m-3m", "surface triclinic-elastic.txt --type elastic"]) {
    const web = await RunLine(page, line);
    assert.equal(web.stdout, Native(line).stdout);
    await page.waitForFunction(() => document.getElementById("picture").complete);
    const shown = await page.evaluate(() => {
      const img = document.getElementById("picture");
      return { hidden: img.hidden, width: img.naturalWidth, src: img.src, text: document.getElementById("stdout").hidden };
    });
    assert.equal(shown.hidden, false);
    assert.equal(shown.text, true);
    assert.match(shown.src, /^blob:/);
    // The browser drew it at the width the SVG gives (800 pixels).
    assert.equal(shown.width, 800);
    const [download] = await Promise.all([page.waitForEvent("download"), page.click("#download-picture")]);
    assert.equal(download.suggestedFilename(), "ombrivax.svg");
    assert.equal(readFileSync(await download.path(), "utf8"), web.stdout);
  }
  const text = await RunLine(page, "tensor piezoelectric 32");
  assert.ok(text.stdout.length > 0);
  assert.equal(await page.evaluate(() => document.getElementById("picture").hidden), true);
  assert.deepEqual(await RunLine(page, "stereogram m-3m -o m-3m.png"),
                   { status: 2, stdout: "", stderr: "PDF and PNG are not in this build: write the picture as SVG.\n" });
});

// Files a command writes are offered for download under their names, with
// the bytes the native tool writes; a command that writes none offers none.
async function Written(page) {
  return page.evaluate(() => ({
    hidden: document.getElementById("written").hidden,
    names: [...document.querySelectorAll("#written-list a")].map((a) => a.textContent),
  }));
}
test("files a command writes download", async () => {
  for (let round = 0; round < 2; round++) {
    assert.equal((await RunLine(page, "template -o t.txt")).status, 0);
    assert.deepEqual(await Written(page), { hidden: false, names: ["t.txt"] });
  }
  Native("template -o t.txt");
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#written-list a")]);
  assert.equal(download.suggestedFilename(), "t.txt");
  assert.deepEqual(readFileSync(await download.path()), readFileSync(join(folder, "t.txt")));

  const line = "species m-3m 4mm --stereograms sheets";
  assert.equal((await RunLine(page, line)).status, 0);
  Native(line);
  const native = readdirSync(join(folder, "sheets")).map((name) => `sheets/${name}`).sort();
  assert.ok(native.length > 1);
  assert.deepEqual((await Written(page)).names.sort(), native);

  await RunLine(page, "tensor piezoelectric 32");
  assert.deepEqual(await Written(page), { hidden: true, names: [] });
});

test("a form gives the command line and its answer", async () => {
  await page.selectOption("#command-choice", "tensor");
  await page.fill("form[data-command=tensor] .arguments", "piezoelectric 32");
  await page.selectOption("form[data-command=tensor] [data-key=notation]", "components");
  const web = await Answer(page, () => page.click("form[data-command=tensor] button[type=submit]"));
  assert.equal(await page.inputValue("#line"), "tensor piezoelectric 32 --notation components");
  assert.deepEqual(web, Native("tensor piezoelectric 32 --notation components"));
});

test("the JSON of an answer downloads", async () => {
  await RunLine(page, "species m-3m 4mm");
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#download-json")]);
  const path = await download.path();
  assert.equal(download.suggestedFilename(), "ombrivax.json");
  assert.equal(readFileSync(path, "utf8"), Native("species m-3m 4mm --json").stdout);
});

test("the answer's link in the address runs it again", async () => {
  const line = "species m-3m mm2";
  const other = await Open(context, `${served.url}#cmd=${encodeURIComponent(line)}`);
  await other.waitForFunction(() => Number(document.body.dataset.ran || 0) > 0);
  assert.equal(await other.textContent("#stdout"), Native(line).stdout);
  await other.close();
});

test("offline once loaded", async () => {
  const offline = await Open(context, served.url);
  await context.setOffline(true);
  try {
    for (const line of ["tensor piezoelectric 32", "species m-3m 4mm", "count"])
      assert.deepEqual(await RunLine(offline, line), Native(line));
  } finally {
    await context.setOffline(false);
    await offline.close();
  }
});
