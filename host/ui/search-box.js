// The search box: a combobox whose list offers the matching nodes as the
// reader types. Up and Down move through the offers, Enter takes the marked
// one (or the first), Escape closes the list and then empties the box; a
// click takes an offer.

import { element, picture, uniqueId } from './dom.js';
import { Icons } from './icons.js';
import { search } from './search.js';

// index(): the search index, built when first needed. describe(row): a short
// text shown beside an offer (its class). choose(row): the reader took it.
// say(text): tells screen readers.
function createSearchBox({ document, strings, index, describe, choose, say }) {
  const listId = uniqueId(document, 'offers');
  let offers = [];
  let active = -1;

  const input = element(document, 'input', {
    type: 'text', role: 'combobox', 'aria-label': strings.search, 'aria-autocomplete': 'list',
    'aria-expanded': 'false', 'aria-controls': listId, autocomplete: 'off', spellcheck: 'false',
    placeholder: strings.searchPlaceholder,
  });
  const list = element(document, 'ul', { id: listId, class: 'tarnwick-offers', role: 'listbox',
                                         'aria-label': strings.offers, hidden: true });
  const box = element(document, 'div', { class: 'tarnwick-search' },
                      [picture(document, Icons.search), input, list]);

  function mark(at) {
    active = at;
    [...list.children].forEach((item, i) => item.setAttribute('aria-selected', String(i === at)));
    if (at >= 0) {
      input.setAttribute('aria-activedescendant', list.children[at].id);
      list.children[at].scrollIntoView({ block: 'nearest' });
    } else {
      input.removeAttribute('aria-activedescendant');
    }
  }

  function close() {
    offers = [];
    list.replaceChildren();
    list.hidden = true;
    input.setAttribute('aria-expanded', 'false');
    mark(-1);
  }

  function take(at) {
    const offer = offers[at];
    if (!offer) {
      return;
    }
    close();
    choose(offer.row);
  }

  function show() {
    offers = search(index(), input.value);
    if (offers.length === 0) {
      close();
      if (input.value.trim() !== '') {
        say(strings.noMatch);
      }
      return;
    }
    list.replaceChildren(...offers.map((offer, i) => {
      const aside = describe(offer.row);
      return element(document, 'li', {
        id: `${listId}-${i}`, role: 'option', 'aria-selected': 'false',
        onmousedown: (event) => event.preventDefault(),
        onclick: () => take(i),
      }, [offer.label || offer.id,
          aside ? element(document, 'span', { class: 'tarnwick-aside', text: aside }) : null]);
    }));
    list.hidden = false;
    input.setAttribute('aria-expanded', 'true');
    mark(-1);
  }

  input.addEventListener('input', show);
  input.addEventListener('keydown', (event) => {
    const open = offers.length > 0;
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      if (!open) {
        show();
        if (offers.length > 0) {
          mark(event.key === 'ArrowDown' ? 0 : offers.length - 1);
        }
        return;
      }
      // The box itself is one stop of the round, before the first offer.
      const stops = offers.length + 1;
      const step = event.key === 'ArrowDown' ? 1 : -1;
      mark(((active + 1 + step + stops) % stops) - 1);
    } else if (event.key === 'Enter') {
      event.preventDefault();
      if (!open) {
        show();
      }
      take(active >= 0 ? active : 0);
    } else if (event.key === 'Escape') {
      // Handled here, so that the frame does not also take it.
      event.stopPropagation();
      if (open) {
        close();
      } else if (input.value !== '') {
        input.value = '';
      } else {
        input.blur();
      }
    }
  });
  input.addEventListener('blur', close);

  // The offers' text laid out once, unseen, in idle time: the first time a
  // browser lays out Hangul or Hanja that the controls' fonts lack, it looks
  // through its fonts for them, which would otherwise delay the first offers.
  function warm(texts) {
    if (offers.length > 0) {
      return;
    }
    list.replaceChildren(...texts.map((text) => element(document, 'li', { text })));
    list.style.visibility = 'hidden';
    list.hidden = false;
    void list.offsetWidth;
    list.hidden = true;
    list.style.visibility = '';
    list.replaceChildren();
  }

  return { element: box, input, focus: () => input.focus(), close, warm };
}

export { createSearchBox };
