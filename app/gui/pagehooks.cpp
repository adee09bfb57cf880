#include "pagehooks.h"

namespace marlevo {

PageHooks& pageHooks() {
    static PageHooks hooks;
    return hooks;
}

}  // namespace marlevo
