// What the page's tests share: the built site served on 127.0.0.1, and
// Debian's chromium, found on PATH, driven by playwright-core.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { existsSync, mkdtempSync } from "node:fs";
import { join, extname, delimiter } from "node:path";
import { tmpdir } from "node:os";
import { chromium } from "playwright-core";

export const site = process.env.OMBRIVAX_SITE;

const types = { ".html": "text/html", ".css": "text/css", ".mjs": "text/javascript", ".wasm": "application/wasm",
                ".txt": "text/plain" };

export async function Serve() {
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, "http://localhost").pathname;
    try {
      const body = await readFile(join(site, path === "/" ? "index.html" : path));
      response.writeHead(200, { "content-type": types[extname(path)] ?? "text/html" });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

function Chromium() {
  for (const folder of (process.env.PATH ?? "").split(delimiter))
    for (const name of ["chromium", "chromium-browser"])
      if (existsSync(join(folder, name))) return join(folder, name);
  throw new Error("chromium not found on PATH (Debian: apt-get install chromium)");
}

export async function Launch() {
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  // A new empty profile for each run.
  const profile = mkdtempSync(join(tmpdir(), "ombrivax-chromium-"));
  return chromium.launchPersistentContext(profile, { executablePath: Chromium(), headless: true, args });
}

// Opens the page and waits until its module is loaded.
export async function Open(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForSelector("body[data-ready=true]", { timeout: 60000 });
  return page;
}

// The answer after the page's next run, started by `start`.
export async function Answer(page, start) {
  const before = await page.evaluate(() => Number(document.body.dataset.ran || 0));
  await start();
  await page.waitForFunction((n) => Number(document.body.dataset.ran || 0) > n, before, { timeout: 60000 });
  return page.evaluate(() => ({
    status: Number(document.getElementById("state").dataset.status),
    stdout: document.getElementById("stdout").textContent,
    stderr: document.getElementById("stderr").textContent,
  }));
}

export async function RunLine(page, line) {
  return Answer(page, async () => {
    await page.fill("#line", line);
    await page.press("#line", "Enter");
  });
}
