// What the tablet's and the offline tests share: the site served on 127.0.0.1 from a folder that
// the test swaps or takes away, the root's Chromium, the window's state as the test program reports
// it, and the exercise on 1234 and 1000 played to the finish by touch, as a tablet's learner plays
// it: a tap on each cell, the on-screen keyboard's text, a tap on Skontroluj and on the box's OK.
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { extname, join } from "node:path";
import { gzipSync } from "node:zlib";

const require = createRequire(join(process.env.EUKLID_NODE_MODULES, "modules.cjs"));
const puppeteer = require("puppeteer-core");

// Generous: a loaded machine compiles 14 MB of WebAssembly slowly.
export const waitMs = 120000;
export const pair = [1234, 1000];
// The rows of 1234 : 1000, each as the learner types it into the row's cells, from the first.
export const rows = [
  [3, ["1", "234"]],
  [5, ["1000", "234", "4", "64"]],
  [9, ["234", "64", "3", "42"]],
  [13, ["64", "42", "1", "22"]],
  [17, ["42", "22", "1", "20"]],
  [21, ["22", "20", "1", "2"]],
  [25, ["20", "2", "10", "0"]],
];
export const finishLine = `Najväčším spoločným deliteľom čísel ${pair[0]} a ${pair[1]} je číslo 2.`;
// A tablet as Chromium emulates one, upright.
export const tablet = { width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

export const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// checks(name): check(ok, what, seen) counts and tells failed checks, with the page's console once;
// failures() is their number.
export function checks(name) {
  let failed = 0;
  const consoleLines = [];
  return {
    name,
    consoleLines,
    check(ok, what, seen) {
      if (!ok) {
        failed++;
        console.error(`${name}: ${what}${seen === undefined ? "" : `: it is ${JSON.stringify(seen)}`}`);
        if (failed === 1 && consoleLines.length > 0)
          console.error(`${name}: the page's console:\n${consoleLines.join("\n")}`);
      }
      return ok;
    },
    failures: () => failed,
  };
}

// The types a static server sends the site's files as.
export const contentTypes = { ".html": "text/html; charset=utf-8", ".js": "text/javascript",
  ".wasm": "application/wasm", ".png": "image/png", ".webmanifest": "application/manifest+json" };

// serve(folder, compressed): the folder's files on 127.0.0.1, as a static server sends them, with
// gzip if compressed; site.folder swaps them, site.stop() takes the server away as a lost network
// does, site.start() brings it back at the same address.
export async function serve(folder, compressed = false) {
  const site = { folder };
  const packed = new Map();
  const server = createServer((request, response) => {
    const name = new URL(request.url, "http://127.0.0.1").pathname.slice(1) || "index.html";
    let body;
    try {
      body = readFileSync(join(site.folder, name));
    } catch {
      response.writeHead(404).end();
      return;
    }
    const headers = { "Content-Type": contentTypes[extname(name)] ?? "application/octet-stream" };
    if (compressed && extname(name) !== ".png" && /\bgzip\b/.test(request.headers["accept-encoding"] ?? "")) {
      const key = join(site.folder, name);
      if (!packed.has(key))
        packed.set(key, gzipSync(body));
      body = packed.get(key);
      headers["Content-Encoding"] = "gzip";
    }
    response.writeHead(200, { ...headers, "Content-Length": body.length });
    response.end(body);
  });
  const listen = port => new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server.address().port));
  });
  const port = await listen(0);
  site.base = `http://127.0.0.1:${port}`;
  site.start = () => listen(port);
  site.stop = () => new Promise(resolve => {
    server.close(resolve);
    server.closeAllConnections();
  });
  return site;
}

