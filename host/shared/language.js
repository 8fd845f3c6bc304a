// The language the kit's controls speak: Korean for a browser set to Korean,
// English otherwise.
export function readerLanguage(navigator) {
  const language = navigator && typeof navigator.language === 'string' ? navigator.language : '';
  return language.toLowerCase().startsWith('ko') ? 'ko' : 'en';
}

// words: {en: {...}, ko: {...}}; gives the reader's set.
export function wordsFor(navigator, words) {
  return words[readerLanguage(navigator)];
}
