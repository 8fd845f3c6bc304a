// A title's markup as the tooltip shows it. Titles are HTML (anchors, pictures,
// text formatting), and a page may come from a plan someone else wrote: a
// well-kept sanitizer, DOMPurify, keeps that markup and drops scripts, event
// handler attributes and script addresses before the markup is shown.

import createDOMPurify from 'dompurify';

// Titles open their anchors in a new tab, an attribute DOMPurify drops unless
// told. What DOMPurify keeps by default but no title needs goes too: a style
// element would restyle the whole page while its tooltip shows, and a form
// could pose as the page's own.
const TitleMarkup = {
  ADD_ATTR: ['target'],
  FORBID_TAGS: ['style', 'form', 'input', 'button', 'textarea', 'select', 'option'],
};

const Entities = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };

// Gives the function that makes a title's markup safe to show. Where the
// sanitizer cannot work (a browser without what it needs), no markup is shown
// as markup: the title shows as its text.
function createTitleSanitizer(window) {
  const purify = createDOMPurify(window);
  if (!purify.isSupported) {
    return (html) => String(html).replace(/[&<>"']/g, (c) => Entities[c]);
  }
  return (html) => purify.sanitize(html, TitleMarkup);
}

// Gives the function that makes an element's content safe where it stands:
// its elements stay (a picture that is loading goes on loading), their
// dangerous attributes and elements go. Nothing, where the sanitizer cannot work.
function createInPlaceSanitizer(window) {
  const purify = createDOMPurify(window);
  if (!purify.isSupported) {
    return null;
  }
  return (element) => {
    purify.sanitize(element, { ...TitleMarkup, IN_PLACE: true });
  };
}

export { TitleMarkup, createInPlaceSanitizer, createTitleSanitizer };
