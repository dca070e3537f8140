// A header whose finding the lint must report in every source that includes it.
#pragma once

namespace Lint {

inline int* NullFromTheHeader() {
    return 0;
}

}  // namespace Lint
