// The page kept for use without the network, in the root's Chromium on an emulated tablet: Chromium
// finds it installable as an app; after the first visit the server goes away and the page loads
// and plays to the finish from the service worker's cache, the only thing it stores. A server
// caught half-way through an update (the new service worker, the old euklid.js) is not taken; a
// whole new build is, on the visit after the one that finds it, and then runs without the server.
// usage: node offline.mjs SITE CMAKE SERVICE_WORKER_SCRIPT SW_TEMPLATE
import { appendFileSync, cpSync, mkdtempSync, readdirSync, rmSync } from "node:fs";
import { execFileSync } from "node:child_process";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { checks, open, pair, playByTouch, runChecks, same, serve, tablet } from "./session.mjs";

const [built, cmake, swScript, swTemplate] = process.argv.slice(2);
const checker = checks("offline");
const { check } = checker;

// The build as it is; a new one, whose euklid.js marks the page; and the server half-way from the
// one to the other, the new service worker already there.
const work = mkdtempSync(join(tmpdir(), "euklid-offline-"));
const [current, next, halfway] = ["current", "next", "halfway"].map(name => join(work, name));
cpSync(built, current, { recursive: true });
cpSync(built, next, { recursive: true });
appendFileSync(join(next, "euklid.js"), '\nglobalThis.euklidBuild = "next";\n');
execFileSync(cmake, [`-DFOLDER=${next}`, `-DTEMPLATE=${swTemplate}`, "-P", swScript]);
cpSync(current, halfway, { recursive: true });
cpSync(join(next, "sw.js"), join(halfway, "sw.js"));
const filesOf = folder => readdirSync(folder).filter(name => name !== "sw.js").sort();

const url = base => `${base}/?pair=${pair.join(",")}`;
const build = page => page.evaluate(() => globalThis.euklidBuild ?? "current");

// What the page keeps in the browser: cookies, the two storages, IndexedDB's databases, and the
// caches, each with the files it holds.
function stored(page) {
  return page.evaluate(async () => {
    const caches_ = {};
    for (const name of await caches.keys()) {
      const requests = await (await caches.open(name)).keys();
      caches_[name] = requests.map(request => new URL(request.url).pathname.slice(1)).sort();
    }
    return { cookie: document.cookie, local: localStorage.length, session: sessionStorage.length,
      databases: (await indexedDB.databases()).map(database => database.name), caches: caches_ };
  });
}
function checkStored(found, folder, what) {
  const names = Object.keys(found.caches);
  check(found.cookie === "" && found.local === 0 && found.session === 0 && found.databases.length === 0,
    `${what}: the page stored more than its files`, found);
  check(names.length === 1 && same(found.caches[names[0]], filesOf(folder)),
    `${what}: the cache does not hold the site's files, once`, found.caches);
  return names[0];
}

// The service worker's part once the page has shown: active, or an update's outcome.
const activated = page => page.waitForFunction(async () =>
  (await navigator.serviceWorker.ready).active.state === "activated", { timeout: 120000, polling: 100 });
function updateOutcome(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    const worker = registration.installing ?? registration.waiting;
    if (!worker)
      return "no update";
    return new Promise(resolve => {
      const settled = () => ["installed", "redundant"].includes(worker.state) && resolve(worker.state);
      worker.addEventListener("statechange", settled);
      settled();
    });
  });
}

async function installable(page) {
  const client = await page.createCDPSession();
  const { installabilityErrors } = await client.send("Page.getInstallabilityErrors");
  const manifest = await client.send("Page.getAppManifest");
  await client.detach();
  check(installabilityErrors.length === 0, "Chromium does not find the page installable", installabilityErrors);
  check(manifest.errors.length === 0, "Chromium finds faults in the manifest", manifest.errors);
}

async function visit(browser, base, what, expected) {
  const page = await open(browser, url(base), checker, tablet);
  check(await build(page) === expected, `${what}: the page runs another build`, await build(page));
  return page;
}

const site = await serve(current);
process.on("exit", () => rmSync(work, { recursive: true, force: true }));
await runChecks(checker, site, "played without the server, and updated", async browser => {
  let page = await visit(browser, site.base, "the first visit", "current");
  await activated(page);
  await installable(page);
  const first = checkStored(await stored(page), current, "after the first visit");
  await page.close();

  await site.stop();
  page = await visit(browser, site.base, "without the server", "current");
  await playByTouch(page, checker);
  checkStored(await stored(page), current, "without the server");
  await page.close();

  await site.start();
  site.folder = halfway;
  page = await visit(browser, site.base, "half-way through an update", "current");
  check(await updateOutcome(page) === "redundant", "the service worker took a server half-way through an update",
    await updateOutcome(page));
  check(checkStored(await stored(page), current, "half-way through an update") === first,
    "half-way through an update, the cache changed");
  await page.close();

  site.folder = next;
  page = await visit(browser, site.base, "the visit that finds the new build", "current");
  check(await updateOutcome(page) === "installed", "the new build was not installed", await updateOutcome(page));
  await page.close();
  page = await visit(browser, site.base, "the visit after", "next");
  await activated(page);
  check(checkStored(await stored(page), next, "after the update") !== first, "the update kept the old cache's name");
  await page.close();

  await site.stop();
  page = await visit(browser, site.base, "the new build without the server", "next");
  await page.close();
});
