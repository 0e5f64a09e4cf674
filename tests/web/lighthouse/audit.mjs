// Lighthouse's audits of the page in the root's Chromium, as its desktop preset runs them: the
// page must score full marks for accessibility and for best practices; its performance score is
// told, with the audits that hold it back, the site served compressed, as README asks of a server. Lighthouse drives its own Puppeteer, of another version
// than the page's tests, hence the modules of its own (package-lock.json beside this file).
// usage: node audit.mjs SITE
import { createRequire } from "node:module";
import { join } from "node:path";
import { checks, runChecks, serve } from "../session.mjs";

const require = createRequire(join(process.env.EUKLID_NODE_MODULES, "modules.cjs"));
const { default: lighthouse } = await import(require.resolve("lighthouse"));
const { default: desktop } = await import(require.resolve("lighthouse/core/config/desktop-config.js"));

const [folder] = process.argv.slice(2);
const checker = checks("lighthouse");
const { check } = checker;
const full = ["accessibility", "best-practices"];

// Each audit of a category that did not pass, with what Lighthouse says of it.
function shortOf(result, category) {
  return result.categories[category].auditRefs
    .map(ref => result.audits[ref.id])
    .filter(audit => audit.score !== null && audit.score < 1)
    .map(audit => {
      const where = (audit.details?.items ?? []).map(item => item.url ?? item.scriptUrl ?? item.node?.snippet).filter(Boolean);
      return `${audit.id} (${audit.score}): ${audit.displayValue ?? audit.title}${where.length ? ` [${where.join(", ")}]` : ""}`;
    });
}

const site = await serve(folder, true);
await runChecks(checker, site, "full marks for accessibility and best practices", async browser => {
  const page = await browser.newPage();
  const { lhr: result } = await lighthouse(`${site.base}/`,
    { output: "json", logLevel: "error", onlyCategories: [...full, "performance"] }, desktop, page);
  check(result.runtimeError === undefined, "Lighthouse could not audit the page", result.runtimeError);
  for (const category of full) {
    check(result.categories[category].score === 1, `${category} scores below full marks`,
      shortOf(result, category));
  }
  const metrics = ["first-contentful-paint", "largest-contentful-paint", "total-blocking-time", "speed-index",
    "cumulative-layout-shift"].map(id => `${id} ${result.audits[id].displayValue}`);
  console.log(`lighthouse: performance ${Math.round(result.categories.performance.score * 100)}; ${metrics.join(", ")}`);
  console.log(`lighthouse: what holds it back:\n  ${shortOf(result, "performance").join("\n  ")}`);
});
