#include "framework/core/services/process_state.h"
#include "support/fresh_data_folder.h"
#include "support/resets.h"

namespace Torvex {
namespace {

// The framework lets go of the data folder before the next test gets a new one.
const Testing::ResetAfterEachTest resetFramework([] {
    ResetFrameworkState();
    Testing::UseFreshDataFolder();
});

}  // namespace
}  // namespace Torvex
