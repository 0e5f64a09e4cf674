// The page as a learner meets it in a real browser, headless: served by this test on 127.0.0.1,
// the exercise on 1234 and 1000 (all seven rows, as the window tests' worked game) played to the
// finish by keyboard, what the window shows read through the test program's report, the box for
// an entry too large, the page's size, the window's picture against the desktop's (picture.mjs),
// and what the page says when the program cannot run. After each step, what a screen reader meets:
// the page's mirror of the window, where the browser's focus is, in Chromium its accessibility
// tree; what the page's live region told, and axe-core's findings at the start, with the box open
// and at the finish.
// usage: node play.mjs chromium|firefox SITE SCREENSHOTS DESKTOP-PICTURES
import { createServer } from "node:http";
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { extname, join } from "node:path";
import { windowAgainstDesktop } from "./picture.mjs";
import { checks, contentTypes, same, until as untilState, waitMs, windowState } from "./session.mjs";

const require = createRequire(join(process.env.EUKLID_NODE_MODULES, "modules.cjs"));
const puppeteer = require("puppeteer-core");
const axeSource = readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");

const [browserName, site, shots, desktopPictures] = process.argv.slice(2);
const caption = "Euklidov algoritmus na hľadanie najväčšieho spoločného deliteľa";
const [first, second] = [1234, 1000];
// The rows of 1234 : 1000, each as the learner types it into the row's cells.
const rows = [
  ["1", "234"],
  ["1000", "234", "4", "64"],
  ["234", "64", "3", "42"],
  ["64", "42", "1", "22"],
  ["42", "22", "1", "20"],
  ["22", "20", "1", "2"],
  ["20", "2", "10", "0"],
];
const ordinals = ["druhom", "treťom", "štvrtom", "piatom", "šiestom", "siedmom"];
const panelAtStart = ["", "Do tretieho okienka v prvom riadku napíšte podiel a do štvrtého zvyšok.",
  "Potom stlačte Skontroluj.", "", "", ""];
const panelAfterOpening = row => ["",
  `Do okienok v ${ordinals[row - 2]} riadku vpíšte čísla podľa pravidiel Euklidovho algoritmu.`,
  "Potom stlačte Skontroluj", "", "", ""];
const panelAtFinish = ["", "Výborne!", `Najväčším spoločným deliteľom čísel ${first} a ${second} je číslo 2.`,
  "", "", ""];
// What the panel's lines say as one announcement, the empty ones left out.
const told = panel => panel.filter(line => line !== "").join(" ");

// The controls' accessible names, as the desktop's, and the window's focus order.
const columnNames = ["delenec", "deliteľ", "podiel", "zvyšok"];
const accessibleNames = { Button2: "Skontroluj", Memo1: "Správy" };
for (let n = 1; n <= 28; n++)
  accessibleNames[`Edit${n}`] = `${Math.ceil(n / 4)}. riadok, ${columnNames[(n - 1) % 4]}`;
const focusOrder = ["Edit1", "Button2", ...Array.from({ length: 27 }, (_, i) => `Edit${i + 2}`), "Memo1"];

// What the page wrote to its console goes with the first failure: Qt writes its warnings there.
const checker = checks(browserName);
const { check, consoleLines } = checker;
async function agreesWithDesktop(page, point) {
  const shot = join(shots, `web-${browserName}-${point}-window.png`);
  for (const fault of await windowAgainstDesktop(page, point, desktopPictures, shot, 30000))
    check(false, `the window's picture at the ${point} disagrees with the desktop's: ${fault}`);
}

