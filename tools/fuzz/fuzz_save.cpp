// libFuzzer entry for reading the save (built by tools/fuzz/run.sh, not by the main build).
#include "tools/fuzz/SaveReading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::readSave(data, size);
    return 0;
}
