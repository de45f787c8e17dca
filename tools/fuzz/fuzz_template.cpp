// libFuzzer entry for the template loader (built by tools/fuzz/run.sh, not by the main build).
#include "tools/fuzz/TemplateLoading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::loadTemplate(data, size);
    return 0;
}