// The site, and the same site broken as a server breaks it: the program's file missing, cut off
// half-way by a server that stops, or sent as another type than application/wasm.
function serve(request, response) {
  const url = new URL(request.url, "http://127.0.0.1");
  const [, fault, ...rest] = url.pathname.split("/");
  const name = rest.join("/") || "index.html";
  let body;
  try {
    body = readFileSync(join(site, name));
  } catch {
    response.writeHead(404).end();
    return;
  }
  if (name === "euklid.wasm" && fault === "missing") {
    response.writeHead(404).end();
    return;
  }
  const type = name === "euklid.wasm" && fault === "mime" ? "application/octet-stream" : contentTypes[extname(name)];
  response.writeHead(200, { "Content-Type": type ?? "application/octet-stream", "Content-Length": body.length });
  if (name === "euklid.wasm" && fault === "cut") {
    response.write(body.subarray(0, body.length >> 1), () => response.destroy());
    return;
  }
  response.end(body);
}

function launch() {
  const profile = mkdtempSync(join(tmpdir(), `euklid-${browserName}-`));
  const asRoot = process.getuid?.() === 0;
  if (browserName === "chromium") {
    return [profile, puppeteer.launch({
      browser: "chrome", executablePath: "/usr/bin/chromium", headless: true, userDataDir: profile,
      // The network is closed but for this machine: nothing may try to reach out.
      args: ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
        ...(asRoot ? ["--no-sandbox"] : [])],
    })];
  }
  return [profile, puppeteer.launch({
    browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true, userDataDir: profile,
    protocol: "webDriverBiDi",
  })];
}

const until = (page, what, test) => untilState(page, checker, what, test);

async function open(browser, base, path, viewport = { width: 800, height: 600, deviceScaleFactor: 1 }, before) {
  const page = await browser.newPage();
  page.on("console", message => consoleLines.push(message.text()));
  page.on("pageerror", error => consoleLines.push(String(error)));
  await page.setViewport(viewport);
  if (before)
    await page.evaluateOnNewDocument(before);
  await page.goto(`${base}${path}`);
  return page;
}

// Every text that the page's live region was given, in turn, from before the program starts.
function recordAnnouncements() {
  window.euklidHeard = [];
  new MutationObserver(records => {
    // By where it was added: a text replaced at once is gone from there by now.
    for (const record of records) {
      if (record.target.parentNode?.id === "announcements" && record.addedNodes.length > 0) {
        window.euklidFirstHeardAt ??= performance.now();
        window.euklidHeard.push(...[...record.addedNodes].map(node => node.textContent));
      }
    }
  }).observe(document, { childList: true, subtree: true });
}
async function checkHeard(page, what, expected) {
  let heard = [];
  const deadline = Date.now() + (expected.length > 0 ? waitMs : 0);
  do {
    heard = heard.concat(await page.evaluate(() => window.euklidHeard.splice(0)));
    if (heard.length >= expected.length)
      break;
    await new Promise(resolve => setTimeout(resolve, 50));
  } while (Date.now() < deadline);
  check(same(heard, expected), `${what}: the live region told another thing than ${JSON.stringify(expected)}`, heard);
}

// The text of the mirror's element that has the browser's focus, through Qt's shadow tree.
function focusedInPage() {
  let element = document.activeElement;
  while (element?.shadowRoot?.activeElement)
    element = element.shadowRoot.activeElement;
  return element?.getAttribute("aria-label") ?? element?.textContent ?? null;
}

// The nodes of Chromium's accessibility tree in the page's order, those it leaves out left out.
async function accessibilityTree(cdp) {
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  const byId = new Map(nodes.map(node => [node.nodeId, node]));
  const inOrder = [];
  const walk = node => {
    if (!node.ignored) {
      inOrder.push({ role: node.role?.value, name: node.name?.value ?? "", value: node.value?.value ?? "",
        ...Object.fromEntries((node.properties ?? []).map(p => [p.name, p.value.value])) });
    }
    for (const id of node.childIds ?? [])
      walk(byId.get(id));
  };
  walk(nodes[0]);
  return inOrder;
}

