// A fuzz target without libFuzzer: runs it once over an empty input and once
// over each file named on the command line (the inputs that once broke it),
// so every compiler builds the targets and the test command replays what
// they found, under the sanitizers in the sanitizer build. A fault aborts.
#include "ObjetivoFuzz.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

// Not every target has set-up to do.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    LLVMFuzzerTestOneInput(nullptr, 0);
    for (int i = 1; i < argc; ++i) {
        std::ifstream fichero(argv[i], std::ios::binary);
        if (!fichero) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        const std::vector<std::uint8_t> datos{std::istreambuf_iterator<char>(fichero), {}};
        LLVMFuzzerTestOneInput(datos.data(), datos.size());
        std::printf("%s: %zu bytes, done\n", argv[i], datos.size());
    }
    return 0;
}
