"use strict";

// The palette's content. Each entry becomes one button; what a click sends
// follows from its fields: "open"/"close" wrap the selection, "text" (with an
// optional "back") is typed as it is.
const Entries = (() => {
  const pair = (open, close, name) => ({ open, close, name });
  const caretInside = (text, name) => ({ text, back: 1, name });
  const mark = (text, name) => ({ text, name, glyph: "\u25CC" + text });
  const blank = (text, name) => ({ text, name, invisible: true });
  const modifier = (text, name) => ({ text, name, modifier: true });

  const groups = [
    {
      title: "Satzzeichen",
      entries: [
        ["„", "Anführungszeichen unten"],
        ["“", "Anführungszeichen oben"],
        ["‚", "einfaches Anführungszeichen unten"],
        ["‘", "einfaches Anführungszeichen oben"],
        ["’", "Apostroph"],
        ["»", "Guillemet nach rechts"],
        ["«", "Guillemet nach links"],
        ["›", "einfaches Guillemet nach rechts"],
        ["‹", "einfaches Guillemet nach links"],
        caretInside("„“", "Anführungszeichen, Paar"),
        caretInside("‚‘", "einfache Anführungszeichen, Paar"),
        caretInside("»«", "Guillemets, Paar"),
        ["–", "Halbgeviertstrich (Gedankenstrich, bis)"],
        ["—", "Geviertstrich"],
        ["‑", "geschützter Bindestrich"],
        ["…", "Auslassungspunkte"],
        ["·", "Mittelpunkt"],
        ["•", "Aufzählungspunkt"],
        ["§", "Paragraf"],
        ["¶", "Absatzzeichen"],
        ["†", "Kreuz (gestorben)"],
        ["‡", "Doppelkreuz"],
        ["°", "Grad"],
        ["′", "Minute, Fuß (Strich)"],
        ["″", "Sekunde, Zoll (Doppelstrich)"],
        ["‰", "Promille"],
        ["€", "Euro"],
        ["©", "Copyright"],
        ["¿", "umgekehrtes Fragezeichen"],
        ["¡", "umgekehrtes Ausrufezeichen"],
      ],
    },
    {
      title: "Klammern",
      entries: [
        pair("(", ")", "runde Klammern"),
        pair("[", "]", "eckige Klammern"),
        pair("{", "}", "geschweifte Klammern"),
        pair("⟨", "⟩", "spitze Klammern"),
        pair("/", "/", "Schrägstriche (Phonemschrift)"),
        pair("„", "“", "Anführungszeichen"),
        pair("‚", "‘", "einfache Anführungszeichen"),
        pair("»", "«", "Guillemets"),
        pair("›", "‹", "einfache Guillemets"),
        pair("«", "»", "Guillemets, französisch"),
        pair("‹", "›", "einfache Guillemets, französisch"),
        pair("“", "”", "Anführungszeichen, englisch"),
      ],
    },
    {
      title: "Lautschrift",
      entries: [
        ["ə", "Schwa"],
        ["ɐ", "Tiefschwa (gedrehtes a)"],
        ["ɛ", "offenes e"],
        ["ɪ", "kleines Kapitälchen I"],
        ["ʊ", "Upsilon (offenes u)"],
        ["ɔ", "offenes o"],
        ["æ", "Ä-Laut (ae-Ligatur)"],
        ["ø", "geschlossenes ö"],
        ["œ", "offenes ö (oe-Ligatur)"],
        ["ʏ", "kleines Kapitälchen Y (offenes ü)"],
        ["ɑ", "hinteres a (Alpha)"],
        ["ɒ", "gedrehtes Alpha"],
        ["ʌ", "gedrehtes v"],
        ["ɜ", "umgekehrtes offenes e"],
        ["ɚ", "r-gefärbtes Schwa"],
        ["ɨ", "i mit Querstrich"],
        ["ʉ", "u mit Querstrich"],
        ["ʃ", "Esch (sch-Laut)"],
        ["ʒ", "Ezh (stimmhaftes sch)"],
        ["ç", "Ich-Laut (c mit Cedille)"],
        ["χ", "Chi (Ach-Laut)"],
        ["ŋ", "Eng (ng-Laut)"],
        ["ʁ", "Zäpfchen-R, gerieben"],
        ["ʀ", "Zäpfchen-R, gerollt"],
        ["ɾ", "geschlagenes r"],
        ["ɹ", "gedrehtes r (englisches r)"],
        ["ɫ", "dunkles l"],
        ["ɡ", "Lautschrift-g"],
        ["ɣ", "Gamma (stimmhafter Ach-Laut)"],
        ["ʔ", "Knacklaut (Glottisschlag)"],
        ["θ", "Theta (stimmloses th)"],
        ["ð", "Eth (stimmhaftes th)"],
        modifier("ʰ", "Behauchung (hochgestelltes h)"),
        modifier("ː", "Längezeichen"),
        modifier("ˑ", "Halblängezeichen"),
        modifier("ˈ", "Hauptbetonung"),
        modifier("ˌ", "Nebenbetonung"),
        mark("\u0303", "Nasalierung (Tilde darüber)"),
        mark("\u032F", "nicht silbisch (Bogen darunter)"),
        mark("\u0329", "silbisch (Strich darunter)"),
        mark("\u0325", "stimmlos (Ring darunter)"),
      ],
    },
    {
      title: "Buchstaben",
      entries: [
        ["ä", "a Umlaut"],
        ["ö", "o Umlaut"],
        ["ü", "u Umlaut"],
        ["ß", "Eszett"],
        ["Ä", "A Umlaut"],
        ["Ö", "O Umlaut"],
        ["Ü", "U Umlaut"],
        ["ẞ", "großes Eszett"],
        ["à", "a mit Gravis"],
        ["á", "a mit Akut"],
        ["â", "a mit Zirkumflex"],
        ["ã", "a mit Tilde"],
        ["å", "a mit Ring"],
        ["ą", "a mit Ogonek"],
        ["ă", "a mit Breve"],
        ["æ", "ae-Ligatur"],
        ["ç", "c mit Cedille"],
        ["ć", "c mit Akut"],
        ["č", "c mit Hatschek"],
        ["é", "e mit Akut"],
        ["è", "e mit Gravis"],
        ["ê", "e mit Zirkumflex"],
        ["ë", "e mit Trema"],
        ["ę", "e mit Ogonek"],
        ["ě", "e mit Hatschek"],
        ["ğ", "g mit Breve"],
        ["í", "i mit Akut"],
        ["ì", "i mit Gravis"],
        ["î", "i mit Zirkumflex"],
        ["ï", "i mit Trema"],
        ["ı", "i ohne Punkt"],
        ["ł", "l mit Strich"],
        ["ñ", "n mit Tilde"],
        ["ń", "n mit Akut"],
        ["ó", "o mit Akut"],
        ["ò", "o mit Gravis"],
        ["ô", "o mit Zirkumflex"],
        ["õ", "o mit Tilde"],
        ["ø", "o mit Schrägstrich"],
        ["ő", "o mit Doppelakut"],
        ["œ", "oe-Ligatur"],
        ["ř", "r mit Hatschek"],
        ["ś", "s mit Akut"],
        ["š", "s mit Hatschek"],
        ["ş", "s mit Cedille"],
        ["ș", "s mit Komma darunter"],
        ["ț", "t mit Komma darunter"],
        ["ú", "u mit Akut"],
        ["ù", "u mit Gravis"],
        ["û", "u mit Zirkumflex"],
        ["ů", "u mit Ring"],
        ["ű", "u mit Doppelakut"],
        ["ý", "y mit Akut"],
        ["ÿ", "y mit Trema"],
        ["ź", "z mit Akut"],
        ["ż", "z mit Punkt"],
        ["ž", "z mit Hatschek"],
        ["É", "großes E mit Akut"],
        ["È", "großes E mit Gravis"],
        ["Ç", "großes C mit Cedille"],
        ["Å", "großes A mit Ring"],
        ["Ø", "großes O mit Schrägstrich"],
      ],
    },
    {
      title: "Mathematik und Pfeile",
      entries: [
        ["±", "Plus-Minus"],
        ["−", "Minuszeichen"],
        ["×", "Malkreuz"],
        ["⋅", "Malpunkt"],
        ["÷", "Geteiltzeichen"],
        ["≠", "ungleich"],
        ["≈", "ungefähr gleich"],
        ["≡", "identisch"],
        ["≤", "kleiner oder gleich"],
        ["≥", "größer oder gleich"],
        ["∞", "unendlich"],
        ["√", "Wurzel"],
        ["∑", "Summe"],
        ["∏", "Produkt"],
        ["∫", "Integral"],
        ["∂", "partielle Ableitung"],
        ["∆", "Delta (Differenz)"],
        ["∈", "Element von"],
        ["∅", "leere Menge"],
        ["π", "Pi"],
        ["µ", "Mikro"],
        ["¹", "hoch eins"],
        ["²", "hoch zwei"],
        ["³", "hoch drei"],
        ["½", "ein Halb"],
        ["¼", "ein Viertel"],
        ["¾", "drei Viertel"],
        ["→", "Pfeil nach rechts"],
        ["←", "Pfeil nach links"],
        ["↔", "Pfeil nach links und rechts"],
        ["↑", "Pfeil nach oben"],
        ["↓", "Pfeil nach unten"],
        ["↗", "Pfeil nach rechts oben"],
        ["↘", "Pfeil nach rechts unten"],
        ["⇒", "Doppelpfeil nach rechts (daraus folgt)"],
        ["⇐", "Doppelpfeil nach links"],
        ["⇔", "Doppelpfeil nach links und rechts (genau dann)"],
      ],
    },
    {
      title: "Leerzeichen",
      wide: true,
      entries: [
        blank("\u00A0", "geschütztes Leerzeichen"),
        blank("\u202F", "schmales geschütztes Leerzeichen"),
        blank("\u2009", "schmales Leerzeichen"),
        blank("\u2002", "Halbgeviert-Leerzeichen"),
        blank("\u2003", "Geviert-Leerzeichen"),
        blank("\u2007", "Ziffernleerzeichen"),
        blank("\u200B", "Leerzeichen ohne Breite"),
        blank("\u00AD", "weiches Trennzeichen"),
        blank("\u200C", "Bindehemmer"),
        blank("\u2060", "Wortverbinder"),
      ],
    },
  ];

  const codePoints = (text) =>
    [...text].map((c) => "U+" + c.codePointAt(0).toString(16).toUpperCase().padStart(4, "0")).join(" ");

  const complete = (raw) => {
    const entry = Array.isArray(raw) ? { text: raw[0], name: raw[1] } : { ...raw };
    const wraps = entry.open !== undefined;
    entry.id = wraps ? `wrap:${entry.open}${entry.close}` : `text:${entry.text}`;
    entry.glyph ??= wraps ? `${entry.open}\u2009${entry.close}` : entry.text;
    entry.codes = codePoints(wraps ? entry.open + entry.close : entry.text);
    entry.label = `${entry.name}, ${entry.codes}`;
    entry.kind = entry.invisible ? "invisible" : entry.glyph?.startsWith("\u25CC") ? "mark" : undefined;
    return entry;
  };

  const all = groups.map((g) => ({ ...g, entries: g.entries.map(complete) }));
  const byId = new Map(all.flatMap((g) => g.entries).map((e) => [e.id, e]));

  // The object posted to the application for one click on the entry.
  const message = (entry) => {
    if (entry.open !== undefined) return { open: entry.open, close: entry.close };
    return entry.back ? { text: entry.text, back: entry.back } : { text: entry.text };
  };

  // What storage keeps of an entry: the id of one the palette always has, the fields of one
  // from the index, which may not have arrived when the stored list is read back.
  const stored = (entry) => (byId.has(entry.id) ? entry.id : { text: entry.text, name: entry.name, kind: entry.kind });
  const KINDS = { invisible: { invisible: true }, mark: {} };
  const revive = (item) => {
    if (typeof item === "string") return byId.get(item) ?? null;
    if (typeof item?.text !== "string" || typeof item.name !== "string" || item.text === "") return null;
    const entry = { text: item.text, name: item.name, ...KINDS[item.kind] };
    if (item.kind === "mark") entry.glyph = "\u25CC" + item.text;
    return complete(entry);
  };

  // Own entries join the palette's for good: their ids are kept like the curated ones.
  const adopt = (entry) => {
    if (!byId.has(entry.id)) byId.set(entry.id, entry);
    return byId.get(entry.id);
  };

  return { groups: all, byId, message, make: complete, stored, revive, adopt };
})();