// What a screen reader would read differently from what the window shows, in Chromium's
// accessibility tree: the controls, their order, names, roles, texts and states, the focus, the
// box and the live region.
function treeFaults(tree, state) {
  const faults = [];
  const names = Object.values(accessibleNames);
  const controls = tree.filter(node => ["textbox", "button"].includes(node.role) && names.includes(node.name));
  // While the box is open the window is inert, as it takes no input.
  const shown = state.errorBox ? [] : focusOrder.filter(name => name !== "Button2" || state.buttonVisible);
  if (!same(controls.map(node => node.name), shown.map(name => accessibleNames[name])))
    faults.push(["the controls in their order", controls.map(node => node.name)]);
  for (const node of controls) {
    const name = Object.keys(accessibleNames).find(key => accessibleNames[key] === node.name);
    const expected = name === "Button2" ? { role: "button" }
      : name === "Memo1" ? { role: "textbox", value: state.panel.join("\n"), readonly: true, multiline: true }
      : { role: "textbox", value: state.cells[name].text, readonly: state.cells[name].readOnly, multiline: false };
    const seen = Object.fromEntries(Object.keys(expected).map(key => [key, node[key]]));
    if (!same(seen, expected))
      faults.push([name, seen]);
  }
  const focused = tree.filter(node => node.focused && node.role !== "RootWebArea");
  const box = tree.find(node => node.role === "dialog");
  if (state.errorBox) {
    if (box?.name !== state.errorBox.text || !tree.some(node => node.role === "StaticText" && node.name === state.errorBox.text))
      faults.push(["the box is no dialog with its message", box]);
    if (!same(focused.map(node => [node.role, node.name]), [["button", "OK"]]))
      faults.push(["the focus in the box", focused]);
  } else {
    const expected = state.focus === "Form1" ? ["group", caption] : [state.focus === "Button2" ? "button" : "textbox",
      accessibleNames[state.focus]];
    if (box || !same(focused.map(node => [node.role, node.name]), [expected]))
      faults.push(["the focus", focused.map(node => [node.role, node.name]).concat(box ? [["box", box.name]] : [])]);
  }
  if (!tree.some(node => node.live === "polite"))
    faults.push(["no live region"]);
  return faults;
}

// The page's mirror as the window shows it once the mirror has caught up with the window; in
// Chromium, the accessibility tree too.
async function checkMirror(page, cdp, what, state) {
  const deadline = Date.now() + waitMs;
  let faults;
  for (;;) {
    faults = [];
    const focused = await page.evaluate(focusedInPage);
    const expected = state.errorBox ? "OK" : state.focus === "Form1" ? caption : accessibleNames[state.focus];
    if (focused !== expected)
      faults.push(["the browser's focus", focused]);
    if (cdp)
      faults.push(...treeFaults(await accessibilityTree(cdp), state));
    if (faults.length === 0 || Date.now() > deadline)
      break;
    await new Promise(resolve => setTimeout(resolve, 50));
    state = await windowState(page);
  }
  // The play stops at the first: a wrong mirror would be waited for again at every step.
  if (!check(faults.length === 0, `${what}: the page's mirror is not the window`, faults))
    throw new Error("gave up");
}

async function checkAxe(page, what) {
  if (!await page.evaluate(() => typeof window.axe === "object"))
    await page.addScriptTag({ content: axeSource });
  const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
    .map(v => `${v.id}: ${v.nodes.map(node => node.target.join(" ")).join(", ")}`));
  check(violations.length === 0, `axe-core finds faults ${what}`, violations);
}

