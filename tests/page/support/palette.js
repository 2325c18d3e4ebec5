// Opens the palette page from its file, as the application does, in Debian's
// Chromium, with a stand-in for the application's message handler that
// records every posted object.
import { accessSync, constants } from "node:fs";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { after, afterEach, before, beforeEach } from "node:test";
import { chromium } from "playwright-core";

// The page as the build lays it out in the bundle, with its generated index; the tests run
// from CTest get that folder as PAGE_DIR.
export const PAGE_DIR =
  process.env.PAGE_DIR ??
  fileURLToPath(new URL("../../../build/default/Tastova.app/Contents/Resources/web", import.meta.url));
export const PAGE_URL = pathToFileURL(path.join(PAGE_DIR, "taskpane.html")).href;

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

// Chromium refuses a worker's script loads from file URLs unless told otherwise; WebKit, the
// palette's engine, allows them, and the application's page guard keeps them in the folder.
export const launchBrowser = (args = []) =>
  chromium.launch({
    executablePath: process.env.CHROMIUM ?? findOnPath("chromium"),
    args: ["--allow-file-access-from-files", ...args],
  });

// One browser for the tests of a file; returns a getter for it.
export function sharedBrowser() {
  let browser;
  before(async () => {
    browser = await launchBrowser();
  });
  after(() => browser.close());
  return () => browser;
}

// A palette opened by `setUp` and closed by `tearDown`, hooks of node's test runner; returns
// a getter for the current one.
function paletteAround(setUp, tearDown, options) {
  const browser = sharedBrowser();
  let palette;
  setUp(async () => {
    palette = await openPalette(browser(), options);
  });
  tearDown(() => palette.close());
  return () => palette;
}

// One palette for all the tests of a suite that only read it.
export const paletteForAllTests = (options) => paletteAround(before, after, options);

// A fresh palette for every test of a file.
export const paletteForEachTest = (options) => paletteAround(beforeEach, afterEach, options);

function recordPosts() {
  window.posted = [];
  window.focusPosted = [];
  // The real channel copies what it carries; so does the stand-in, so later
  // changes to the object cannot alter the record.
  const tas = { postMessage: (message) => window.posted.push(structuredClone(message)) };
  // The panel's private channel for its focus rule.
  const tastovaPanelFocus = { postMessage: (message) => window.focusPosted.push(message) };
  window.webkit = { messageHandlers: { tas, tastovaPanelFocus } };
}

// A fresh context per palette: its own local storage, scheme and size. `ownEntries` is what
// the application hands over from the user's file, as it does before the page's scripts run.
export async function openPalette(browser, { colorScheme = "light", width = 360, height = 620, ownEntries } = {}) {
  const context = await browser.newContext({ colorScheme, viewport: { width, height } });
  await context.addInitScript(recordPosts);
  if (ownEntries !== undefined) {
    await context.addInitScript((given) => (window.tasOwnEntries = given), ownEntries);
  }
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

  // The entries of the recent row, without the row's own button.
  recentEntries() {
    return this.recentRow().locator(".grid").getByRole("button");
  }

  posted() {
    return this.page.evaluate(() => window.posted);
  }

  // Types a query and waits until the whole index has answered it and its matches have been
  // checked against the fonts.
  async query(text) {
    await this.search.fill(text);
    await this.page.evaluate(() => new Promise((done) => Results.whenSettled(done)));
    await this.page.waitForFunction(() => !document.querySelector("#results .unchecked"));
  }

  // Labels of the entries shown in the list (groups and index results), top to bottom.
  shownLabels() {
    return this.page.evaluate(() =>
      [...document.querySelectorAll("#groups .entry")].filter((b) => b.checkVisibility()).map((b) => b.ariaLabel),
    );
  }

  // The characters of the entries shown in the list, top to bottom, from their labels' code
  // points.
  shownTexts() {
    return this.page.evaluate(() =>
      [...document.querySelectorAll("#groups .entry")]
        .filter((b) => b.checkVisibility())
        .map((b) => {
          const label = b.ariaLabel;
          const codes = label.slice(label.lastIndexOf(", ") + 2).split(" ");
          return String.fromCodePoint(...codes.map((code) => parseInt(code.slice(2), 16)));
        }),
    );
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
