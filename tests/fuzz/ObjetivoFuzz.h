// The entry points of a fuzz target, as libFuzzer and Repeticion.cpp call
// them; a target defines the first, and the second when it has set-up to do.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
