// Building the controls' elements: a tag, its attributes, its children.

// attributes: name -> value; `text` sets the text, `on<event>` adds a
// listener, a value of null or false leaves the attribute out.
function element(document, tag, attributes = {}, children = []) {
  const made = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) {
    if (value === null || value === undefined || value === false) {
      continue;
    }
    if (name === 'text') {
      made.textContent = value;
    } else if (name.startsWith('on') && typeof value === 'function') {
      made.addEventListener(name.slice(2), value);
    } else {
      made.setAttribute(name, value === true ? '' : String(value));
    }
  }
  for (const child of children) {
    if (child !== null && child !== undefined) {
      made.append(child);
    }
  }
  return made;
}

// A small picture from SVG markup of our own making (never the page's text).
function picture(document, markup) {
  const holder = document.createElement('span');
  holder.setAttribute('aria-hidden', 'true');
  holder.className = 'tarnwick-icon';
  holder.innerHTML = markup;
  return holder;
}

let made = 0;

// An id no other element of the document has.
function uniqueId(document, stem) {
  let id;
  do {
    made += 1;
    id = `tarnwick-${stem}-${made}`;
  } while (document.getElementById(id));
  return id;
}

export { element, picture, uniqueId };
