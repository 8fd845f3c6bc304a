// Hangul for search: the initial consonant (choseong) of a syllable, and the
// consonants people type to find a name by its initials (ㄱㅁㅈ for 김민준).
// Keyboards give compatibility jamo (U+3131..); some input methods give the
// conjoining ones (U+1100..) or join two consonants typed without a vowel
// into a cluster (ㄱ then ㅅ becomes ㄳ): all are read as the plain initials.

const SyllableFirst = 0xac00;
const SyllableLast = 0xd7a3;
const PerInitial = 21 * 28;

// The 19 initials, in the order of the syllable block, as compatibility jamo.
const Initials = 'ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ';
const Medials = 'ㅏㅐㅑㅒㅓㅔㅕㅖㅗㅘㅙㅚㅛㅜㅝㅞㅟㅠㅡㅢㅣ';
// Finals after the empty one, as compatibility jamo.
const Finals = 'ㄱㄲㄳㄴㄵㄶㄷㄹㄺㄻㄼㄽㄾㄿㅀㅁㅂㅄㅅㅆㅇㅈㅊㅋㅌㅍㅎ';

// Clusters that only end a syllable, as the two initials they are typed from.
// (Maps of strings, not objects: a minifier would make Hangul keys into
// identifiers, which a page read in another encoding could not parse.)
const Clusters = new Map([
  ['ㄳ', 'ㄱㅅ'], ['ㄵ', 'ㄴㅈ'], ['ㄶ', 'ㄴㅎ'], ['ㄺ', 'ㄹㄱ'], ['ㄻ', 'ㄹㅁ'], ['ㄼ', 'ㄹㅂ'],
  ['ㄽ', 'ㄹㅅ'], ['ㄾ', 'ㄹㅌ'], ['ㄿ', 'ㄹㅍ'], ['ㅀ', 'ㄹㅎ'], ['ㅄ', 'ㅂㅅ'],
]);

// A typed plain consonant also finds its tense double (ㄱ finds 까), since the
// shift key is often left out; a typed double finds only the double.
const Doubles = new Map([['ㄱ', 'ㄲ'], ['ㄷ', 'ㄸ'], ['ㅂ', 'ㅃ'], ['ㅅ', 'ㅆ'], ['ㅈ', 'ㅉ']]);

function isSyllable(code) {
  return code >= SyllableFirst && code <= SyllableLast;
}

// The initial of a syllable as a compatibility jamo, or '' for other characters.
function initialOf(char) {
  const code = char.codePointAt(0);
  return isSyllable(code) ? Initials[Math.floor((code - SyllableFirst) / PerInitial)] : '';
}

function isInitial(char) {
  return char.length === 1 && Initials.includes(char);
}

// A syllable's parts: { initial, medial, final } as compatibility jamo
// (final '' when it has none), or null for other characters.
function partsOf(char) {
  const code = char.codePointAt(0);
  if (!isSyllable(code)) {
    return null;
  }
  const index = code - SyllableFirst;
  const final = index % 28;
  return {
    initial: Initials[Math.floor(index / PerInitial)],
    medial: Medials[Math.floor(index / 28) % 21],
    final: final === 0 ? '' : Finals[final - 1],
  };
}

// Conjoining initials U+1100..U+1112 are the 19 initials in the same order.
function toCompatibility(char) {
  const code = char.codePointAt(0);
  if (code >= 0x1100 && code <= 0x1112) {
    return Initials[code - 0x1100];
  }
  return char;
}

// The typed text as search reads it: composed (NFC), conjoining initials as
// compatibility jamo, clusters split into the initials they were typed from.
function normalizeTyped(text) {
  let out = '';
  for (const char of text.normalize('NFC')) {
    const plain = toCompatibility(char);
    out += Clusters.get(plain) || plain;
  }
  return out;
}

// Whether a typed initial finds a syllable with that initial.
function initialMatches(typed, initial) {
  return typed === initial || Doubles.get(typed) === initial;
}

export { Initials, isSyllable, isInitial, initialOf, partsOf, normalizeTyped, initialMatches };