async function playExercise(browser, base) {
  const page = await open(browser, base, `/site/?pair=${first},${second}`, undefined, recordAnnouncements);
  const cdp = browserName === "chromium" ? await page.createCDPSession() : null;
  await page.waitForFunction(() => typeof window.euklidWindowState === "function", { timeout: waitMs });
  // until, then the mirror checked against what the window shows.
  const seen = async (what, test) => {
    const state = await until(page, what, test);
    await checkMirror(page, cdp, what, state);
    return state;
  };
  let state = await seen("the window did not show the drawn pair",
    s => s.cells.Edit1.text === String(first) && s.cells.Edit2.text === String(second));
  await checkHeard(page, "at the start", [told(panelAtStart)]);
  // Told in the batch of events that tells of the page's load, the start is dropped by Orca; a
  // millisecond spare, for a browser's coarsened clock.
  const quiet = await page.evaluate(() =>
    window.euklidFirstHeardAt - performance.getEntriesByType("navigation")[0].loadEventEnd);
  check(quiet >= 499, "the page told of its start sooner than half a second after its load", quiet);
  await checkAxe(page, "at the start");

  check(await page.evaluate(() => document.documentElement.lang) === "sk", "the page is not in Slovak");
  check(await page.title() === state.title && state.title === caption, "the page's title is not the window's caption",
    await page.title());
  const box = await page.$eval("#screen", e => { const r = e.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; });
  check(same(box, [0, 0, 665, 534]), "the window's box in the page is not 665 x 534 CSS pixels", box);
  check(same(state.geometry.slice(2), [665, 534]), "the window is not 665 x 534", state.geometry);
  check(same(state.panel, panelAtStart), "the panel at the start", state.panel);
  check(state.focus === "Edit1", "the focus at the start is not on the first number", state.focus);
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: join(shots, `web-${browserName}-start.png`) });
  await agreesWithDesktop(page, "start");

  const keys = async (...names) => { for (const name of names) await page.keyboard.press(name); };
  const tabs = (n, shift = false) => Array(n).fill(shift ? "Shift+Tab" : "Tab");
  const pressKeys = async list => {
    for (const key of list) {
      if (key === "Shift+Tab") {
        await page.keyboard.down("Shift");
        await page.keyboard.press("Tab");
        await page.keyboard.up("Shift");
      } else {
        await page.keyboard.press(key);
      }
    }
  };
  // The page's keyboard goes to the window as a learner's click on the banner gives it.
  await page.mouse.click(300, 40);
  await pressKeys(tabs(1));
  state = await seen("Tab from the first number did not reach Skontroluj", s => s.focus === "Button2");

  // A wrong row 1: Enter in a cell does not check it; Space on the button does, and erases it.
  await pressKeys(tabs(2));
  await page.keyboard.type("2");
  await pressKeys(tabs(1));
  await page.keyboard.type("5");
  await keys("Enter");
  state = await seen("row 1's typing did not show", s => s.cells.Edit3.text === "2" && s.cells.Edit4.text === "5");
  check(same(state.panel, panelAtStart), "Enter in a cell changed the panel", state.panel);
  await pressKeys(tabs(3, true));
  await keys(" ");
  state = await seen("the wrong row 1 was not erased", s => s.cells.Edit3.text === "" && s.cells.Edit4.text === "");
  check(same(state.panel, panelAtStart), "a wrong row changed the panel", state.panel);
  await checkHeard(page, "after a wrong row", [`Zmazané: ${accessibleNames.Edit3}; ${accessibleNames.Edit4}.`]);
  check(state.focus === "Button2", "the check left Skontroluj", state.focus);

  // An entry too large: the box, captioned with the program's name, modal over the window, and
  // the keyboard back on Skontroluj after OK, so that Enter checks and opens it once more.
  await pressKeys(tabs(2));
  await page.keyboard.type("99999999999");
  await pressKeys(tabs(2, true));
  for (const [key, confirm] of [["Enter", "Enter"], [" ", " "]]) {
    await keys(key);
    state = await seen(`no error box after ${key} on Skontroluj`, s => s.errorBox !== null);
    check(state.errorBox.title === "euklid", "the box's caption is not the program's name", state.errorBox.title);
    check(state.errorBox.text === "'99999999999' is not a valid integer value.", "the box's message", state.errorBox.text);
    state = await seen("the error box did not get the keyboard", s => s.errorBox.hasFocus);
    if (key === "Enter") {
      await checkAxe(page, "with the box open");
      await page.screenshot({ path: join(shots, `web-${browserName}-error-box.png`) });
      const faces = await page.evaluate(() => [document.body,
        document.getElementById("qt-shadow-container").shadowRoot.querySelector(".window-name")]
        .map(e => getComputedStyle(e).fontFamily));
      check(faces[0] === faces[1], "the box's title bar is not in the page's face", faces);
      // A click on a cell of the window reaches nothing while the box is open.
      await page.mouse.click(272 + 36, 224 + 13);
      state = await windowState(page);
      check(state.errorBox !== null && state.errorBox.hasFocus, "a click on the window took the keyboard from the box",
        state.focus);
    }
    await keys(confirm);
    state = await seen(`the error box did not close on ${confirm}`, s => s.errorBox === null);
    state = await seen("the keyboard is not back on Skontroluj after the box", s => s.focus === "Button2");
  }
  await checkHeard(page, "after the box", []);

  // Right rows to the finish: each row's cells reached by Tab from Skontroluj, their text selected
  // as the keyboard enters them, and the row locked once it is right. Row 1's remainder is reached
  // by the browser's focus, moved onto its mirror as a screen reader moves it; in Chromium, row 2
  // is typed as an on-screen keyboard inserts text, without keys.
  const focusMirrored = name => page.evaluate(label => document.getElementById("qt-shadow-container").shadowRoot
    .querySelector(`[aria-label="${label}"]`).focus(), accessibleNames[name]);
  for (let row = 1; row <= rows.length; row++) {
    const firstCell = row === 1 ? 3 : 4 * row - 3;
    await pressKeys(tabs(firstCell - 1));
    for (let i = 0; i < rows[row - 1].length; i++) {
      const name = `Edit${firstCell + i}`;
      state = await seen(`the focus did not reach ${name}`, s => s.focus === name);
      check(state.cells[name].selected === state.cells[name].text, `${name}'s text is not selected as Tab enters it`,
        state.cells[name]);
      if (row === 2 && browserName === "chromium")
        await page.keyboard.sendCharacter(rows[row - 1][i]);
      else
        await page.keyboard.type(rows[row - 1][i]);
      if (i + 1 < rows[row - 1].length && row === 1)
        await focusMirrored(`Edit${firstCell + i + 1}`);
      else if (i + 1 < rows[row - 1].length)
        await pressKeys(tabs(1));
    }
    await pressKeys(tabs(firstCell + rows[row - 1].length - 2, true));
    state = await seen(`Shift+Tab from row ${row} did not reach Skontroluj`, s => s.focus === "Button2");
    await keys(row % 2 ? " " : "Enter");
    const last = row === rows.length;
    state = await seen(`row ${row} was not accepted`,
      s => same(s.panel, last ? panelAtFinish : panelAfterOpening(row + 1)));
    for (let i = 0; i < rows[row - 1].length; i++) {
      const cell = state.cells[`Edit${firstCell + i}`];
      check(cell.readOnly && cell.text === rows[row - 1][i], `row ${row} is not locked with its numbers`, cell);
    }
    await checkHeard(page, `after row ${row}`, [told(last ? panelAtFinish : panelAfterOpening(row + 1))]);
  }
  await checkAxe(page, "at the finish");
  check(!state.buttonVisible, "Skontroluj still shows after the finish");
  check(state.focus === "Form1", "a control kept the focus after the finish", state.focus);
  await agreesWithDesktop(page, "finish");
  // Nothing takes typing after the finish: neither the panel, the control before the window in
  // the focus order, nor the last row's remainder, before it.
  await pressKeys(tabs(1, true));
  state = await seen("Shift+Tab after the finish did not reach the panel", s => s.focus === "Memo1");
  await page.keyboard.type("7");
  await pressKeys(tabs(1, true));
  state = await seen("Shift+Tab from the panel did not reach the last remainder", s => s.focus === "Edit28");
  await page.keyboard.type("7");
  state = await windowState(page);
  check(same(state.panel, panelAtFinish), "the panel took typing after the finish", state.panel);
  check(state.cells.Edit28.text === "0", "the finished last row took typing", state.cells.Edit28);
  await checkHeard(page, "after typing at the finish", []);
  await page.screenshot({ path: join(shots, `web-${browserName}-finish.png`) });

  const stored = await page.evaluate(() => [document.cookie, localStorage.length, sessionStorage.length]);
  check(same(stored, ["", 0, 0]), "the page stored something in the browser", stored);
  await page.close();
}

