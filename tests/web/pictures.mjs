// Pictures the checks compare: Chromium's PNG screenshots decoded, and a few
// measures of difference between two of them.
import { inflateSync } from 'node:zlib';

// 8-bit RGB or RGBA, not interlaced (what Chromium writes): width, height
// and RGBA rows.
export function decodePng(buf) {
  let pos = 8, width = 0, height = 0, type = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), kind = buf.toString('latin1', pos + 4, pos + 8);
    const body = buf.subarray(pos + 8, pos + 8 + len);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4); type = body[9];
      if (body[8] !== 8 || (type !== 2 && type !== 6) || body[12] !== 0) throw new Error('unexpected PNG format');
    } else if (kind === 'IDAT') idat.push(body);
    pos += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const bpp = type === 6 ? 4 : 3, stride = width * bpp;
  const rgba = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)], line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= bpp ? line[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][f];
      line[i] = (line[i] + pred) & 255;
    }
    for (let x = 0; x < width; x++)
      for (let k = 0; k < 4; k++) rgba[(y * width + x) * 4 + k] = k < bpp ? line[x * bpp + k] : 255;
    prev = line;
  }
  return { width, height, rgba };
}

// Mean colour difference of two same-sized pictures, 0 to 255.
export function difference(a, b) {
  let sum = 0;
  for (let i = 0; i < a.rgba.length; i += 4)
    for (let k = 0; k < 3; k++) sum += Math.abs(a.rgba[i + k] - b.rgba[i + k]);
  return sum / (a.width * a.height * 3);
}

// The same within a square of half-side r around (cx, cy).
export function regionDifference(a, b, cx, cy, r) {
  let sum = 0, n = 0;
  for (let y = cy - r; y <= cy + r; y++)
    for (let x = cx - r; x <= cx + r; x++, n++)
      for (let k = 0; k < 3; k++) sum += Math.abs(a.rgba[(y * a.width + x) * 4 + k] - b.rgba[(y * b.width + x) * 4 + k]);
  return sum / (n * 3);
}

// The share of pixels whose largest channel difference exceeds `limit`.
export function shareOff(a, b, limit) {
  let n = 0;
  for (let i = 0; i < a.rgba.length; i += 4) {
    const d = Math.max(Math.abs(a.rgba[i] - b.rgba[i]), Math.abs(a.rgba[i + 1] - b.rgba[i + 1]),
      Math.abs(a.rgba[i + 2] - b.rgba[i + 2]));
    if (d > limit) n++;
  }
  return n / (a.width * a.height);
}

// Distinct colours, coarsely: a blank or single-colour page has one or two.
export function colourCount(img, rect = { x: 0, y: 0, width: img.width, height: img.height }) {
  const seen = new Set();
  for (let y = rect.y; y < rect.y + rect.height; y += 3)
    for (let x = rect.x; x < rect.x + rect.width; x += 7) {
      const i = (y * img.width + x) * 4;
      seen.add(((img.rgba[i] >> 4) << 8) | ((img.rgba[i + 1] >> 4) << 4) | (img.rgba[i + 2] >> 4));
    }
  return seen.size;
}
