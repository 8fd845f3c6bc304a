// Titles as the elements the tooltip shows. A title's markup is sanitized
// (titles.js) and parsed in a document of its own, where its pictures are not
// fetched, only when the tooltip first shows it: sanitizing the titles of a
// thousand nodes and links while the graph is being built took the page a
// third of a second that the reader spent waiting. Where the browser has no
// custom elements, each title is sanitized and parsed as it is made.

const Name = 'tarnwick-title';

// Gives the function that makes a title's element from its markup.
export function titleElements(window, sanitizeTitle) {
  const document = window.document;
  const inert = document.implementation.createHTMLDocument('');
  const parsed = (html) => {
    const element = inert.createElement('div');
    element.className = Name;
    element.innerHTML = sanitizeTitle(html);
    return element;
  };
  const registry = window.customElements;
  if (!registry || typeof window.HTMLElement !== 'function') {
    return parsed;
  }
  if (!registry.get(Name)) {
    registry.define(Name, class extends window.HTMLElement {
      connectedCallback() {
        if (this.markup !== undefined) {
          const content = parsed(this.markup);
          this.markup = undefined;
          this.append(...content.childNodes);
        }
      }
    });
  }
  return (html) => {
    const element = document.createElement(Name);
    element.className = Name;
    element.style.display = 'block';
    element.markup = html;
    return element;
  };
}
