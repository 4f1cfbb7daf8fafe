// Decodes the PNG screenshots chromium makes (8 bits per channel, RGB or RGBA, not interlaced),
// enough for pixel checks.
import { inflateSync } from "node:zlib";

export class PNG {
  constructor(width, height, channels, pixels) {
    Object.assign(this, { width, height, channels, pixels });
  }

  static decode(buffer) {
    const signature = "89504e470d0a1a0a";
    if (buffer.subarray(0, 8).toString("hex") !== signature) throw new Error("not a PNG");
    let offset = 8, width = 0, height = 0, channels = 0;
    const data = [];
    while (offset < buffer.length) {
      const length = buffer.readUInt32BE(offset);
      const type = buffer.toString("latin1", offset + 4, offset + 8);
      const body = buffer.subarray(offset + 8, offset + 8 + length);
      if (type === "IHDR") {
        width = body.readUInt32BE(0);
        height = body.readUInt32BE(4);
        const [depth, colour, , , interlace] = body.subarray(8, 13);
        channels = { 2: 3, 6: 4 }[colour];
        if (depth !== 8 || !channels || interlace !== 0) throw new Error(`PNG kind not handled: depth ${depth}, colour ${colour}`);
      } else if (type === "IDAT") {
        data.push(body);
      } else if (type === "IEND") {
        break;
      }
      offset += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const pixels = Buffer.alloc(stride * height);
    for (let y = 0; y < height; y++) {
      const filter = raw[y * (stride + 1)];
      const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
      const out = pixels.subarray(y * stride, (y + 1) * stride);
      const up = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
      for (let i = 0; i < stride; i++) {
        const a = i >= channels ? out[i - channels] : 0, b = up[i], c = i >= channels ? up[i - channels] : 0;
        let v = line[i];
        if (filter === 1) v += a;
        else if (filter === 2) v += b;
        else if (filter === 3) v += (a + b) >> 1;
        else if (filter === 4) {
          const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
          v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
        } else if (filter !== 0) throw new Error("bad PNG filter " + filter);
        out[i] = v & 255;
      }
    }
    return new PNG(width, height, channels, pixels);
  }

  rgbArray(x, y) {
    const i = (y * this.width + x) * this.channels;
    return [this.pixels[i], this.pixels[i + 1], this.pixels[i + 2]];
  }

  rgb(x, y) {
    const [r, g, b] = this.rgbArray(x, y);
    return (r << 16) | (g << 8) | b;
  }

  luma(x, y) {
    const [r, g, b] = this.rgbArray(x, y);
    return (r * 299 + g * 587 + b * 114) / 1000;
  }
}
