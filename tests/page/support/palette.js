// Opens the palette page from its file, as the application does, in Debian's
// Chromium, with a stand-in for the application's message handler that
// records every posted object.
import { accessSync, constants } from "node:fs";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { after, afterEach, before, beforeEach } from "node:test";
import { chromium } from "playwright-core";

export const PAGE_URL = pathToFileURL(
  fileURLToPath(new URL("../../../resources/web/taskpane.html", import.meta.url)),
).href;

const findOnPath = (name) => {
  for (const dir of (process.env.PATH ?? "").split(path.delimiter)) {
    const candidate = path.join(dir, name);
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {
      // not in this folder
    }
  }
  throw new Error(`${name} not found on PATH (scripts/setup-page.sh installs it)`);
};

// One browser for the tests of a file; returns a getter for it.
export function sharedBrowser() {
  let browser;
  before(async () => {
    browser = await chromium.launch({ executablePath: process.env.CHROMIUM ?? findOnPath("chromium") });
  });
  after(() => browser.close());
  return () => browser;
}

// A fresh palette for every test of a file; returns a getter for the current one.
export function paletteForEachTest(options) {
  const browser = sharedBrowser();
  let palette;
  beforeEach(async () => {
    palette = await openPalette(browser(), options);
  });
  afterEach(() => palette.close());
  return () => palette;
}

function recordPosts() {
  window.posted = [];
  // The real channel copies what it carries; so does the stand-in, so later
  // changes to the object cannot alter the record.
  const tas = { postMessage: (message) => window.posted.push(structuredClone(message)) };
  window.webkit = { messageHandlers: { tas } };
}

// A fresh context per palette: its own local storage, scheme and size.
export async function openPalette(browser, { colorScheme = "light", width = 360, height = 620 } = {}) {
  const context = await browser.newContext({ colorScheme, viewport: { width, height } });
  await context.addInitScript(recordPosts);
  const page = await context.newPage();
  await page.goto(PAGE_URL);
  return new Palette(page);
}

export class Palette {
  constructor(page) {
    this.page = page;
    this.search = page.getByRole("searchbox");
    this.toast = page.locator("#toast");
  }

  // Entries are found the way a screen reader names them: "Schwa, U+0259".
  entry(label) {
    return this.page.getByRole("button", { name: label, exact: true });
  }

  recentRow() {
    return this.page.getByRole("region", { name: "Zuletzt verwendet" });
  }

  posted() {
    return this.page.evaluate(() => window.posted);
  }

  // Waits until the nth message (from 1) has been posted and returns it.
  async nthPost(n) {
    await this.page.waitForFunction((count) => window.posted.length >= count, n);
    const all = await this.posted();
    return all[n - 1];
  }

  close() {
    return this.page.context().close();
  }
}
