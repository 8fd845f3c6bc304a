// The live region that tells screen readers what was selected or found.

import { element } from './dom.js';

function createStatus(document) {
  const region = element(document, 'div', { role: 'status', 'aria-live': 'polite',
                                            'aria-atomic': 'true', class: 'tarnwick-status' });
  let timer = 0;
  // The same text said twice is said again: the region is emptied first.
  function say(text) {
    region.textContent = '';
    clearTimeout(timer);
    timer = setTimeout(() => {
      region.textContent = text;
    }, 30);
  }
  return { element: region, say, destroy: () => clearTimeout(timer) };
}

export { createStatus };
