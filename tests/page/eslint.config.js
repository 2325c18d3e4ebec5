// Lint rules of the palette page and its tests; run from the repository root by
// scripts/check-format.sh.
import js from "@eslint/js";
import globals from "globals";

// The page's scripts are classic scripts sharing one global scope: each names one object.
const PAGE_OBJECTS = [
  "Bridge",
  "Catalog",
  "Drawable",
  "Entries",
  "Favourites",
  "Fit",
  "IndexNames",
  "Keyboard",
  "Order",
  "Own",
  "Pairs",
  "PinMenu",
  "Recent",
  "Results",
  "Search",
  "Store",
  "Toast",
  "View",
];

export default [
  { ignores: ["**/node_modules/**", "build/**"] },
  js.configs.recommended,
  {
    files: ["resources/web/**/*.js"],
    languageOptions: {
      sourceType: "script",
      globals: { ...globals.browser, ...Object.fromEntries(PAGE_OBJECTS.map((name) => [name, "readonly"])) },
    },
    rules: {
      "no-redeclare": ["error", { builtinGlobals: false }],
      "no-unused-vars": ["error", { varsIgnorePattern: `^(${PAGE_OBJECTS.join("|")})$` }],
    },
  },
  {
    // The index's worker and the search it loads.
    files: ["resources/web/index-*.js"],
    languageOptions: { globals: { ...globals.worker, IndexNames: "readonly", IndexSearch: "readonly" } },
    rules: { "no-unused-vars": ["error", { varsIgnorePattern: "^IndexSearch$" }] },
  },
  {
    files: ["tests/page/**/*.js", "bench/**/*.mjs", "bench/page-timing.js"],
    languageOptions: { globals: { ...globals.node, ...globals.browser, Catalog: "readonly", Results: "readonly" } },
  },
];
