// The kit of a build that carries no script host (one made without node, or
// one for the tests of the run): --standalone is not available.
#include "page/standalone.hpp"

namespace tarnwick {

const KitScripts* builtInKit() {
    return nullptr;
}

}  // namespace tarnwick
