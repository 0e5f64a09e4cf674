// The page on a tablet, as Chromium emulates one (768 x 1024, touch, twice the pixels): the
// exercise played to the finish by touch alone, each cell asking the on-screen keyboard for digits
// and the button for none; and on a phone's screen, smaller than the window, the window at its own
// size, and a finger on it free to pan the page.
// usage: node tablet.mjs SITE SCREENSHOTS
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { checks, open, pair, playByTouch, runChecks, same, serve, tablet, windowState } from "./session.mjs";

const [folder, shots] = process.argv.slice(2);
const checker = checks("tablet");
const { check } = checker;
const url = base => `${base}/?pair=${pair.join(",")}`;

async function playOnTablet(browser, base) {
  const page = await open(browser, url(base), checker, tablet);
  const state = await windowState(page);
  check(same(state.geometry.slice(2), [665, 534]) && state.devicePixelRatio === 2,
    "the window on the tablet is not 665 x 534 CSS pixels at twice the pixels", [state.geometry, state.devicePixelRatio]);
  await playByTouch(page, checker);
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: join(shots, "web-tablet-finish.png") });
  await page.close();
}

// A phone's screen, upright: the window is wider and taller than it. Headless Chromium pans no page
// under synthetic touches, not even a plain one: the test asks what decides that a finger on the
// window pans, the touch-action of each element under it, from Qt's innermost up to the page.
async function scrollByTouch(browser, base) {
  const phone = { width: 360, height: 480, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
  const page = await open(browser, url(base), checker, phone);
  const seen = await page.evaluate(() => {
    const page = document.scrollingElement;
    let at = document.elementFromPoint(300, 300);
    for (let inner = at.shadowRoot?.elementFromPoint(300, 300); inner && inner !== at;
      inner = at.shadowRoot?.elementFromPoint(300, 300))
      at = inner;
    const actions = [];
    for (; at; at = at.parentElement ?? at.getRootNode().host ?? null)
      actions.push(`${at.tagName.toLowerCase()}.${at.className}: ${getComputedStyle(at).touchAction}`);
    return { overflows: [page.scrollWidth > page.clientWidth, page.scrollHeight > page.clientHeight],
      scale: window.visualViewport.scale, actions };
  });
  check(same(seen.overflows, [true, true]) && seen.scale === 1, "the page on a phone is not the window's size, to scroll",
    seen);
  check(seen.actions.length > 2 && seen.actions.every(action => /(auto|manipulation|pan-x pan-y)$/.test(action)),
    "a finger on the window does not pan the page", seen.actions);
  await page.screenshot({ path: join(shots, "web-phone.png") });
  await page.close();
}

const site = await serve(folder);
await runChecks(checker, site, "played to the finish by touch", async browser => {
  await playOnTablet(browser, site.base);
  await scrollByTouch(browser, site.base);
});