// chromium(): the root's Chromium, headless, in a profile of its own, which browser.close() removes.
export async function chromium() {
  const profile = mkdtempSync(join(tmpdir(), "euklid-chromium-"));
  const browser = await puppeteer.launch({
    browser: "chrome", executablePath: "/usr/bin/chromium", headless: true, userDataDir: profile,
    // The network is closed but for this machine: nothing may try to reach out.
    args: ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
      ...(process.getuid?.() === 0 ? ["--no-sandbox"] : [])],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// runChecks(checker, site, passed, body): body(browser) in the root's Chromium, the site stopped
// after it; tells passed, or how many checks failed, and exits with it.
export async function runChecks(checker, site, passed, body) {
  const browser = await chromium();
  try {
    await body(browser);
  } catch (error) {
    if (error.message !== "gave up")
      checker.check(false, "the test stopped", error.stack);
  } finally {
    await browser.close();
    await site.stop();
  }
  console.log(`${checker.name}: ${checker.failures() === 0 ? passed : `${checker.failures()} failed checks`}`);
  process.exit(checker.failures() === 0 ? 0 : 1);
}

export async function windowState(page) {
  return JSON.parse(await page.evaluate(() => window.euklidWindowState()));
}

// until(page, checker, what, test): the window's state once test(state) holds; fails after the wait.
export async function until(page, { check }, what, test) {
  const deadline = Date.now() + waitMs;
  for (;;) {
    const state = await windowState(page);
    if (test(state))
      return state;
    if (Date.now() > deadline) {
      check(false, `${what} (after ${waitMs / 1000} s)`, state);
      throw new Error("gave up");
    }
    await new Promise(resolve => setTimeout(resolve, 50));
  }
}

// open(browser, url, checker, viewport): a page at the url, once the program's window shows the pair.
export async function open(browser, url, checker, viewport) {
  const page = await browser.newPage();
  page.on("console", message => checker.consoleLines.push(message.text()));
  page.on("pageerror", error => checker.consoleLines.push(String(error)));
  await page.emulate({ viewport, userAgent: await browser.userAgent() });
  await page.goto(url);
  await page.waitForFunction(() => typeof window.euklidWindowState === "function", { timeout: waitMs });
  await until(page, checker, "the window did not show the drawn pair", s => s.cells.Edit1.text === String(pair[0]));
  return page;
}

// The keyboard a touch screen would show for the element that has the page's focus: its inputmode,
// none for one that takes no typing.
export function keyboardAsked(page) {
  return page.evaluate(() => {
    let focused = document.activeElement;
    while (focused?.shadowRoot?.activeElement)
      focused = focused.shadowRoot.activeElement;
    const typed = focused && (focused.isContentEditable || ["INPUT", "TEXTAREA"].includes(focused.tagName));
    if (!typed || focused.readOnly)
      return "none";
    return focused.getAttribute("inputmode") ?? "text";
  });
}

// tap(page, place): a finger on the middle of a control's place on Qt's screen.
export async function tap(page, [x, y, width, height]) {
  const screen = await page.$eval("#screen", e => { const r = e.getBoundingClientRect(); return [r.x, r.y]; });
  await page.touchscreen.tap(screen[0] + x + width / 2, screen[1] + y + height / 2);
}

// playByTouch(page, checker): 1234 : 1000 to the finish by touch: a wrong row erased, an entry too
// large with its box and its correction, then each row right and locked.
export async function playByTouch(page, checker) {
  const { check } = checker;
  const client = await page.createCDPSession();
  const write = async (cell, text) => {
    let state = await windowState(page);
    await tap(page, state.cells[cell].place);
    state = await until(page, checker, `a tap did not give ${cell} the focus`, s => s.focus === cell);
    check(await keyboardAsked(page) === "numeric", `${cell} does not ask the keyboard for digits`,
      await keyboardAsked(page));
    // The on-screen keyboard's delete key, then its text, as a tablet's keyboard sends them.
    for (let i = 0; i < state.cells[cell].text.length; i++)
      await page.keyboard.press("Backspace");
    await client.send("Input.insertText", { text });
    await until(page, checker, `the keyboard's text did not land in ${cell}`, s => s.cells[cell].text === text);
  };
  const checkRow = async () => {
    await tap(page, (await windowState(page)).buttonPlace);
    // The focus is on Skontroluj, or on the box the check opened, or, at the finish, on the window.
    await until(page, checker, "a tap did not give Skontroluj the focus",
      s => s.focus === "Button2" || s.errorBox || (!s.buttonVisible && s.focus === "Form1"));
    check(await keyboardAsked(page) === "none", "Skontroluj asks for a keyboard", await keyboardAsked(page));
  };

  await write("Edit3", "2");
  await write("Edit4", "5");
  await checkRow();
  await until(page, checker, "the wrong row 1 was not erased", s => s.cells.Edit3.text === "" && s.cells.Edit4.text === "");

  await write("Edit4", "99999999999");
  await checkRow();
  let state = await until(page, checker, "no error box after a tap on Skontroluj", s => s.errorBox !== null);
  await tap(page, state.errorBox.okPlace);
  await until(page, checker, "the error box did not close on a tap on OK", s => s.errorBox === null);

  for (const [firstCell, entries] of rows) {
    for (let i = 0; i < entries.length; i++)
      await write(`Edit${firstCell + i}`, entries[i]);
    await checkRow();
    state = await until(page, checker, `the row from Edit${firstCell} was not locked`,
      s => s.cells[`Edit${firstCell}`].readOnly);
  }
  state = await until(page, checker, "the panel does not tell the finish", s => s.panel.includes(finishLine));
  check(!state.buttonVisible, "Skontroluj still shows after the finish");
  await tap(page, state.cells.Edit28.place);
  await until(page, checker, "a tap did not give the locked Edit28 the focus", s => s.focus === "Edit28");
  check(await keyboardAsked(page) === "none", "a locked cell asks for a keyboard", await keyboardAsked(page));
  await client.detach();
}
