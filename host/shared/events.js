// The event bus of the visualization API: listeners are kept per source object
// and event name; adding one gives a handle, the handle removes it, and
// trigger calls a source's handlers for that name in the order they were added.
function createEventBus() {
  const listeners = new WeakMap();  // source -> Map(event name -> [handle])

  function handlesOf(source, eventName) {
    const byName = listeners.get(source);
    return byName ? byName.get(eventName) || [] : [];
  }

  function addListener(source, eventName, handler) {
    if (source === null || (typeof source !== 'object' && typeof source !== 'function')) {
      throw new TypeError(`addListener: the source of "${eventName}" events must be an object`);
    }
    if (typeof handler !== 'function') {
      throw new TypeError(`addListener: the handler of "${eventName}" events must be a function`);
    }
    let byName = listeners.get(source);
    if (!byName) {
      byName = new Map();
      listeners.set(source, byName);
    }
    const handle = { source, eventName: String(eventName), handler };
    byName.set(handle.eventName, [...handlesOf(source, handle.eventName), handle]);
    return handle;
  }

  function removeListener(handle) {
    if (!handle || !listeners.has(handle.source)) {
      return false;
    }
    const handles = handlesOf(handle.source, handle.eventName);
    const kept = handles.filter((h) => h !== handle);
    listeners.get(handle.source).set(handle.eventName, kept);
    return kept.length !== handles.length;
  }

  function removeAllListeners(source) {
    listeners.delete(source);
  }

  function trigger(source, eventName, details) {
    // A copy: a handler that adds or removes listeners changes the next trigger only.
    for (const handle of handlesOf(source, String(eventName))) {
      handle.handler.call(source, details);
    }
  }

  return { addListener, removeListener, removeAllListeners, trigger };
}

export { createEventBus };
