import assert from "node:assert/strict";
import { test } from "node:test";
import { openPalette, sharedBrowser } from "./support/palette.js";

const browser = sharedBrowser();
const FILE = "/home/u/.config/tastova/entries.json";

test("own entries from the user's file form their groups after the palette's own", async () => {
  const entries = [
    { group: "Meine", text: "✓", name: "Haken" },
    { group: "HTML", name: "fett", open: "<b>", close: "</b>" },
    { group: "Meine", text: "Mit freundlichen Grüßen", name: "Gruß" },
  ];
  const palette = await openPalette(browser(), { ownEntries: { file: FILE, entries } });
  const headings = await palette.page.locator("main h2").allInnerTexts();
  assert.deepEqual(headings.slice(-4), ["Meine", "HTML", "Emoji", "Weitere Treffer"]);
  await palette.entry("Haken, U+2713").click();
  await palette.page.getByRole("button", { name: /^fett,/ }).click();
  await palette.page.getByRole("button", { name: /^Gruß,/ }).click();
  assert.deepEqual(await palette.posted(), [
    { text: "✓" },
    { open: "<b>", close: "</b>" },
    { text: "Mit freundlichen Grüßen" },
  ]);
  // Their recent entries and searches work as for any other.
  await palette.query("gruß");
  assert.deepEqual(
    await palette.page
      .locator(".fixed .entry")
      .filter({ visible: true })
      .evaluateAll((bs) => bs.map((b) => b.ariaLabel.split(",")[0])),
    ["Gruß"],
  );
  assert.equal(await palette.toast.innerText(), "");
  await palette.close();
});

test("a broken file or entry shows a notice, and the palette works on", async () => {
  const cases = [
    [{ file: FILE, error: { line: 3, column: 7 } }, `${FILE}, Zeile 3, Spalte 7: Die Datei ist kein gültiges JSON.`, 0],
    [{ file: FILE, entries: { group: "x" } }, `${FILE}: Die Datei muss eine Liste von Einträgen sein.`, 0],
    [
      {
        file: FILE,
        entries: [{ group: "G", name: "gut", text: "g" }, { group: "G", text: "ohne Namen" }, "Text", null],
      },
      `${FILE}: Eintrag 2, 3, 4 übersprungen; jeder braucht „group“, „name“ und „text“ oder „open“ und „close“.`,
      1,
    ],
    [
      { file: FILE, refused: { kind: "notRegularFile" } },
      `${FILE}: Das ist keine gewöhnliche Datei; sie wird nicht gelesen.`,
      0,
    ],
    [
      { file: FILE, refused: { kind: "tooLarge", limit: 1048576 } },
      `${FILE}: Die Datei ist größer als 1.048.576 Byte und wird nicht gelesen.`,
      0,
    ],
    [
      { file: FILE, refused: { kind: "unreadable", reason: "Keine Berechtigung" } },
      `${FILE}: Die Datei lässt sich nicht lesen: Keine Berechtigung.`,
      0,
    ],
    // Every problem of the file is told, one after the other.
    [
      {
        file: FILE,
        entries: [{ group: "G", name: "gut", text: "g" }, { group: "G", name: "halb", text: "h\uFFFD" }, {}],
        replaced: [2],
      },
      `${FILE}: Eintrag 3 übersprungen; jeder braucht „group“, „name“ und „text“ oder „open“ und „close“. ` +
        `${FILE}: In Eintrag 2 ist ein einzelnes Surrogat (\\uD800 bis \\uDFFF) durch „\uFFFD“ ersetzt.`,
      2,
    ],
  ];
  for (const [given, notice, kept] of cases) {
    const palette = await openPalette(browser(), { ownEntries: given });
    assert.equal(await palette.toast.locator(".toast-title").innerText(), "Eigene Einträge");
    assert.equal(await palette.toast.locator(".toast-text").innerText(), notice);
    assert.equal(await palette.page.getByRole("region", { name: "G" }).locator(".entry").count(), kept);
    await palette.entry("Schwa, U+0259").click();
    assert.deepEqual(await palette.posted(), [{ text: "ə" }]);
    await palette.close();
  }
});
