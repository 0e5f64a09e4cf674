// The page's picture of the window against the desktop's, drawn from the same sources on the same
// game: the controls' places and sizes, their colours and their texts must agree; what each
// platform's font rasteriser does to the glyphs' edges may differ, and only inside the text areas
// the desktop program names.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { inflateSync } from "node:zlib";

// An 8-bit RGB or RGBA PNG, not interlaced, as Chromium, Firefox and Qt write them, as RGBA.
export function readPng(file) {
  const chunks = [];
  let width, height, colourType;
  for (let at = 8; at < file.length;) {
    const length = file.readUInt32BE(at);
    const type = file.toString("latin1", at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      [width, height, colourType] = [body.readUInt32BE(0), body.readUInt32BE(4), body[9]];
      if (body[8] !== 8 || ![2, 6].includes(colourType) || body[12] !== 0)
        throw new Error("not an 8-bit RGB or RGBA PNG without interlacing");
    } else if (type === "IDAT") {
      chunks.push(body);
    }
    at += length + 12;
  }
  const channels = colourType === 6 ? 4 : 3;
  const stride = width * channels;
  const packed = inflateSync(Buffer.concat(chunks));
  const rows = new Uint8Array(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = packed[y * (stride + 1)];
    const line = packed.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c;
      const paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a
        : Math.abs(p - b) <= Math.abs(p - c) ? b : c;
      const predicted = [0, a, b, (a + b) >> 1, paeth][filter];
      rows[y * stride + x] = line[x] + predicted;
    }
  }
  const rgba = new Uint8Array(width * height * 4);
  for (let i = 0; i < width * height; i++) {
    rgba.set(rows.subarray(i * channels, i * channels + 3), i * 4);
    rgba[i * 4 + 3] = 255;
  }
  return { width, height, rgba };
}

const pixel = (picture, x, y) => picture.rgba.subarray((y * picture.width + x) * 4, (y * picture.width + x) * 4 + 3);
const distance = (p, q) => Math.max(Math.abs(p[0] - q[0]), Math.abs(p[1] - q[1]), Math.abs(p[2] - q[2]));
const span = box => (box ? `${box[0]},${box[1]} to ${box[2]},${box[3]}` : "nothing");
const hex = p => `#${[...p].map(v => v.toString(16).padStart(2, "0")).join("")}`;

// Within this of each other, two colours are the same: a browser's screenshot may round a
// channel otherwise than Qt's image does.
const sameColour = 8;
// Of a text area: its ink's box may reach a pixel further on either side, its ink's weight may
// differ by this part, for the glyphs' antialiased edges.
const inkBoxSlack = 1;
const inkWeightSlack = 0.15;

// The colour most of the area has.
function background(picture, [left, top, width, height]) {
  const counts = new Map();
  for (let y = top; y < top + height; y++) {
    for (let x = left; x < left + width; x++) {
      const key = hex(pixel(picture, x, y));
      counts.set(key, (counts.get(key) ?? 0) + 1);
    }
  }
  const [key] = [...counts].reduce((best, entry) => (entry[1] > best[1] ? entry : best));
  return [1, 3, 5].map(i => parseInt(key.slice(i, i + 2), 16));
}

// How much text an area holds, and the box it lies in: each pixel weighs as far as it is from
// the background, a pixel weighing over a quarter is in the box.
function ink(picture, [left, top, width, height]) {
  const paper = background(picture, [left, top, width, height]);
  let weight = 0;
  const box = [Infinity, Infinity, -Infinity, -Infinity];
  for (let y = top; y < top + height; y++) {
    for (let x = left; x < left + width; x++) {
      const d = distance(pixel(picture, x, y), paper);
      weight += d / 255;
      if (d > 64) {
        box[0] = Math.min(box[0], x);
        box[1] = Math.min(box[1], y);
        box[2] = Math.max(box[2], x);
        box[3] = Math.max(box[3], y);
      }
    }
  }
  return { paper, weight, box: Number.isFinite(box[0]) ? box : null };
}

// What disagrees between the page's picture and the desktop's, one sentence each; none if they
// agree. textAreas are [left, top, width, height] in the window.
export function comparePictures(page, desktop, textAreas) {
  if (page.width !== desktop.width || page.height !== desktop.height)
    return [`the page's picture is ${page.width} x ${page.height}, the desktop's ${desktop.width} x ${desktop.height}`];
  const faults = [];
  const inText = new Uint8Array(page.width * page.height);
  for (const [left, top, width, height] of textAreas) {
    for (let y = top; y < top + height; y++)
      inText.fill(1, y * page.width + left, y * page.width + left + width);
  }
  // Everything but the text, pixel by pixel: the controls' frames and faces, the banner, the
  // window's background.
  let off = 0;
  const offBox = [Infinity, Infinity, -Infinity, -Infinity];
  let example;
  for (let y = 0; y < page.height; y++) {
    for (let x = 0; x < page.width; x++) {
      if (inText[y * page.width + x] || distance(pixel(page, x, y), pixel(desktop, x, y)) <= sameColour)
        continue;
      off++;
      example ??= `at ${x},${y} ${hex(pixel(page, x, y))} where the desktop has ${hex(pixel(desktop, x, y))}`;
      [offBox[0], offBox[1]] = [Math.min(offBox[0], x), Math.min(offBox[1], y)];
      [offBox[2], offBox[3]] = [Math.max(offBox[2], x), Math.max(offBox[3], y)];
    }
  }
  if (off > 0)
    faults.push(`${off} pixels outside the text differ, from ${offBox[0]},${offBox[1]} to ${offBox[2]},${offBox[3]}; ${example}`);
  // Each text area: its background, where its text lies, and how much of it there is.
  for (const area of textAreas) {
    const [seen, meant] = [ink(page, area), ink(desktop, area)];
    const where = `the text area ${area.join(",")}`;
    if (distance(seen.paper, meant.paper) > sameColour)
      faults.push(`${where} is ${hex(seen.paper)} where the desktop's is ${hex(meant.paper)}`);
    if (!seen.box !== !meant.box || (seen.box && seen.box.some((v, i) => Math.abs(v - meant.box[i]) > inkBoxSlack)))
      faults.push(`${where}: its text lies in ${span(seen.box)} where the desktop's lies in ${span(meant.box)}`);
    if (Math.abs(seen.weight - meant.weight) > inkWeightSlack * Math.max(meant.weight, 1))
      faults.push(`${where}: its text weighs ${seen.weight.toFixed(1)} where the desktop's weighs ${meant.weight.toFixed(1)}`);
  }
  return faults;
}

// The window's picture in the page against the desktop's at the same point of the game, in
// DESKTOP as DesktopPictures.cpp writes them; the page's is written to SHOT. Taken again until
// they agree or the wait is over, for Qt paints in the browser's next frame: the faults of the
// last one.
export async function windowAgainstDesktop(page, point, desktop, shot, waitMs) {
  const meant = readPng(readFileSync(join(desktop, `${point}.png`)));
  const textAreas = JSON.parse(readFileSync(join(desktop, "text.json"), "utf8"))[point];
  const deadline = Date.now() + waitMs;
  for (;;) {
    const seen = await page.screenshot({ path: shot, clip: { x: 0, y: 0, width: meant.width, height: meant.height } });
    const faults = comparePictures(readPng(Buffer.from(seen)), meant, textAreas);
    if (faults.length === 0 || Date.now() > deadline)
      return faults;
    await new Promise(resolve => setTimeout(resolve, 200));
  }
}
