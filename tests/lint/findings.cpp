// Findings that the lint must report: in this source, in the header it includes, and a forward declaration that is
// never used while a class of the same name lives in another namespace, here the standard library's.
#include "finding_in_header.h"

#include <mutex>

namespace Lint {

class mutex;

int* NullFromTheSource() {
    static std::mutex guard;
    const std::lock_guard lock(guard);
    return 0;
}

}  // namespace Lint
