/*
 * Hands each libFuzzer input to the shared check and aborts on a broken promise, which libFuzzer
 * records as a crash.
 */
#include "fuzz_preset_reader_one.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PresetFuzzOutcome outcome = fuzzPresetReaderOne(data, size);
    if (!outcome.consistent) {
        std::fprintf(stderr, "favourites reader: %s\n", outcome.broken);
        std::abort();
    }
    return 0;
}
