// Finding nodes as the reader types: by label (underscores read as blanks), by
// id, and by the initials of the Hangul in a label (ㄱㅁㅈ finds 김민준); Hanja
// and other text match as written, letters without regard to case. What can
// be worked out once per graph is, so that a keystroke costs little.
//
// A typed Hangul syllable may be one the input method has not finished: the
// last one typed also finds a syllable it is the start of (기 finds 김), and one
// whose final consonant is really the next syllable's initial (김민 finds 김미나).

import { initialMatches, initialOf, isInitial, isSyllable, normalizeTyped, partsOf } from './hangul.js';

const Limit = 10;

// Label text as search reads it: composed, blanks for underscores and line
// breaks, runs of blanks as one, lower case.
function fold(text) {
  return normalizeTyped(String(text)).replace(/[_\s]+/g, ' ').trim().toLowerCase();
}

// entries: [{ row, id, label }]; label may be empty.
function buildIndex(entries) {
  return entries.map(({ row, id, label }) => {
    const text = fold(label === undefined || label === null ? '' : label);
    const chars = [...text];
    return {
      row,
      id: id === undefined || id === null ? '' : String(id),
      label: String(label === undefined || label === null ? '' : label)
          .replace(/[_\s]+/g, ' ').trim(),
      text,
      idText: fold(id === undefined || id === null ? '' : id),
      chars,
      initials: chars.map(initialOf),
      length: chars.length,
    };
  });
}

function hasHangul(chars) {
  return chars.some((char) => isInitial(char) || isSyllable(char.codePointAt(0)));
}

// A character that starts a word: the first, or one after a blank or a mark
// such as a parenthesis.
function wordStart(chars, at) {
  return at === 0 || /[\s()[\]{}\-/.,:;·|「」『』<>]/u.test(chars[at - 1]);
}

// How many label characters, from `at`, the typed character `q` takes (0: no
// match). `last`: q is the last typed character.
function takes(q, last, entry, at) {
  const l = entry.chars[at];
  if (q === l) {
    return 1;
  }
  if (isInitial(q)) {
    return initialMatches(q, entry.initials[at]) ? 1 : 0;
  }
  if (!last || !isSyllable(q.codePointAt(0))) {
    return 0;
  }
  const typed = partsOf(q);
  const found = partsOf(l);
  if (!found || typed.initial !== found.initial || typed.medial !== found.medial) {
    return 0;
  }
  if (typed.final === '') {
    return 1;
  }
  // 달 on the way to 닭: the typed final starts the label's final cluster.
  if (found.final.length > 0 && normalizeTyped(found.final)[0] === typed.final &&
      normalizeTyped(found.final).length === 2) {
    return 1;
  }
  if (found.final === '' && at + 1 < entry.length &&
      initialMatches(typed.final, entry.initials[at + 1])) {
    return 2;
  }
  return 0;
}

// Whether `query` matches from `at`: 0 no, 1 as typed, 2 only if the last
// typed syllable is still being composed.
function matchAt(query, entry, at) {
  let j = at;
  for (let i = 0; i < query.length; ++i) {
    if (j >= entry.length) {
      return 0;
    }
    const taken = takes(query[i], i === query.length - 1, entry, j);
    if (taken === 0) {
      return 0;
    }
    if (i === query.length - 1 && (taken === 2 || query[i] !== entry.chars[j]) &&
        !isInitial(query[i])) {
      return 2;
    }
    j += taken;
  }
  return 1;
}

// Rank of a label match: 0 the whole label, 1 its start, 2 a word's start,
// 3 elsewhere, half a rank more for a syllable still being composed; Infinity
// for none.
function labelRank(query, entry, plain, text) {
  if (plain) {
    if (entry.text === text) {
      return 0;
    }
    let at = entry.text.indexOf(text);
    if (at < 0) {
      return Infinity;
    }
    if (at === 0) {
      return 1;
    }
    // Positions in code units line up with characters only for BMP text;
    // the word check reads the character before, which is the same either way.
    let best = 3;
    while (at >= 0 && best > 2) {
      const before = entry.text[at - 1];
      if (/[\s()[\]{}\-/.,:;·|「」『』<>]/u.test(before)) {
        best = 2;
      }
      at = entry.text.indexOf(text, at + 1);
    }
    return best;
  }
  if (entry.text === text) {
    return 0;
  }
  let best = Infinity;
  for (let at = 0; at < entry.length && best > 1; ++at) {
    const how = matchAt(query, entry, at);
    if (how === 0) {
      continue;
    }
    const rank = (at === 0 ? 1 : wordStart(entry.chars, at) ? 2 : 3) + (how === 2 ? 0.5 : 0);
    best = Math.min(best, rank);
  }
  return best;
}

// Rank of an id match: 0 the whole id, 1 its start, 4 elsewhere.
function idRank(text, entry) {
  if (entry.idText === '' || text === '') {
    return Infinity;
  }
  if (entry.idText === text) {
    return 0;
  }
  const at = entry.idText.indexOf(text);
  return at === 0 ? 1 : at > 0 ? 4 : Infinity;
}

// Up to `limit` entries for the typed text, best first: by rank, then the
// shorter label, then the earlier row.
function search(index, typed, limit = Limit) {
  const text = fold(typed);
  if (text === '') {
    return [];
  }
  const query = [...text];
  const plain = !hasHangul(query);
  const found = [];
  for (const entry of index) {
    const rank = Math.min(labelRank(query, entry, plain, text), idRank(text, entry));
    if (rank !== Infinity) {
      found.push({ entry, rank });
    }
  }
  found.sort((a, b) => a.rank - b.rank || a.entry.length - b.entry.length ||
                       a.entry.row - b.entry.row);
  return found.slice(0, limit).map(({ entry, rank }) => ({
    row: entry.row, id: entry.id, label: entry.label, rank,
  }));
}

export { Limit, fold, buildIndex, search };
