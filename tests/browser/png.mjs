// PNG pictures in node: a part cut out (WebDriver takes a picture of the
// whole window only, where playwright can be given a clip), and two
// compared as they look. Reads the 8-bit RGB and RGBA pictures that
// browsers take, without interlacing.
import { crc32, deflateSync, inflateSync } from 'node:zlib';

const SIGNATURE = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);

function chunks(png) {
  const out = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    out.push({ type: png.toString('latin1', at + 4, at + 8), data: png.subarray(at + 8, at + 8 + length) });
    at += 12 + length;
  }
  return out;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])) >>> 0, 0);
  return Buffer.concat([head, data, crc]);
}

function paeth(a, b, c) {
  const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The rows of the picture as bytes, each row's filter undone.
function rows(raw, width, height, bpp) {
  const stride = width * bpp, out = [];
  let prev = Buffer.alloc(stride);
  for (let y = 0, at = 0; y < height; y++, at += stride + 1) {
    const filter = raw[at], line = Buffer.from(raw.subarray(at + 1, at + 1 + stride));
    for (let x = 0; x < stride; x++) {
      const a = x >= bpp ? line[x - bpp] : 0, b = prev[x], c = x >= bpp ? prev[x - bpp] : 0;
      const add = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter];
      line[x] = (line[x] + add) & 255;
    }
    out.push(line);
    prev = line;
  }
  return out;
}

export function pngSize(png) {
  return { width: png.readUInt32BE(16), height: png.readUInt32BE(20) };
}

// The picture's header and its rows of pixels.
function decode(png) {
  if (!png.subarray(0, 8).equals(SIGNATURE)) throw new Error('not a PNG picture');
  const parts = chunks(png), ihdr = parts[0].data;
  const [w, h, depth, colour, interlace] = [ihdr.readUInt32BE(0), ihdr.readUInt32BE(4), ihdr[8], ihdr[9], ihdr[12]];
  const bpp = { 2: 3, 6: 4 }[colour];
  if (depth !== 8 || !bpp || interlace !== 0) throw new Error('a PNG picture of a kind not read here');
  return { ihdr, w, h, bpp, rows: rows(inflateSync(Buffer.concat(parts.filter(p => p.type === 'IDAT').map(p => p.data))), w, h, bpp) };
}

// Whether two pictures show the same: of one size, and each channel of
// each pixel within tolerance (an engine may draw the edges of a glyph a
// shade apart from one paint to the next).
export function samePicture(a, b, tolerance = 2) {
  const p = decode(a), q = decode(b);
  if (p.w !== q.w || p.h !== q.h || p.bpp !== q.bpp) return false;
  return p.rows.every((r, y) => r.every((v, x) => Math.abs(v - q.rows[y][x]) <= tolerance));
}

// The part of png at x, y of width by height pixels, as a PNG.
export function cropPng(png, { x, y, width, height }) {
  const { ihdr, w, h, bpp, rows: all } = decode(png);
  const [x0, y0] = [Math.max(0, Math.round(x)), Math.max(0, Math.round(y))];
  const [cw, ch] = [Math.min(w - x0, Math.round(width)), Math.min(h - y0, Math.round(height))];
  const picked = all.slice(y0, y0 + ch).map(r => Buffer.concat([Buffer.from([0]), r.subarray(x0 * bpp, (x0 + cw) * bpp)]));
  const head = Buffer.from(ihdr);
  head.writeUInt32BE(cw, 0);
  head.writeUInt32BE(ch, 4);
  return Buffer.concat([SIGNATURE, chunk('IHDR', head), chunk('IDAT', deflateSync(Buffer.concat(picked))),
                        chunk('IEND', Buffer.alloc(0))]);
}