// At the browser's 2x zoom the banner is drawn for it, sharp; in a page smaller than the window,
// the page scrolls, as the desktop window shows scroll bars below its size.
async function checkZoomAndScrolling(browser, base) {
  const zoomed = await open(browser, base, `/site/?pair=${first},${second}`, { width: 800, height: 600, deviceScaleFactor: 2 });
  await zoomed.waitForFunction(() => typeof window.euklidWindowState === "function", { timeout: waitMs });
  const state = await until(zoomed, "the zoomed window did not show the drawn pair", s => s.cells.Edit1.text === String(first));
  check(state.devicePixelRatio === 2 && state.bannerRatio === 2, "the banner is not drawn for 2x",
    [state.devicePixelRatio, state.bannerRatio]);
  check(same(state.geometry.slice(2), [665, 534]), "the zoomed window is not 665 x 534 CSS pixels", state.geometry);
  await zoomed.screenshot({ path: join(shots, `web-${browserName}-2x.png`) });
  await zoomed.setViewport({ width: 500, height: 400, deviceScaleFactor: 1 });
  const scrolls = await zoomed.evaluate(() => {
    const page = document.scrollingElement;
    return [page.scrollWidth > page.clientWidth, page.scrollHeight > page.clientHeight];
  });
  check(same(scrolls, [true, true]), "a page smaller than the window does not scroll", scrolls);
  await zoomed.close();
}

