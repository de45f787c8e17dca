// libFuzzer entry for reading a baked navigation mesh (built by tools/fuzz/run.sh, not by the main build).
#include "tools/fuzz/NavReading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::readNav(data, size);
    return 0;
}
