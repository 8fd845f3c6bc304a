// Which classes and relations are hidden, and the graph made to match: a
// node of a hidden class is hidden, and so is a link of a hidden relation or
// one whose end is hidden. Only what changes is handed to vis-network.

function createVisibility({ nodes, edges, model }) {
  const hidden = { class: new Set(), relation: new Set() };
  const nodeHidden = new Map();
  const edgeHidden = new Map();
  const ends = new Map(edges.get({ fields: ['id', 'from', 'to'] }).map((edge) => [edge.id, edge]));
  const listed = {
    class: new Set(model.classes.map((entry) => entry.key)),
    relation: new Set(model.relations.map((entry) => entry.key)),
  };

  function nodeShown(row) {
    const key = model.nodeClass[row];
    return key === null || key === undefined || !hidden.class.has(key);
  }

  function edgeShown(id) {
    const edge = ends.get(id);
    const key = model.linkRelation[id];
    return Boolean(edge) && !(key !== null && hidden.relation.has(key)) &&
           nodeShown(edge.from) && nodeShown(edge.to);
  }

  function apply() {
    const nodeChanges = [];
    model.nodeClass.forEach((key, row) => {
      const hide = !nodeShown(row);
      if ((nodeHidden.get(row) || false) !== hide) {
        nodeHidden.set(row, hide);
        nodeChanges.push({ id: row, hidden: hide });
      }
    });
    const edgeChanges = [];
    for (const id of ends.keys()) {
      const hide = !edgeShown(id);
      if ((edgeHidden.get(id) || false) !== hide) {
        edgeHidden.set(id, hide);
        edgeChanges.push({ id, hidden: hide });
      }
    }
    if (nodeChanges.length > 0) {
      nodes.update(nodeChanges);
    }
    if (edgeChanges.length > 0) {
      edges.update(edgeChanges);
    }
  }

  // A click hides or shows one; `only` shows that one alone, or everything
  // again when it already is alone.
  function toggle(kind, key, only) {
    const set = hidden[kind];
    if (only) {
      const others = [...listed[kind]].filter((other) => other !== key);
      const alone = !set.has(key) && others.every((other) => set.has(other));
      set.clear();
      if (!alone) {
        others.forEach((other) => set.add(other));
      }
    } else if (set.has(key)) {
      set.delete(key);
    } else {
      set.add(key);
    }
    apply();
  }

  // From the address: names the plan does not have are ignored.
  function set(classes, relations) {
    hidden.class = new Set(classes.filter((key) => listed.class.has(key)));
    hidden.relation = new Set(relations.filter((key) => listed.relation.has(key)));
    apply();
  }

  return {
    toggle, set, nodeShown, edgeShown,
    shown: (kind, key) => !hidden[kind].has(key),
    hiddenClasses: () => [...hidden.class],
    hiddenRelations: () => [...hidden.relation],
    shownEdges: () => [...ends.values()].filter((edge) => edgeShown(edge.id)),
    reveal(row) {
      const key = model.nodeClass[row];
      if (key !== null && key !== undefined && hidden.class.has(key)) {
        hidden.class.delete(key);
        apply();
        return true;
      }
      return false;
    },
  };
}

export { createVisibility };
