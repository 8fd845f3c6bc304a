// The page shows the selected node in its #info element by writing the node's
// label, picture and address into it as markup. A label from a plan someone
// else wrote may carry a script there (an event handler on a picture, a
// script address), and the page's own function cannot change: the kit makes
// what lands in #info safe instead. A mutation observer's callback runs before
// the next task, so before a picture's error or load event can reach a handler.

const Watched = { childList: true, subtree: true, attributes: true };

// Watches the page's #info once the document has it; sanitize(element) cleans
// an element's content in place.
function guardInfo(document, sanitize) {
  if (!sanitize) {
    return;
  }
  const watch = () => {
    const info = document.getElementById('info');
    if (!info || typeof document.defaultView.MutationObserver !== 'function') {
      return;
    }
    const observer = new document.defaultView.MutationObserver(() => {
      // The sanitizer's own changes are not looked at again.
      observer.disconnect();
      sanitize(info);
      observer.observe(info, Watched);
    });
    observer.observe(info, Watched);
  };
  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', watch, { once: true });
  } else {
    watch();
  }
}

export { guardInfo };