// The page's words when the program cannot run: no WebAssembly, the program's file missing or
// cut off half-way; sent as another type, the program still starts, compiled from its bytes.
async function checkFailures(browser, base) {
  const wrongType = await browser.newPage();
  await wrongType.goto(`${base}/mime/?pair=${first},${second}`);
  try {
    await wrongType.waitForFunction(() => typeof window.euklidWindowState === "function", { timeout: waitMs });
  } catch {
    check(false, "sent as another type than application/wasm, the program did not start");
  }
  await wrongType.close();

  const cases = [
    { name: "no WebAssembly", path: "/site/", before: () => { delete window.WebAssembly; }, says: "WebAssembly" },
    { name: "euklid.wasm missing", path: "/missing/", says: "application/wasm" },
    { name: "euklid.wasm cut off", path: "/cut/", says: "application/wasm" },
  ];
  for (const { name, path, before, says } of cases) {
    const page = await browser.newPage();
    if (before)
      await page.evaluateOnNewDocument(before);
    await page.goto(`${base}${path}`);
    try {
      await page.waitForSelector("#status.failed", { visible: true, timeout: waitMs });
      const text = await page.$eval("#status", e => e.textContent);
      check(text.includes(says), `${name}: the page does not say what to do`, text);
    } catch (error) {
      check(false, `${name}: the page says nothing`, String(error));
    }
    await page.close();
  }
}

const server = createServer(serve);
await new Promise(resolve => server.listen(0, "127.0.0.1", resolve));
const base = `http://127.0.0.1:${server.address().port}`;
const [profile, launching] = launch();
const browser = await launching;
try {
  await playExercise(browser, base);
  await checkZoomAndScrolling(browser, base);
  await checkFailures(browser, base);
} catch (error) {
  if (error.message !== "gave up")
    check(false, "the test stopped", error.stack);
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
const failures = checker.failures();
console.log(`${browserName}: ${failures === 0 ? "the exercise played to the finish" : `${failures} failed checks`}`);
process.exit(failures === 0 ? 0 : 1);
