// The page's figures: the site's sizes (raw, gzip, brotli), the time from
// opening the page to its module being ready, and each command's first and
// repeated call as the worker times it, in Debian's chromium.
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync, brotliCompressSync } from "node:zlib";
import { site, Serve, Launch, RunLine } from "./site.mjs";

const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
let total = [0, 0, 0];
for (const name of readdirSync(site).sort()) {
  const bytes = readFileSync(join(site, name));
  const sizes = [bytes.length, gzipSync(bytes, { level: 9 }).length, brotliCompressSync(bytes).length];
  total = total.map((t, i) => t + sizes[i]);
  console.log(`size ${name.padEnd(14)} ${kb(sizes[0])} raw, ${kb(sizes[1])} gzip, ${kb(sizes[2])} brotli`);
}
console.log(`size ${"(the site)".padEnd(14)} ${kb(total[0])} raw, ${kb(total[1])} gzip, ${kb(total[2])} brotli`);

const served = await Serve();
const context = await Launch();
const page = await context.newPage();
const opened = performance.now();
await page.goto(served.url);
await page.waitForSelector("body[data-ready=true]", { timeout: 60000 });
const ready = performance.now() - opened;
const state = await page.textContent("#state");
console.log(`load: page to ready ${ready.toFixed(0)} ms; ${state}`);
await page.setInputFiles("#picker", [join(site, "..", "..", "tests/data/structures/rutile.cif")]);
for (const line of ["tensor piezoelectric 32", "tensor elastic m-3m", "species m-3m 4mm", "crystal rutile.cif",
                    "tensor third-order-elastic m-3m", "subgroups m-3m", "stereogram m-3m"]) {
  const times = [];
  for (let i = 0; i < 3; ++i) {
    await RunLine(page, line);
    times.push(Number((await page.textContent("#state")).match(/([\d.]+) ms/)[1]));
  }
  console.log(`call ${line.padEnd(32)} first ${times[0].toFixed(1)} ms, then ${times.slice(1).map((t) => t.toFixed(1)).join(", ")} ms`);
}
await context.close();
served.server.close();
