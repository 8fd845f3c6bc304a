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

// Gives the two uses of one sanitizer: `title(html)`, a title's markup made
// safe to show, and `inPlace(element)`, an element's content made safe where
// it stands (its elements stay, so a picture that is loading goes on loading;
// their dangerous attributes and elements go). Where the sanitizer cannot work
// (a browser without what it needs), no markup is shown as markup: a title
// shows as its text, and `inPlace` is null.
function createSanitizers(window) {
  const purify = createDOMPurify(window);
  if (!purify.isSupported) {
    return { title: (html) => String(html).replace(/[&<>"']/g, (c) => Entities[c]), inPlace: null };
  }
  return {
    title: (html) => purify.sanitize(html, TitleMarkup),
    inPlace: (element) => {
      purify.sanitize(element, { ...TitleMarkup, IN_PLACE: true });
    },
  };
}

export { createSanitizers };
