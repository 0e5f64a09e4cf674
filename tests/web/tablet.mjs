// The page on a tablet, as Chromium emulates one (768 x 1024, touch, twice the pixels): the
// exercise played to the finish by touch alone, each cell asking the on-screen keyboard for digits
// and the button for none; and on a phone's screen, smaller than the window, a finger on the
// window scrolls the page, and a tap still reaches the cell under it.
// usage: node tablet.mjs SITE SCREENSHOTS
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { checks, chromium, open, pair, playByTouch, same, serve, tablet, tap, until, windowState } from "./session.mjs";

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

// A phone's screen, upright: the window is wider and taller than it.
async function scrollByTouch(browser, base) {
  const phone = { width: 360, height: 480, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
  const page = await open(browser, url(base), checker, phone);
  const client = await page.createCDPSession();
  // A finger laid on the window, drawn up and to the left.
  await client.send("Input.synthesizeScrollGesture",
    { x: 300, y: 300, xDistance: -200, yDistance: -250, gestureSourceType: "touch", speed: 800 });
  const seen = await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale]);
  check(seen[0] > 0 && seen[1] > 0 && seen[2] === 1,
    "a finger on the window does not scroll a page smaller than it, at the page's own scale", seen);
  await page.screenshot({ path: join(shots, "web-phone-scrolled.png") });
  // The last cell in sight, which the page's scrolling has moved.
  const screen = await page.$eval("#screen", e => { const r = e.getBoundingClientRect(); return [r.x, r.y]; });
  const inSight = Object.entries((await windowState(page)).cells).filter(([, { place: [x, y, w, h] }]) =>
    screen[0] + x >= 0 && screen[0] + x + w <= phone.width && screen[1] + y >= 0 && screen[1] + y + h <= phone.height);
  if (check(inSight.length > 0, "no cell in sight after the scrolling")) {
    const [name, { place }] = inSight.at(-1);
    await tap(page, place);
    await until(page, checker, `a tap on the scrolled window did not reach ${name}`, s => s.focus === name);
  }
  await client.detach();
  await page.close();
}

const site = await serve(folder);
const browser = await chromium();
try {
  await playOnTablet(browser, site.base);
  await scrollByTouch(browser, site.base);
} catch (error) {
  if (error.message !== "gave up")
    check(false, "the test stopped", error.stack);
} finally {
  await browser.close();
  await site.stop();
}
console.log(`tablet: ${checker.failures() === 0 ? "played to the finish by touch" : `${checker.failures()} failed checks`}`);
process.exit(checker.failures() === 0 ? 0 : 1);
