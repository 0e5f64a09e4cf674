// The page's download and its start against the floor, a bare Qt window built with the same Qt for
// WebAssembly: each file raw, gzipped and brotli-compressed as a server may send it, and the time
// from navigation to the window's first paint in headless Chromium, served on 127.0.0.1.
// usage: node measure.mjs SITE FLOOR-SITE REPORT.md      RUNS=n pages each, not 21
import { createServer } from "node:http";
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { cpus, tmpdir } from "node:os";
import { extname, join } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const require = createRequire(join(process.env.EUKLID_NODE_MODULES, "modules.cjs"));
const puppeteer = require("puppeteer-core");
const [site, floor, report] = process.argv.slice(2);
const runs = Number(process.env.RUNS ?? 21);

function sizes(folder) {
  const files = {};
  for (const name of readdirSync(folder).sort()) {
    const body = readFileSync(join(folder, name));
    files[name] = {
      raw: body.length,
      gzip: gzipSync(body, { level: 9 }).length,
      brotli: brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11,
        [constants.BROTLI_PARAM_SIZE_HINT]: body.length } }).length,
    };
  }
  const total = kind => Object.values(files).reduce((sum, file) => sum + file[kind], 0);
  return { files, raw: total("raw"), gzip: total("gzip"), brotli: total("brotli") };
}

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".png": "image/png" };
const server = createServer((request, response) => {
  const [, which, ...rest] = new URL(request.url, "http://127.0.0.1").pathname.split("/");
  const name = rest.join("/") || "index.html";
  try {
    const body = readFileSync(join(which === "floor" ? floor : site, name));
    response.writeHead(200, { "Content-Type": types[extname(name)] ?? "application/octet-stream" }).end(body);
  } catch {
    response.writeHead(404).end();
  }
});
await new Promise(resolve => server.listen(0, "127.0.0.1", resolve));
const base = `http://127.0.0.1:${server.address().port}`;

const profile = mkdtempSync(join(tmpdir(), "euklid-bench-"));
const browser = await puppeteer.launch({
  browser: "chrome", executablePath: "/usr/bin/chromium", headless: true, userDataDir: profile,
  args: ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
    ...(process.getuid?.() === 0 ? ["--no-sandbox"] : [])],
});
// The first time Qt puts the window's picture on its canvas, from the navigation's start.
const probe = () => {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    window.firstPaint ??= performance.now();
    return put.apply(this, args);
  };
};
async function firstPaint(which) {
  // A context of its own each time: nothing cached from the run before.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 800, height: 600 });
  await page.evaluateOnNewDocument(probe);
  await page.goto(`${base}/${which}/`);
  await page.waitForFunction(() => window.firstPaint !== undefined, { timeout: 120000, polling: 50 });
  const ms = await page.evaluate(() => window.firstPaint);
  await context.close();
  return ms;
}
const times = { site: [], floor: [] };
for (let i = 0; i < runs; i++) {
  // Alternated, so that the machine's load falls on both alike.
  times.site.push(await firstPaint("site"));
  times.floor.push(await firstPaint("floor"));
}
await browser.close();
server.close();
rmSync(profile, { recursive: true, force: true });

const median = list => [...list].sort((a, b) => a - b)[list.length >> 1];
const program = sizes(site);
const bare = sizes(floor);
const ratio = (a, b) => (a / b).toFixed(3);
const paint = { site: median(times.site), floor: median(times.floor) };
const row = (name, a, b) => `| ${name} | ${a.raw} | ${a.gzip} | ${a.brotli} | ${b.raw} | ${b.gzip} | ${b.brotli} | ` +
  `${ratio(a.raw, b.raw)} | ${ratio(a.gzip, b.gzip)} | ${ratio(a.brotli, b.brotli)} |`;
const none = { raw: 0, gzip: 0, brotli: 0 };
const names = [...new Set([...Object.keys(program.files), ...Object.keys(bare.files)])].sort();
writeFileSync(report, `# The page against the floor

Measured by \`make bench-web\` on ${new Date().toISOString().slice(0, 10)}: ${cpus().length} processors of
${cpus()[0].model}, load ${readFileSync("/proc/loadavg", "utf8").split(" ").slice(0, 3).join(" ")} before.
The floor is a bare Qt window (\`bench/startup/BareWindow.cpp\`) built with the same Qt for WebAssembly and
served in the same page.

## Download, in bytes

| file | page raw | gzip -9 | brotli 11 | floor raw | gzip -9 | brotli 11 | raw ratio | gzip ratio | brotli ratio |
|---|---|---|---|---|---|---|---|---|---|
${names.map(name => row(name, program.files[name] ?? none, bare.files[name] ?? none)).join("\n")}
${row("**all**", program, bare)}

Aim: at most 1.10 times the floor.

## From navigation to the window's first paint, headless Chromium, 127.0.0.1

Median of ${runs} pages each, alternated, each in a fresh browser context.

| page | floor | ratio |
|---|---|---|
| ${paint.site.toFixed(0)} ms | ${paint.floor.toFixed(0)} ms | ${ratio(paint.site, paint.floor)} |

Aim: at most 1.05 times the floor.
`);
console.log(readFileSync(report, "utf8"));
