#include <fmt/core.h>

int main() {
    fmt::print("Torvex {}\n", TORVEX_VERSION);
}
